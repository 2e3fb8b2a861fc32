// The worked examples and the format table of docs/REPORTS.md, rendered as written there.
#include "platform/ReportFixture.h"
#include "platform/report/ReportData.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>

using namespace vnx;
using report::Condition;
using report::ReportRequest;
using report::RowValues;

namespace {

// Takes its input from the documentation itself: docsText() loads docs/REPORTS.md, found relative
// to this source file, and regular expressions cut the templates and the format table out of it.
// The fixture seeds the rows the examples work on. Each template is rendered with the request set
// up here and its text searched for the expected pieces, while the patterns of the table go
// straight to formatValue(). If the document cannot be opened its text is empty, and both tests
// fail on that.
QString docsText()
{
    QFileInfo self(QStringLiteral(__FILE__));
    if (self.isRelative()) // compiled from the build folder, next to bin/
        self = QFileInfo(QDir(test::shippedBinDir() + QStringLiteral("/..")).filePath(QStringLiteral(__FILE__)));
    QFile f(self.absolutePath() + QStringLiteral("/../../docs/REPORTS.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class ReportDocs : public test::Reports {
protected:
    void SetUp() override
    {
        Reports::SetUp();
        db::exec(masterDb(), "INSERT INTO Kreise (Nummer, Name) VALUES ('7', 'Kreis Sieben'), ('8', 'Kreis Acht')");
        // Nr, Verein, Gegner, Datum, Betrag, Kreis; Aktiv is fixed at 1 in the statement. Row 2
        // has no district and row 4 neither date nor amount, which gives the examples their blank
        // values and the rows they leave out.
        const QVariantList rows[] = {
            {1, "Adler", "Spiel 1", QDate(2024, 3, 5), 10.0, "7"}, {2, "Birke", "Spiel 2", QDate(2024, 3, 6), 1234.5, QVariant()},
            {3, "Adler", "Spiel 3", QDate(2024, 3, 7), 2.25, "8"}, {4, "Comet", "Spiel 4", QVariant(), QVariant(), "7"},
            {5, "Birke", "Spiel 5", QDate(2024, 4, 1), 5.0, "8"},
        };
        for (const QVariantList& v : rows)
            db::exec(temp(), "INSERT INTO Temp (Nr, Verein, Gegner, Datum, Betrag, Aktiv, Kreis) VALUES (?, ?, ?, ?, ?, 1, ?)",
                     {v[0], v[1], v[2], v[3].isNull() ? QVariant() : db::dateToDb(v[3].toDate()), v[4], v[5]});
    }
};

TEST_F(ReportDocs, WorkedExamplesRenderAsDescribed)
{
    const QString docs = docsText();
    ASSERT_FALSE(docs.isEmpty());
    std::map<QString, QString> templates;
    // The lazy capture ends at the first closing fence, and the dot has to match line breaks
    // because a template runs over several lines.
    static const QRegularExpression rx(QStringLiteral("Template `(VNX_\\w+\\.RPT)`[^\\n]*\\n+```html\\n(.*?)```"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = rx.globalMatch(docs); it.hasNext();) {
        auto m = it.next();
        templates[m.captured(1)] = m.captured(2);
    }

    struct Example {
        const char* file;
        std::function<void(ReportRequest&)> setup;
        std::vector<const char*> expected; // in this order in the simplified text
        std::vector<const char*> absent;
    };
    // The sums in VNX_BspSummen: Adler 10 + 2.25 = 12.25, Birke 1234.5 + 5 = 1239.5, together
    // 1251.75. Comet has one game, fewer than the 2 of Mindestens, and drops out.
    const Example examples[] = {
        {"VNX_BspPunkte.RPT",
         [](ReportRequest& r) {
             r.main.setFormula("Stand", QDate(2024, 3, 1)).setFormula("Mindestens", 6);
             // Nr times 3 gives 3 to 15 points. Row 2 has exactly the 6 of Mindestens and stays,
             // row 1 with 3 goes.
             r.compute("Punkte", [](const RowValues& v) { return v["Nr"].toInt() * 3; });
             // Reads the computed Punkte, not a field: 15 / 7 prints as 2,14.
             r.compute("Quote", [](const RowValues& v) { return v["Punkte"].toDouble() / 7; });
         },
         {"Stand: Freitag, 1. März 2024", "1. Birke 15 2,14 Mo, 01.04.", "2. Comet 12 1,71", "3. Adler 9 1,29 Do, 07.03.", "4. Birke 6"},
         {"Keine Vereine", "Adler 3"}},
        {"VNX_BspSummen.RPT", [](ReportRequest& r) { r.main.setFormula("Mindestens", 2); },
         {"Adler", "2 Spiele, zuletzt 07.03.2024 12,25", "Birke", "1.239,50", "Zusammen: 1.251,75"},
         {"Comet"}},
        {"VNX_BspKreuz.RPT", [](ReportRequest& r) { r.main.selection = Condition::ne("Temp.Kreis", ""); },
         {"Kreis 7 Kreis 8 Summe", "Adler 1 x 10,00 1 x 2,25 12,25", "Birke - 1 x 5,00 5,00", "Comet 1 x 0,00 - 0,00"},
         {}},
        {"VNX_BspBrief.RPT",
         [](ReportRequest& r) {
             // This letter prints formulas alone, so the request needs no table.
             r.main.tables.clear();
             r.main.setFormula("Anschrift", "SV Nord\nPlatzweg 1\n12345 Nordstadt");
             r.main.setFormula("Absender", "Staffelleiter Muster, Weg 2, 12345 Nordstadt");
             r.main.setFormula("Text", "Sehr geehrte Damen und Herren,\n\ndas Spiel wird verlegt.");
             r.main.setFormula("RandOben", 95);
         },
         {"Staffelleiter Muster", "SV Nord", "Platzweg 1", "12345 Nordstadt", "Sehr geehrte Damen und Herren,", "das Spiel wird verlegt.",
          "Mit sportlichen Grüßen"},
         {"Seite 1"}},
        {"VNX_BspEtikett.RPT", {}, {"Spiel 1", "Spiel 3", "Nr. 5"}, {}},
        {"VNX_BspKreise.RPT",
         [](ReportRequest& r) {
             r.main.setTable(1, Global().MasterDataDir, "Kreise");
             r.main.selection = Condition::ne("Temp.Kreis", "");
             r.sub(1).setTable(0, Global().MasterDataDir, "Kreise");
         },
         {"Kreis Sieben", "Adler – Spiel 1", "Comet – Spiel 4", "Kreis Acht", "Adler – Spiel 3", "Birke – Spiel 5"},
         {"Birke – Spiel 2"}},
    };
    EXPECT_EQ(templates.size(), std::size(examples)) << "every example of the docs is rendered here";
    for (const Example& e : examples) {
        SCOPED_TRACE(e.file);
        // Checked before templates[e.file], which would add an empty template for a missing name.
        ASSERT_TRUE(templates.count(e.file));
        box().clear();
        writeTemplate(e.file, templates[e.file]);
        ReportRequest r = tempRequest(e.file);
        if (e.setup)
            e.setup(r);
        ASSERT_TRUE(report::run(r, {})) << box().texts().join("\n").toStdString();
        const QString text = pages(QFileInfo(e.file).completeBaseName()).join(QStringLiteral(" ")).simplified();
        qsizetype at = 0;
        for (const char* want : e.expected) {
            // Searching from the start of the last hit keeps the order; a miss leaves the position
            // alone, so the pieces after it are still looked for.
            const qsizetype found = text.indexOf(QString::fromUtf8(want), at);
            EXPECT_GE(found, 0) << want << "\n" << text.toStdString();
            if (found >= 0)
                at = found;
        }
        for (const char* not_ : e.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(not_))) << not_;
    }
}

TEST_F(ReportDocs, FormatTableHolds)
{
    const QString docs = docsText();
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| (?:at least three digits: )?`([^`]*)` \\|$"),
                                        QRegularExpression::MultilineOption);
    int checked = 0;
    for (auto it = row.globalMatch(docs); it.hasNext();) {
        auto m = it.next();
        const QString pattern = m.captured(1);
        const bool date = pattern.contains(QLatin1Char('d'));
        // The value follows from the pattern: a d means a date, 000 gets 5 so that leading zeros
        // show, other patterns get 1234.5.
        const QVariant value = date ? QVariant(QDate(2024, 3, 5)) : pattern == QLatin1String("000") ? QVariant(5) : QVariant(1234.5);
        EXPECT_EQ(report::formatValue(value, pattern), m.captured(2)) << pattern.toStdString();
        ++checked;
    }
    // Without the count, a table whose layout no longer matches the expression would pass with
    // nothing checked.
    EXPECT_EQ(checked, 7);
    EXPECT_EQ(report::formatValue(QVariant(), "0.00"), "");
    EXPECT_EQ(report::formatValue(QString(), "dd.MM."), "");
}

} // namespace
