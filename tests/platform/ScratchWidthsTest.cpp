// Every scratch table of a print or list, as written in the sources: a text field filled from a
// stored field is at least as wide as that field, so no print cuts what the data holds. The
// walk reads every definition under src/, so a new print is checked without being listed here.
// A field is compared with the narrowest stored text field of its name, or with the one its
// definition names in a comment after the size ("50 /* from Urteile.SpielerName */"); a text
// made here under a stored field's name says "/* computed */".
#include "common/ProgramFolder.h"
#include "platform/db/TableDefs.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace vnx;

namespace {

QString sourceDir()
{
    QFileInfo self(QStringLiteral(__FILE__));
    if (self.isRelative()) // compiled from the build folder, next to bin/
        self = QFileInfo(QDir(test::shippedBinDir() + QStringLiteral("/..")).filePath(QStringLiteral(__FILE__)));
    return QDir(self.absolutePath() + QStringLiteral("/../../src")).absolutePath();
}

struct StoredText {
    int size;
    QString where;
};

// Text fields of the master and division tables by name (case as written): the narrowest of a
// name, which a field of that name filled from any of them must reach.
std::map<QString, StoredText> narrowestStoredTexts()
{
    std::map<QString, StoredText> out;
    std::vector<const db::TableDef*> tables = db::masterTables();
    for (const db::TableDef& t : db::divisionTables())
        tables.push_back(&t);
    for (const db::TableDef* t : tables)
        for (const db::FieldDef& f : t->fields) {
            if (f.type != db::FieldType::Alpha)
                continue;
            const QString name = QString::fromLatin1(f.name);
            auto it = out.find(name);
            if (it == out.end() || f.size < it->second.size)
                out[name] = {f.size, QString::fromLatin1(t->name) + QLatin1Char('.') + name};
        }
    return out;
}

bool isStoredTable(const QString& name)
{
    for (const db::TableDef* t : db::masterTables())
        if (name.compare(QLatin1String(t->name), Qt::CaseInsensitive) == 0)
            return true;
    for (const db::TableDef& t : db::divisionTables())
        if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The text between the brace after `from` and its partner (a definition, or the lambda that
// builds one).
QString braceBody(const QString& text, qsizetype from)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'), from);
    if (open < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('{'))
            ++depth;
        else if (text[i] == QLatin1Char('}') && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return {};
}

struct Problem {
    QString place;
    QString text;
};

std::vector<Problem> scratchWidthProblems(const QString& root, int* fieldsSeen)
{
    static const QRegularExpression fieldRe(QStringLiteral(
        R"re(\{\s*"(\w+)"\s*,\s*(?:db::)?FieldType::Alpha\s*,\s*(\d+)\s*(?:/\*\s*(from\s+[\w.]+|computed)\s*\*/\s*)?\})re"));
    static const QRegularExpression nameRe(QStringLiteral(R"re(^\{\s*"(\w+)")re"));
    const auto stored = narrowestStoredTexts();
    std::vector<Problem> out;
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        if (rel.startsWith(QLatin1String("platform/db/"))) // the stored tables themselves
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (qsizetype at = text.indexOf(QLatin1String("TableDef")); at >= 0; at = text.indexOf(QLatin1String("TableDef"), at + 8)) {
            const QString body = braceBody(text, at);
            if (body.isEmpty())
                continue;
            if (const auto m = nameRe.match(body); m.hasMatch() && isStoredTable(m.captured(1)))
                continue;
            for (auto fm = fieldRe.globalMatch(body); fm.hasNext();) {
                const auto m = fm.next();
                const QString name = m.captured(1);
                const int size = m.captured(2).toInt();
                const QString from = m.captured(3);
                const QString place = rel + QStringLiteral(": ") + name;
                ++*fieldsSeen;
                std::optional<StoredText> source;
                if (from.isEmpty()) {
                    if (auto s = stored.find(name); s != stored.end())
                        source = s->second;
                } else if (from.startsWith(QLatin1String("from"))) {
                    const QStringList parts = from.mid(4).trimmed().split(QLatin1Char('.'));
                    const db::TableDef* t = parts.size() == 2 ? db::findTableDef(parts[0]) : nullptr;
                    const db::FieldDef* sf = t ? t->field(parts[1]) : nullptr;
                    if (!sf || sf->type != db::FieldType::Alpha) {
                        out.push_back({place, QStringLiteral("names no stored text field: ") + from.mid(4).trimmed()});
                        continue;
                    }
                    source = StoredText{sf->size, parts.join(QLatin1Char('.'))};
                }
                if (source && size < source->size)
                    out.push_back({place, QStringLiteral("%1 characters, filled from %2 with %3").arg(size).arg(source->where).arg(source->size)});
            }
        }
    }
    return out;
}

} // namespace

TEST(ScratchWidths, EveryTextFilledFromAStoredFieldIsAtLeastItsWidth)
{
    const QString root = sourceDir();
    ASSERT_TRUE(QFileInfo(root + QStringLiteral("/reports/Judgments.cpp")).exists()) << root.toStdString();
    int seen = 0;
    const auto problems = scratchWidthProblems(root, &seen);
    EXPECT_GT(seen, 300); // the walk found the definitions at all
    for (const Problem& p : problems)
        ADD_FAILURE() << p.place.toStdString() << ": " << p.text.toStdString();
}

TEST(ScratchWidths, TheWalkCatchesANarrowField)
{
    // A copy of the judgments overview's print table as it once was: the number in 10 of 12.
    QDir dir(QDir::tempPath());
    const QString root = dir.filePath(QStringLiteral("scratchwidths_%1").arg(QCoreApplication::applicationPid()));
    QDir().mkpath(root + QStringLiteral("/reports"));
    QFile f(root + QStringLiteral("/reports/Print.cpp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(static const db::TableDef def{"Temp", {{"UNummer", db::FieldType::Alpha, 10}, {"Spieler", db::FieldType::Alpha, 30 /* from Urteile.SpielerName */},
             {"Zeit", db::FieldType::Alpha, 1 /* computed */}, {"Verein", db::FieldType::Alpha, 30 /* from Urteile.Fehlt */}}, "", {}};
             const db::TableDef kStored{"Urteile", {{"UNummer", FieldType::Alpha, 3}}, "", {}};)");
    f.close();
    int seen = 0;
    const auto problems = scratchWidthProblems(root, &seen);
    QDir(root).removeRecursively();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].place, QStringLiteral("reports/Print.cpp: UNummer"));
    EXPECT_TRUE(problems[0].text.startsWith(QStringLiteral("10 characters, filled from ")) && problems[0].text.endsWith(QStringLiteral(".UNummer with 12")))
        << problems[0].text.toStdString();
    EXPECT_EQ(problems[1].text, QStringLiteral("30 characters, filled from Urteile.SpielerName with 40"));
    EXPECT_EQ(problems[2].text, QStringLiteral("names no stored text field: Urteile.Fehlt"));
}
