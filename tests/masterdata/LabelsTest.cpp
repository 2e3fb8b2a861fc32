/*
 * Follows address labels from the stored rows to the place of the printed words. The first fixture
 * fills the address tables and compares the loaded lists as text; the second, built on it, opens
 * the label window over the same rows, sets its controls and prints. What was printed is judged by
 * the recorded report request and the scratch table, or by the PDF itself, whose words are
 * measured with the external tool pdftotext. The window tests address rows by number, so they
 * depend on the order in which the seeded rows are listed.
 */
#include "MasterDataFixture.h"

#include "common/RowKeys.h"
#include "core/Global.h"
#include "masterdata/Labels.h"
#include "masterdata/ui/TStammEtikett.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace vnx;
using namespace vnx::masterdata;

namespace {

struct Word {
    QString text;
    double xMm, yMm;
};

// Every word of page 1 with its top left corner in mm.
std::vector<Word> pdfWords(const QString& file)
{
    // With "-" as the output name the tool writes to standard output. If it cannot run, the text
    // is empty and so is the result, which is why callers check the number of words before they
    // index.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // The tool gives points, 72 to the inch of 25.4 mm: an xMin of 36 becomes 12.7 mm.
        out.push_back({m.captured(3), m.captured(1).toDouble() / 72 * 25.4, m.captured(2).toDouble() / 72 * 25.4});
    }
    return out;
}

class Labels : public test::MasterDataTest {
protected:
    void seed()
    {
        addClub("100", "SV Adler");
        addClub("200", "FC Birke");
        // The postal address is complete, while the club's own address has a name but no town, so
        // one club is listed for one source and left out for the other.
        exec("UPDATE Vereine SET PAnrede = 'Herr', PVorname = 'Paul', PName = 'Post', PStrasse = 'Postweg 2', PPLZ = '12345', "
             "POrt = 'Nordstadt', VName = 'Ohne', VOrt = NULL WHERE VNr = '100'");
        // No salutation and no street here: the list must take such an address with these two
        // parts empty.
        exec("UPDATE Vereine SET PName = 'Birkner', POrt = 'Südheim', PPLZ = '54321' WHERE VNr = '200'");
        // A duplicate address, a row without a town, one without a name.
        for (const char* sql : {"INSERT INTO Adressen (AdrAnrede, AdrName, AdrVorname, AdrOrt, AdrPLZ, AdrVerein) VALUES ('Frau', 'Schreiber', 'Sina', 'Nordstadt', '12345', '100')",
                                "INSERT INTO Adressen (AdrAnrede, AdrName, AdrVorname, AdrOrt, AdrPLZ, AdrVerein) VALUES ('Frau', 'Schreiber', 'Sina', 'Nordstadt', '12345', '100')",
                                "INSERT INTO Adressen (AdrName, AdrOrt) VALUES ('Ohneort', NULL)",
                                "INSERT INTO Adressen (AdrName, AdrOrt) VALUES (NULL, 'Namenlos')",
                                "INSERT INTO Adressen (AdrName, AdrOrt, AdrVerein) VALUES ('Arndt', 'Westdorf', '200')",
                                "INSERT INTO Platz (PlNummer, PlVerein, PlAName, PlAVorname, PlAOrt, PlAStrasse) VALUES ('1', '200', 'Wart', 'Willi', 'Südheim', 'Am Platz 1')",
                                "INSERT INTO Vereine2 (VNr, Anrede, Name, Vorname, Ort) VALUES ('100', 'Herr', 'Jugend', 'Jan', 'Nordstadt')",
                                "INSERT INTO Schiri (SRNummer, SRAnrede, SRName, SRVorname, SROrt, SRVerein) VALUES ('S1', 'Herr', 'Pfeife', 'Piet', 'Ostfeld', '200')"})
            exec(sql);
    }
    // One text per address. Empty parts stay visible as adjacent bars, so a missing salutation
    // cannot be mistaken for a missing street.
    static QStringList lines(const std::vector<LabelAddress>& rows)
    {
        QStringList out;
        for (const LabelAddress& a : rows)
            out << QStringList{a.club, a.salutation, a.name, a.street, a.town}.join("|");
        return out;
    }
};

TEST_F(Labels, SourcesListNamedAddressesOnce)
{
    seed();
    // Club "0" selects the addresses of all clubs, any other number those of that club. The order
    // counts too: FC Birke comes before SV Adler although its number is higher. The two identical
    // Schreiber rows give one entry.
    const struct {
        LabelSource source;
        QString club;
        QStringList expected;
    } cases[] = {
        {LabelSource::ClubPost, "0", {"FC Birke||Birkner||54321 Südheim", "SV Adler|Herr|Paul Post|Postweg 2|12345 Nordstadt"}},
        {LabelSource::ClubAddress, "0", {}}, // no town: not listed
        {LabelSource::FurtherClubAddresses, "0", {"SV Adler|Herr|Jan Jugend||Nordstadt"}},
        {LabelSource::Addresses, "0", {"FC Birke||Arndt||Westdorf", "SV Adler|Frau|Sina Schreiber||12345 Nordstadt"}},
        {LabelSource::Addresses, "100", {"SV Adler|Frau|Sina Schreiber||12345 Nordstadt"}},
        {LabelSource::Referees, "0", {"FC Birke|Herr|Piet Pfeife||Ostfeld"}},
        {LabelSource::Pitches, "200", {"FC Birke||Willi Wart|Am Platz 1|Südheim"}},
        {LabelSource::Pitches, "100", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(LoadLabelAddresses(c.source, c.club)), c.expected) << int(c.source) << " " << c.club.toStdString();
}

TEST_F(Labels, SingleLabelLines)
{
    SingleLabelInput in;
    // The first and the last of the 24 labels on the page; the ones between must stay blank.
    in.chosen[0] = in.chosen[23] = true;
    in.sender = "Meier, Weg 1, 12345 Nordstadt";
    in.club = "SV Adler";
    in.salutation = "Herr";
    in.name = "Paul Post";
    in.street = "Postweg 2";
    in.town = "12345 Nordstadt";
    LabelPage page = SingleLabelLines(in);
    // With sender and club printed, five lines have to hold six parts, so salutation and name
    // share one.
    EXPECT_EQ(page[0], (LabelLines{"Meier, Weg 1, 12345 Nordstadt", "SV Adler", "Herr Paul Post", "Postweg 2", "12345 Nordstadt"}));
    EXPECT_EQ(page[23], page[0]);
    EXPECT_EQ(page[1], LabelLines{});
    // Without the club its line is free and the salutation moves there, leaving the name alone.
    // The sender's line stays as an empty text, so the lines below keep their places.
    in.printSender = false;
    in.printClub = false;
    page = SingleLabelLines(in);
    EXPECT_EQ(page[0], (LabelLines{"", "Herr", "Paul Post", "Postweg 2", "12345 Nordstadt"}));
}

// Opens the label window over the seeded rows, with an own address to serve as the sender.
class LabelWindow : public Labels {
protected:
    void SetUp() override
    {
        Labels::SetUp();
        copyShipped("Berichte/VNX_Etikett.RPT");
        seed();
        Global().OwnFirstName = "Hans";
        Global().OwnName = "Meier";
        Global().OwnStreet = "Weg 1";
        Global().OwnPostCode = "12345";
        Global().OwnTown = "Nordstadt";
        // Built last: the tests expect the sender field and the address list to be filled from the
        // values and rows set above, without any further step.
        m_w = std::make_unique<ui::TStammEtikett>();
    }
    void TearDown() override
    {
        // The window goes first, while the program folder and its databases still exist. The
        // variable belongs to the whole process and would otherwise send the reports of later
        // tests to a folder already removed.
        m_w.reset();
        qunsetenv("VNX_REPORT_DIR");
        Labels::TearDown();
    }
    template <typename T = QWidget>
    T* control(const QString& name)
    {
        auto* w = m_w->findChild<T*>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    // Emits the signal directly, as no mouse event is sent; the table's current row therefore does
    // not move by this.
    void clickRow(int row) { emit control<QTableWidget>("G")->cellClicked(row, 2); }
    void source(int i) { control<QRadioButton>(QStringLiteral("RGDatenbank_%1").arg(i))->click(); }
    std::unique_ptr<ui::TStammEtikett> m_w;
};

TEST_F(LabelWindow, SheetMarksWarningAndScratchRows)
{
    // Usable on 1024 x 768.
    EXPECT_LE(m_w->minimumSizeHint().width(), 1016);
    // Leaves 8 pixels of the width and 32 of the height of such a screen for frame and task bar.
    EXPECT_LE(m_w->minimumSizeHint().height(), 736);
    EXPECT_EQ(control<QLineEdit>("edAbsender")->text(), "Hans Meier, Weg 1, 12345 Nordstadt");
    EXPECT_EQ(control<QTableWidget>("G")->rowCount(), 2);
    source(5); // pitches: no salutation
    ASSERT_EQ(control<QTableWidget>("G")->rowCount(), 1);
    EXPECT_EQ(control<QTableWidget>("G")->item(0, 1)->text(), "");
    // The address list: row 0 is Arndt of FC Birke, row 1 is Schreiber of SV Adler.
    source(3);
    // Has to exist before the first print click, since it collects the requests that are checked
    // below.
    report::ScopedReportRecorder rec;
    control<QPushButton>("btnDrucken")->click();
    EXPECT_EQ(box().texts(), QStringList({"Markieren Sie mindestens EINE Anschrift !"}));
    EXPECT_EQ(box().shown.back().title, "Etiketten drucken");
    control<QPushButton>("btnAlleMarkieren")->click();
    // A click toggles: on a list marked throughout it takes the mark away, which leaves Schreiber
    // as the only row to print.
    clickRow(0); // unmarks Arndt
    EXPECT_FALSE(m_w->isMarked(0));
    EXPECT_TRUE(m_w->isMarked(1));
    EXPECT_EQ(control<QTableWidget>("G")->item(1, 2)->background().color(), QColor(255, 255, 170));
    control<QCheckBox>("chkVereinsname")->setChecked(false);
    control<QPushButton>("btnDrucken")->click();
    // Exactly one request after two print clicks: the click without a mark stopped at the warning.
    ASSERT_EQ(rec.requests.size(), 1u);
    const report::ReportRequest& r = rec.requests[0];
    EXPECT_EQ(r.templateName(), "VNX_Etikett");
    EXPECT_EQ(r.title, "Adress-Etiketten");
    EXPECT_EQ(r.main.formula("Lizenz"), "Hans Meier, Weg 1, 12345 Nordstadt");
    EXPECT_EQ(r.main.formula("AbsDruck"), true);
    EXPECT_EQ(r.main.formula("VereinDruck"), false);
    // The report reads its labels from this table, so it must hold the marked address and no
    // other.
    QSqlQuery q = db::exec(db::connection(Global().TempFilesDir), "SELECT Verein, Anrede, Name, Strasse, Ort FROM Temp");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), "Sina Schreiber");
    EXPECT_EQ(q.value(4).toString(), "12345 Nordstadt");
    EXPECT_FALSE(q.next());
    // Back from the preview: the list is read again, without marks.
    EXPECT_FALSE(m_w->isMarked(1));
    // Closing the window removes the scratch table.
    m_w->close();
    EXPECT_FALSE(db::tableExists(db::connection(Global().TempFilesDir), "Temp"));
}

TEST_F(LabelWindow, SingleLabelWarningsAndPositions)
{
    QTemporaryDir out;
    // Set before printing, so that the report is written as a PDF into this folder, where it can
    // be read back.
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    auto* single = control<QCheckBox>("chkEinzel");
    single->click();
    EXPECT_FALSE(m_w->positionChosen(0)); // "einzelne Etiketten"
    control<QPushButton>("btnDrucken")->click();
    EXPECT_EQ(box().texts(), QStringList({"Markieren Sie mindestens EIN zu bedruckendes Etikett !"}));
    // The panels are numbered from 1, the positions from 0: panel 5 is position 4.
    QTest::mouseClick(control<QFrame>("pnlEtikett_5"), Qt::LeftButton);
    EXPECT_TRUE(m_w->positionChosen(4));
    box().clear();
    control<QPushButton>("btnDrucken")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    // A position is chosen now, but no address has been taken over yet, so the next check is the
    // one that warns.
    EXPECT_TRUE(box().shown[0].text.startsWith("Die Anschrift ist nicht vollständig."));
    EXPECT_EQ(box().shown[0].title, "Einzeletiketten drucken");

    control<QRadioButton>("RGSeite_0")->click(); // whole page
    EXPECT_TRUE(control<QFrame>("pnlEtikett_24")->styleSheet().contains("#00c800"));
    // The list is in the order of the clubs, so row 1 is SV Adler's postal address.
    clickRow(1); // Paul Post
    EXPECT_EQ(control<QLineEdit>("edName")->text(), "Paul Post");
    control<QCheckBox>("chkAbsender")->setChecked(false);
    box().clear();
    control<QPushButton>("btnDrucken")->click();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("|").toStdString();
    EXPECT_FALSE(m_w->positionChosen(0)); // nothing counts as chosen afterwards

    const std::vector<Word> words = pdfWords(out.path() + "/TStammEtiEinzelQR.pdf");
    std::vector<Word> streets, clubs;
    for (const Word& w : words) {
        // Each of these two words occurs once on a label, so their number is the number of labels
        // printed.
        if (w.text == "Postweg")
            streets.push_back(w);
        if (w.text == "Adler")
            clubs.push_back(w);
        EXPECT_NE(w.text, "Meier,"); // no sender line
    }
    // Stops the test here if labels are missing, because the loop below indexes all 24.
    ASSERT_EQ(streets.size(), 24u);
    EXPECT_EQ(clubs.size(), 24u);
    for (int n = 0; n < 24; ++n) {
        const Word& w = streets[size_t(n)]; // in reading order: row by row
        EXPECT_NEAR(w.xMm, kLabelColumns[n % 3], 1.0) << n;
        EXPECT_NEAR(w.yMm, (n / 3) * kLabelRowStep + kLabelLineSpecs[3].top, 1.0) << n;
    }

    // With the sender ticked it is printed, at its own line.
    control<QRadioButton>("RGSeite_1")->click();
    // Printing left no position chosen. Switching to the other option and back chooses the whole
    // page again.
    control<QRadioButton>("RGSeite_0")->click();
    clickRow(1);
    control<QCheckBox>("chkAbsender")->setChecked(true);
    control<QPushButton>("btnDrucken")->click();
    int senders = 0;
    for (const Word& w : pdfWords(out.path() + "/TStammEtiEinzelQR.pdf"))
        if (w.text == "Meier,") {
            ++senders;
            // Taking away the whole label rows above leaves the height within the label. With a
            // step of 37 mm, a word at 80 mm lies 80 - 2 * 37 = 6 mm below the top of its label.
            EXPECT_NEAR(w.yMm - std::floor(w.yMm / kLabelRowStep) * kLabelRowStep, kLabelLineSpecs[0].top, 1.0);
        }
    EXPECT_EQ(senders, 24);
}

// Prints the sheet without the window, straight from the scratch table.
TEST_F(LabelWindow, SheetPutsEachAddressInItsCell)
{
    QTemporaryDir out;
    qputenv("VNX_REPORT_DIR", out.path().toLocal8Bit());
    std::vector<LabelAddress> rows;
    // Five addresses fill the first row of three and two cells of the second, so both the step to
    // the next column and the break to the next row are covered.
    for (int i = 0; i < 5; ++i)
        rows.push_back({"Verein", "Herr", QStringLiteral("Name%1").arg(i), "Weg", "12345 Ort"});
    FillLabelScratch(rows);
    ASSERT_TRUE(report::run(LabelSheetRequest("Absender", true, true), {})) << box().texts().join("|").toStdString();
    std::vector<Word> names, streets;
    for (const Word& w : pdfWords(out.path() + "/VNX_Etikett.pdf")) {
        if (w.text.startsWith("Name"))
            names.push_back(w);
        if (w.text == "Weg")
            streets.push_back(w);
    }
    ASSERT_EQ(names.size(), 5u);
    ASSERT_EQ(streets.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(names[size_t(i)].text, QStringLiteral("Name%1").arg(i)); // row by row
        // Cells are 70 mm wide and 37 mm high. For i = 4 the street is expected at 70 + 6 = 76 mm
        // from the left and 0.5 + 37 + 20.5 = 58 mm from the top.
        EXPECT_NEAR(streets[size_t(i)].xMm, (i % 3) * 70.0 + 6, 1.0) << i;
        EXPECT_NEAR(streets[size_t(i)].yMm, 0.5 + (i / 3) * 37.0 + 20.5, 1.0) << i;
    }
}

} // namespace

// Space marks or unmarks the highlighted address; a single label takes the address the keys highlighted.
TEST_F(LabelWindow, SpaceMarksAndTheSingleLabelTakesTheHighlightedRow)
{
    m_w->show();
    source(3);
    auto* g = control<QTableWidget>("G");
    ASSERT_EQ(g->rowCount(), 2);
    // Ends on row 1, by way of the last and the first row.
    vnx::test::pressKeys(g, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down}});
    EXPECT_FALSE(m_w->isMarked(0) || m_w->isMarked(1)) << "moving marks nothing";
    vnx::test::pressKeys(g, {{Qt::Key_Space}});
    EXPECT_FALSE(m_w->isMarked(0));
    EXPECT_TRUE(m_w->isMarked(1));
    // Up and Space mark row 0; Down and Space then take the mark from row 1, so the marks are the
    // reverse of before.
    vnx::test::pressKeys(g, {{Qt::Key_Up}, {Qt::Key_Space}, {Qt::Key_Down}, {Qt::Key_Space}});
    EXPECT_TRUE(m_w->isMarked(0));
    EXPECT_FALSE(m_w->isMarked(1));

    control<QCheckBox>("chkEinzel")->click();
    struct Case {
        std::vector<vnx::test::RowKey> keys;
        int row;
    };
    // Each case goes on from the row where the one before ended, so their order matters. The last
    // starts on row 1, the bottom row: Down has nowhere to go and Up leads to row 0.
    const Case cases[] = {{{{Qt::Key_Up}}, 0}, {{{Qt::Key_End, Qt::ControlModifier}}, 1}, {{{Qt::Key_Down}, {Qt::Key_Up}}, 0}};
    for (const Case& c : cases) {
        vnx::test::pressKeys(g, c.keys);
        EXPECT_EQ(g->currentRow(), c.row);
        EXPECT_EQ(control<QLineEdit>("edName")->text(), g->item(c.row, 2)->text().trimmed()) << c.row;
        EXPECT_TRUE(m_w->isMarked(c.row));
        // For a single label the mark follows the highlight, so the other of the two rows must be
        // unmarked.
        EXPECT_FALSE(m_w->isMarked(1 - c.row));
    }
}
