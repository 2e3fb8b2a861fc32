// Assignment letters and cards: the window by object names on a loaded plan, the print requests
// through the recorder, and the three templates written as PDF.
#include "referees/RefereeSeed.h"

#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/AssignmentLetters.h"
#include "referees/ui/TfrmSRAuftrag.h"
#include "referees/ui/TfrmSRZusatz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace vnx::test {
namespace {

using namespace referees;

// Each test starts on a loaded plan of five matches, drives the real window by widget object names
// and checks the database, the labels or the print requests. SetUp finishes all data before a test
// calls open(), so a test that needs other rows either inserts them before open() or makes the
// window reload. The match values differ on purpose of coverage: full team, referee only,
// assistant 2 only, no date, and pitch "0".
class AssignmentLetters : public RefereeTest {
protected:
    void SetUp() override
    {
        RefereeTest::SetUp();
        const QSqlDatabase m = masterDb();
        // S1 gets a full address and a phone, S2 a town without a postcode, S3 just a form of
        // address. These gaps carry the expectations for "11111 Adorf" against plain "Bdorf", and
        // for the empty phone on the card of S2.
        db::exec(m, "UPDATE Schiri SET SRAnrede = 'Herr', SRStrasse = 'Ahornweg 1', SRPLZ = '11111', SROrt = 'Adorf', "
                    "SRTelefon1 = '0111', SRTelefon2 = '0112' WHERE SRNummer = 'S1'");
        db::exec(m, "UPDATE Schiri SET SRAnrede = 'Herr', SRStrasse = 'Birkenweg 2', SROrt = 'Bdorf' WHERE SRNummer = 'S2'");
        db::exec(m, "UPDATE Schiri SET SRAnrede = 'Frau' WHERE SRNummer = 'S3'");
        insertRow(m, "Platz", {{"PlNummer", "12"}, {"PlBezeichnung", "Sportplatz Nord"}, {"PlPLZ", "11111"}, {"PlOrt", "Adorf"}});
        // Pitch 7 has no postcode and no town, so its place column must come out as an empty text
        // and not as a lone blank.
        insertRow(m, "Platz", {{"PlNummer", "7"}, {"PlBezeichnung", "Waldstadion"}});
        insertRow(m, "Verband", {{"VerbandNr", "B1"}, {"VERBAND", "Bezirksverband"}});
        // The trailing blank in "Zeile 9 " matters: address rows are handed on untrimmed, whereas
        // the own data below is trimmed. District K2 and association B1 are keys that the window
        // has to turn into names.
        insertRow(m, "Adressen", {{"AdrName", "Zander"}, {"AdrVorname", "Zora"}, {"AdrStrasse", "Zeile 9 "}, {"AdrPLZ", "99999"},
                                  {"AdrOrt", "Zett"}, {"AdrKreis", "K2"}, {"AdrVerband", "B1"}, {"AdrTelPriv", "0999"},
                                  {"AdrTelFax", "0998"}, {"AdrEMail", "z@z.de"}});
        // Entered after Zander but expected first in the list, which shows that the rows are
        // sorted by name. The missing first name leads to the sender name " Albers" with a leading
        // blank.
        insertRow(m, "Adressen", {{"AdrName", "Albers"}, {"AdrStrasse", "Am Anger 1"}, {"AdrPLZ", "10000"}, {"AdrOrt", "Anger"}});

        m_plan = addPlan("Bezirksliga", "2024/2025", "BL", "S");
        addClub(m_plan, 1, "V1", "FC Nord");
        addClub(m_plan, 2, "V2", "SV Süd");
        addClub(m_plan, 3, "V3", "TuS Mitte");
        // The two numbers of a match differ: 1 is the SpielNr used in the database, 11 is the
        // SpielNrAnzeige shown and printed. Tests that read fields use the first, tests that read
        // labels the second.
        addMatch(m_plan, 1, 1, 1, 2,
                 {{"DatumAngesetzt", "2024-09-07"}, {"Zeit", "15:00"}, {"SchiriNr", "S1"}, {"Linie1", "S2"}, {"Linie2", "S3"}, {"PlatzNr", "12"},
                  {"SpielNrAnzeige", 11}});
        addMatch(m_plan, 1, 2, 3, 1, {{"DatumAngesetzt", "2024-09-08"}, {"Zeit", "11:00"}, {"SchiriNr", "S4"}, {"SpielNrAnzeige", 12}});
        // The shown numbers jump from 12 to 14, so a serial range can span a number that belongs
        // to no match. Linie1 stays out, which gives a team with assistant 2 but no assistant 1.
        addMatch(m_plan, 2, 3, 2, 3, {{"DatumAngesetzt", "2024-09-14"}, {"SchiriNr", "S5"}, {"Linie2", "S13"}, {"SpielNrAnzeige", 14}});
        addMatch(m_plan, 2, 4, 1, 3, {{"SchiriNr", "S1"}, {"SpielNrAnzeige", 15}});
        addMatch(m_plan, 3, 5, 2, 1, {{"DatumAngesetzt", "2024-09-21"}, {"SchiriNr", "S2"}, {"PlatzNr", "0"}, {"SpielNrAnzeige", 16}});
        // The plan must be complete before it is loaded, because the window works on the loaded
        // plan and on the club names in Global().
        ASSERT_TRUE(LoadPlan(m_plan));
        // The stray blanks check the trimming: " Erika" and "Muster " must print as "Erika
        // Muster", and " Hauptstr. 5 " as "Hauptstr. 5".
        Global().OwnFirstName = " Erika";
        Global().OwnName = "Muster ";
        Global().OwnStreet = " Hauptstr. 5 ";
        Global().OwnPostCode = "12345";
        Global().OwnTown = "Nordstadt ";
        Global().OwnPhone = " 0123 ";
        Global().OwnFax = "0124";
        Global().OwnDistrictName = "Kreis Nord";
        Global().OwnAssociationName = "Landesverband";
        // Printing a letter checks that its template file exists. Without this copy the letter
        // tests would get a message box instead of a recorded request.
        copyShipped(QStringLiteral("Berichte/") + kLetterTemplate);
        // Any dialog run through the modal runner returns Rejected at once, so no test stops to
        // wait for input.
        ui::setModalRunner([](QDialog*) { return int(QDialog::Rejected); });
    }
    void TearDown() override
    {
        // The window goes before the base class clears up, while the data it was opened on is
        // still there; the modal runner is then emptied so that it doesn't reach into other tests.
        w.reset();
        ui::setModalRunner({});
        RefereeTest::TearDown();
    }
    void open()
    {
        w = std::make_unique<ui::TfrmSRAuftrag>();
        w->show();
    }
    template <class T = QWidget>
    T* c(const char* name)
    {
        // Works only after open(), since it searches below w. Widgets are found by object name, so
        // renaming one in the window breaks these tests at run time and not when compiling.
        return child<T>(w.get(), name);
    }
    QString text(const char* name) { return c<QLineEdit>(name)->text(); }
    void clickMatch(int row)
    {
        // Grid row 0 is the header, so row 1 is match 11, row 3 is match 14 and row 5 is match 16.
        // Moving the current cell takes no match by itself; the click signal is therefore sent by
        // hand.
        auto* g = c<TStringAlignGrid>("GPlan");
        g->setCurrentCell(row, 1);
        Q_EMIT g->cellClicked(row, 1);
    }
    void clickRole(const char* name)
    {
        c<QRadioButton>(name)->click();
    }
    static QVariant formula(const report::ReportRequest& r, const char* name) { return r.main.formulas.value(name); }
    // Looks for the key itself, which tells a formula set to empty text, such as SchiriName on the
    // blank letter, from one not handed over, such as its Text1.
    static bool isSet(const report::ReportRequest& r, const char* name) { return r.main.formulas.contains(name); }

    int m_plan = 0;
    std::unique_ptr<ui::TfrmSRAuftrag> w;
};

TEST_F(AssignmentLetters, ListsOfTheLoadedPlanAndTheMasterData)
{
    const auto rows = LetterMatchRows(m_plan, Global().PlanClubs);
    ASSERT_EQ(rows.size(), 5u);
    // The columns are match number, shown number, referee, pitch, date, time, home, away and both
    // assistants. The date is already turned from 2024-09-07 into 07.09.2024.
    EXPECT_EQ(rows[0], (QStringList{"1", "11", "S1", "12", "07.09.2024", "15:00", "FC Nord", "SV Süd", "S2", "S3"}));
    EXPECT_EQ(rows[3][LDatum], "");
    EXPECT_EQ(rows[1][LLinie1], "0"); // empty shown as "0"
    EXPECT_EQ(LetterAddressRows()[0][AName], "Albers");
    // Pitch 12 is expected ahead of pitch 7, so sorting the pitch numbers as numbers would fail
    // here.
    EXPECT_EQ(LetterPitchRows()[0], (QStringList{"12", "Sportplatz Nord", "", "11111 Adorf"}));
    EXPECT_EQ(LetterPitchRows()[1][3], "");
    const auto refs = LetterRefereeRows();
    EXPECT_EQ(refs[0][RName], "Adler");
    // The search gives a zero-based index into the rows, without a header: Adler 0, Bauer 1, Claus
    // 2. In the grid the same referee stands one row lower.
    EXPECT_EQ(FindListRow(refs, RName, "C"), 2);
    EXPECT_EQ(FindListRow(refs, RName, "c"), -1); // ordinal: lower case after every capital
}

TEST_F(AssignmentLetters, OpeningShowsTheFirstMatchAndTheOwnData)
{
    open();
    EXPECT_EQ(w->windowTitle(), "Spielauftrag");
    EXPECT_TRUE(c<QRadioButton>("chkSR")->isChecked());
    EXPECT_EQ(c<QComboBox>("ComboBox1")->currentText(), "Schiedsrichter");
    EXPECT_EQ(c<QComboBox>("ComboBox2")->currentText(), "Anschreiben");
    EXPECT_EQ(c<QLabel>("lblStaffel")->text(), "Bezirksliga");
    EXPECT_EQ(text("edSpNr"), "11");
    EXPECT_EQ(c<QLabel>("lblSpiel")->text(), "FC Nord  -  SV Süd");
    EXPECT_EQ(c<QComboBox>("cmbAnrede")->currentText(), "Herr");
    // The window shows first name before surname, while the team line of the letter has "Adler
    // Anton".
    EXPECT_EQ(text("edSchiriName"), "Anton Adler");
    EXPECT_EQ(text("edSchiriOrt"), "11111 Adorf");
    EXPECT_EQ(c<QLabel>("LblSchiriTelPriv")->text(), "0111");
    EXPECT_EQ(text("edPlatz"), "12   Sportplatz Nord");
    EXPECT_EQ(c<QComboBox>("cmbSpielart")->currentText(), "Meisterschaftsspiel");
    EXPECT_EQ(c<OptionalDateEdit>("edDatum")->date(), QDate(2024, 9, 7));
    EXPECT_EQ(text("edZeit"), "15:00");
    // Sender and recipient both start from the trimmed own data, joined as name, street, postcode
    // and town.
    EXPECT_EQ(c<QLabel>("PnlAbsender")->text(), "Erika Muster, Hauptstr. 5, 12345 Nordstadt");
    EXPECT_EQ(text("EdBerichtAn"), "Erika Muster, Hauptstr. 5, 12345 Nordstadt");
    EXPECT_EQ(c<QLabel>("LblAnTel")->text(), "0123");
    auto* zusatz = c<QComboBox>("ZusatzCombo");
    // One entry although no additional text is stored: the list always carries an empty choice at
    // index 0, so two stored texts give a count of 3.
    EXPECT_EQ(zusatz->count(), 1);
    EXPECT_EQ(zusatz->currentIndex(), 0);
    EXPECT_FALSE(c<QWidget>("GPlan")->isVisible());
    EXPECT_FALSE(c<QWidget>("GAdressen")->isVisible());
    // The serial range is preset to the whole plan, from the first shown number to the last. The
    // missing template test relies on this when it prints without choosing a range.
    EXPECT_EQ(c<QComboBox>("cmbSerieVon")->currentText(), "11");
    EXPECT_EQ(c<QComboBox>("cmbSerieBis")->currentText(), "16");
    EXPECT_TRUE(c<QWidget>("btnPlatz")->isEnabled());
}

TEST_F(AssignmentLetters, RoleButtonsFollowTheOfficialsOfTheMatch)
{
    open();
    EXPECT_TRUE(c<QWidget>("chkA1")->isEnabled());
    EXPECT_TRUE(c<QWidget>("chkA2")->isEnabled());
    // Choosing a role reloads the person and also rewrites the role text in ComboBox1, which later
    // goes into the first sentence of the letter.
    clickRole("chkA1");
    EXPECT_EQ(text("edSchiriName"), "Bernd Bauer");
    EXPECT_EQ(text("edSchiriOrt"), "Bdorf"); // no postcode: the town alone
    EXPECT_EQ(c<QComboBox>("ComboBox1")->currentText(), "Schiedsrichterassistent");

    clickMatch(2); // referee only: the checked assistant falls back
    EXPECT_FALSE(c<QWidget>("chkA1")->isEnabled());
    EXPECT_FALSE(c<QWidget>("chkA2")->isEnabled());
    EXPECT_TRUE(c<QRadioButton>("chkSR")->isChecked());
    EXPECT_EQ(text("edSchiriName"), "Dieter Dorn");
    EXPECT_EQ(c<QComboBox>("ComboBox1")->currentText(), "Schiedsrichter");

    // Match 14 has just assistant 2, so the two assistant buttons must be enabled independently of
    // each other.
    clickMatch(3);
    clickRole("chkA2");
    EXPECT_EQ(text("edSchiriName"), "Max Maier");
    EXPECT_FALSE(c<QWidget>("chkA1")->isEnabled());

    clickMatch(4); // no date after a dated match
    EXPECT_TRUE(c<OptionalDateEdit>("edDatum")->isEmpty());
    // Pitch number "0" stands for no pitch, so the field is empty and doesn't show a bare "0".
    clickMatch(5);
    EXPECT_EQ(text("edPlatz"), "");

    // A match without a referee while "Schiedsrichter" is checked empties the person.
    db::exec(divisionDb(), "UPDATE Spielplan SET SchiriNr = '0' WHERE PlanID = ? AND SpielNr = 5", {m_plan});
    // The row was changed directly in the database, so the window has to read its match list again
    // before the click can show the new state. SpielNr 5 is grid row 5, shown number 16.
    w->SpieleLaden();
    clickMatch(5);
    EXPECT_FALSE(c<QWidget>("chkSR")->isEnabled());
    EXPECT_EQ(text("edSchiriName"), "");
    EXPECT_EQ(c<QLabel>("LblSchiriTelPriv")->text(), "");
}

TEST_F(AssignmentLetters, TypedMatchNumberSelectsOnLeaving)
{
    open();
    auto* nr = c<QLineEdit>("edSpNr");
    // Typing is filtered character by character: of "1a4x" just 1 and 4 remain, which is the shown
    // number of match 3.
    typeText(nr, "1a4x");
    EXPECT_EQ(nr->text(), "14"); // letters dropped
    QTest::keyClick(nr, Qt::Key_Return);
    // A widget has no focus while its window isn't active, as can happen on a test machine without
    // a desktop. The second condition lets the check pass there.
    EXPECT_TRUE(c<QComboBox>("ComboBox1")->hasFocus() || !w->isActiveWindow());
    nr->clearFocus();
    // The selection hangs on the focus-out event. It is sent directly because an inactive window
    // may not produce one from clearFocus().
    QCoreApplication::sendEvent(nr, new QFocusEvent(QEvent::FocusOut));
    EXPECT_EQ(c<QLabel>("lblSpiel")->text(), "SV Süd  -  TuS Mitte");

    typeText(nr, "99");
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(nr, &out);
    EXPECT_EQ(c<QLabel>("lblSpNr")->text(), "14"); // unknown number: nothing changes
}

TEST_F(AssignmentLetters, TakesWriteOneRowOfTheLoadedPlan)
{
    open();
    // m_a is another plan in the same table with the same match numbers. Its values are kept so
    // that an update that filters by SpielNr but not by PlanID is noticed.
    const QString otherBefore = matchField(m_a, 1, "SchiriNr");
    const QString other3 = matchField(m_a, 3, "SchiriNr");
    const int zeros = db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SchiriNr = '0'").toInt();
    clickMatch(3);
    clickRole("chkA2");
    auto* refs = c<TStringAlignGrid>("LstSchiri");
    refs->setCurrentCell(2, 1); // Bauer
    c<QPushButton>("btnSchiriUebernehmen")->click();
    // Taking a referee from the list writes SchiriNr even while assistant 2 is the checked role.
    // Linie2 keeps S13 and the person shown stays the assistant.
    EXPECT_EQ(matchField(m_plan, 3, "SchiriNr"), "S2");
    EXPECT_EQ(matchField(m_plan, 3, "Linie2"), "S13");
    EXPECT_EQ(matchField(m_a, 3, "SchiriNr"), other3);
    EXPECT_TRUE(c<QRadioButton>("chkA2")->isChecked());
    EXPECT_EQ(text("edSchiriName"), "Max Maier"); // shown again for assistant 2

    c<TStringAlignGrid>("GPlatz")->setCurrentCell(2, 1); // Waldstadion
    c<QPushButton>("btnPlatz")->click();
    EXPECT_EQ(matchField(m_plan, 3, "PlatzNr"), "7");
    EXPECT_EQ(text("edPlatz"), "7   Waldstadion");

    clickMatch(1);
    c<QPushButton>("btnSchiriLoesch")->click();
    // Deleting a referee writes "0" and not an empty value, and leaves Linie1 alone.
    EXPECT_EQ(matchField(m_plan, 1, "SchiriNr"), "0");
    EXPECT_EQ(matchField(m_plan, 1, "Linie1"), "S2");
    EXPECT_EQ(matchField(m_a, 1, "SchiriNr"), otherBefore);
    // Counted over all plans: match 3 went from S5 to S2 and match 1 from S1 to "0", so exactly
    // one more "0" may exist. A larger rise would mean that other rows were hit.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SchiriNr = '0'").toInt(), zeros + 1);
}

TEST_F(AssignmentLetters, AddressesAsSenderAndRecipient)
{
    open();
    c<QPushButton>("btnAbsender")->click();
    EXPECT_TRUE(c<QWidget>("GAdressen")->isVisible());
    // Both address buttons share this one grid; the button pressed before decides whether the row
    // becomes the sender or the recipient. Row 1 is Albers, row 2 Zander.
    Q_EMIT c<TStringAlignGrid>("GAdressen")->cellClicked(1, 0); // Albers, no first name
    EXPECT_FALSE(c<QWidget>("GAdressen")->isVisible());
    // First name and surname are joined with a blank in between, so an empty first name leaves the
    // blank at the front.
    EXPECT_EQ(c<QLabel>("PnlAbsender")->text(), " Albers, Am Anger 1, 10000 Anger");
    EXPECT_EQ(w->sender().name, " Albers");

    c<QPushButton>("btnAbsender")->click();
    Q_EMIT c<TStringAlignGrid>("GAdressen")->cellClicked(2, 0);
    EXPECT_EQ(w->sender().street, "Zeile 9 "); // not trimmed
    EXPECT_EQ(w->sender().district, "Kreis Süd");
    EXPECT_EQ(w->sender().association, "Bezirksverband");
    EXPECT_EQ(w->sender().email, "z@z.de");

    c<QPushButton>("btnAnschrift")->click();
    c<QPushButton>("btnSpielAuswahl")->click(); // the match list hides the address list
    EXPECT_FALSE(c<QWidget>("GAdressen")->isVisible());
    EXPECT_TRUE(c<QWidget>("GPlan")->isVisible());
    c<QPushButton>("btnAnschrift")->click();
    EXPECT_FALSE(c<QWidget>("GPlan")->isVisible());
    Q_EMIT c<TStringAlignGrid>("GAdressen")->cellClicked(2, 0);
    // The untrimmed street shows up here as the blank before the comma in "Zeile 9 ,".
    EXPECT_EQ(text("EdBerichtAn"), "Zora Zander, Zeile 9 , 99999 Zett");
    EXPECT_EQ(c<QLabel>("lblAnFax")->text(), "0998");

    // The recipient line typed over reaches the letter only; the card keeps the holders.
    typeText(c<QLineEdit>("EdBerichtAn"), "Getippt");
    report::ScopedReportRecorder rec;
    c<QPushButton>("btnDruck")->click();
    // Index 1 of ComboBox2 switches the same print button from the letter to the card.
    c<QComboBox>("ComboBox2")->setCurrentIndex(1);
    c<QPushButton>("btnDruck")->click();
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(formula(rec.requests[0], "BerichtAn"), "Getippt");
    EXPECT_EQ(formula(rec.requests[1], "BerichtName"), "Zora Zander");
    EXPECT_EQ(formula(rec.requests[1], "AbsName"), "Zora Zander");

    c<QPushButton>("btnEigenerAbsender")->click();
    EXPECT_EQ(w->sender().name, "Erika Muster");
    c<QPushButton>("btnEigeneAnschrift")->click();
    EXPECT_EQ(c<QLabel>("LblAnName")->text(), "Erika Muster");
}

TEST_F(AssignmentLetters, AdditionalTextsWindow)
{
    // The texts are stored before open(), since the window fills its combo box while opening.
    insertRow(divisionDb(), "Auftext", {{"Text", "Bitte pünktlich"}});
    insertRow(divisionDb(), "Auftext", {{"Text", "Mit Assistenten"}});
    open();
    auto* zusatz = c<QComboBox>("ZusatzCombo");
    EXPECT_EQ(zusatz->count(), 3);
    zusatz->setCurrentIndex(2);
    c<QPushButton>("btnZusatzLoeschen")->click();
    // Removing the additional text from the letter goes back to the empty entry and doesn't delete
    // a stored text.
    EXPECT_EQ(zusatz->currentIndex(), 0);

    QStringList handed;
    bool called = false;
    auto z = std::make_unique<ui::TfrmSRZusatz>([&](const QStringList& t) {
        handed = t;
        called = true;
    });
    auto* g = child<TStringAlignGrid>(z.get(), "G");
    auto* memo = child<QLineEdit>(z.get(), "Memo1");
    EXPECT_EQ(memo->text(), "Bitte pünktlich");
    memo->setText("Bitte sehr pünktlich");
    child<QPushButton>(z.get(), "btnSpeichern")->click();
    // The argument order differs: cell() takes column then row, setCurrentCell() takes row then
    // column. This is column 0 of the first text row.
    EXPECT_EQ(g->cell(0, 1), "Bitte sehr pünktlich");
    child<QPushButton>(z.get(), "btnNeu")->click();
    // Header, two stored texts and the new empty row make 4. The new row becomes the current one,
    // so the next save writes into it.
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(memo->text(), "");
    child<QPushButton>(z.get(), "btnNeu")->click(); // an empty text stays in the list
    memo->setText("Dritter");
    child<QPushButton>(z.get(), "btnSpeichern")->click();
    g->setCurrentCell(2, 0);
    Q_EMIT g->cellClicked(2, 0);
    child<QPushButton>(z.get(), "btnLoeschen")->click();
    // Before the delete the rows are "Bitte sehr pünktlich", "Mit Assistenten", "" and "Dritter".
    // Removing row 2 moves the empty text up into its place.
    EXPECT_EQ(g->cell(0, 2), "");
    EXPECT_EQ(memo->text(), "Bitte sehr pünktlich");
    EXPECT_FALSE(called);
    child<QPushButton>(z.get(), "btnEnde")->click();
    EXPECT_TRUE(called);
    // The empty row is left out on closing, and the callback gets the same list that was written
    // to the table. Up to btnEnde the callback hasn't run.
    EXPECT_EQ(handed, (QStringList{"Bitte sehr pünktlich", "Dritter"}));
    EXPECT_EQ(AdditionalTexts(), handed);

    // The opener's list from the hand-back: nothing selected.
    w->setAdditionalTexts(handed);
    // Again the empty choice plus two texts, so the old entries have been replaced and not added
    // to.
    EXPECT_EQ(zusatz->count(), 3);
    EXPECT_EQ(zusatz->currentText(), "");

    // Deleting down to no text, and the close box writing nothing.
    z = std::make_unique<ui::TfrmSRZusatz>(nullptr);
    g = child<TStringAlignGrid>(z.get(), "G");
    child<QPushButton>(z.get(), "btnLoeschen")->click();
    child<QPushButton>(z.get(), "btnLoeschen")->click();
    // The grid doesn't shrink below the header and one row; deleting the last text just empties
    // that row.
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(0, 1), "");
    // Closing by reject drops both deletions, so the table still holds the two texts. The same
    // deletions followed by btnEnde do empty it.
    z->reject();
    EXPECT_EQ(AdditionalTexts(), handed);
    z = std::make_unique<ui::TfrmSRZusatz>(nullptr);
    child<QPushButton>(z.get(), "btnLoeschen")->click();
    child<QPushButton>(z.get(), "btnLoeschen")->click();
    child<QPushButton>(z.get(), "btnEnde")->click();
    EXPECT_TRUE(AdditionalTexts().isEmpty());
    // The empty row that stays in the grid must not be stored as a record with empty text.
    EXPECT_EQ(db::rowCount(divisionDb(), "Auftext"), 0);
}

TEST_F(AssignmentLetters, LetterFormulas)
{
    open();
    // While the recorder is in scope, print clicks end up in rec.requests, in the order of the
    // clicks.
    report::ScopedReportRecorder rec;
    c<QPushButton>("btnDruck")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    // Used up before the next print click, because a growing container may move its elements. The
    // later references in this test follow the same order.
    const report::ReportRequest& r = rec.requests[0];
    EXPECT_TRUE(r.templateFile.endsWith("/VNX_SchiriAuftrag.RPT"));
    EXPECT_EQ(r.title, "Spiel- / Schiedsrichterauftrag drucken");
    EXPECT_FALSE(r.toPrinter);
    // "Kreis " is put before the district name, so the own district "Kreis Nord" gives "Kreis
    // Kreis Nord". The team line is built from role and name pairs, surname first.
    const std::map<QString, QString> expected{
        {"AbsVornameName", "Erika Muster"}, {"AbsStrasse", "Hauptstr. 5"}, {"AbsOrt", "12345 Nordstadt"}, {"AbsTelPriv", "0123"},
        {"AbsFax", "0124"}, {"AbsVerband", "Landesverband"}, {"AbsKreis", "Kreis Kreis Nord"}, {"Zusatztext", ""},
        {"SchiriAnrede", "Herr"}, {"SchiriName", "Anton Adler"}, {"SchiriStrasse", "Ahornweg 1"}, {"SchiriOrt", "11111 Adorf"},
        {"Text1", "Sie sind als Schiedsrichter des Meisterschaftsspiels der Staffel"}, {"Staffelname", "Bezirksliga"},
        {"Staffelname1", "Bezirksliga"}, {"Text2", "Spielnr.: 11,    FC Nord  -  SV Süd"},
        {"Text3", "am  07.09.2024  um  15:00 Uhr eingeteilt."}, {"Text4", "Austragungsort:  12   Sportplatz Nord"}, {"SpielNr", "11"},
        {"Spiel", "FC Nord  -  SV Süd"}, {"Datum", "07.09.2024"}, {"Zeit", "15:00"}, {"Platz", "12   Sportplatz Nord"},
        {"Gespann", "Schiedsrichter: Adler Anton, Assistent 1: Bauer Bernd, Assistent 2: Claus Carl"},
        {"BerichtAn", "Erika Muster, Hauptstr. 5, 12345 Nordstadt"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(r.main.formula(name).toString(), value) << name.toStdString();
    EXPECT_EQ(r.main.formula("Bestaetigung"), QVariant(true));

    // Cup match, assistant role typed over, referee and only assistant 2, no confirmation.
    Global().CurrentPlanType = "P";
    // The plan type is changed before the click, so that the match is shown under the cup type and
    // the letter gets the cup wording without "der Staffel".
    clickMatch(3);
    c<QComboBox>("ComboBox1")->setCurrentText("Schiedsrichterassistent");
    c<QCheckBox>("chkBestaetigung")->setChecked(false);
    c<QPushButton>("btnDruck")->click();
    const report::ReportRequest& cup = rec.requests[1];
    EXPECT_EQ(formula(cup, "Text1"), "Sie sind als Schiedsrichterassistent des Spieles des Pokalwettbewerbs");
    // The officials are the three stored for the match and don't depend on the role typed into
    // ComboBox1. The missing assistant 1 drops out together with his label.
    EXPECT_EQ(formula(cup, "Gespann"), "Schiedsrichter: Eck Emil, Assistent 2: Maier Max");
    // The match has no time, and the sentence keeps its fixed blanks around the empty value.
    EXPECT_EQ(formula(cup, "Text3"), "am  14.09.2024  um   Uhr eingeteilt.");
    EXPECT_EQ(formula(cup, "Bestaetigung"), QVariant(false));

    // Only a referee: no team; the empty match kind leaves Text1 unset.
    clickMatch(2);
    c<QComboBox>("cmbSpielart")->setCurrentIndex(3);
    c<QPushButton>("btnDruck")->click();
    EXPECT_EQ(formula(rec.requests[2], "Gespann"), "");
    EXPECT_FALSE(isSet(rec.requests[2], "Text1"));
    // The plan type is still "P", yet the wording follows the match kind chosen in the window. The
    // role typed over earlier is gone as well, since selecting match 12 set it back to
    // "Schiedsrichter".
    c<QComboBox>("cmbSpielart")->setCurrentIndex(2);
    c<QPushButton>("btnDruck")->click();
    EXPECT_EQ(formula(rec.requests[3], "Text1"), "Sie sind als Schiedsrichter des Verbandsspiels der Staffel");

    // Blank form: the person empty, the match formulas and the recipient not set.
    c<QPushButton>("btnLeerAuftrag")->click();
    const report::ReportRequest& blank = rec.requests[4];
    for (const char* n : {"SchiriAnrede", "SchiriName", "SchiriStrasse", "SchiriOrt"}) {
        EXPECT_TRUE(isSet(blank, n)) << n;
        EXPECT_EQ(formula(blank, n), "") << n;
    }
    for (const char* n : {"Text1", "Staffelname", "Staffelname1", "Text2", "Text3", "Text4", "SpielNr", "Spiel", "Datum", "Zeit", "Platz",
                          "Gespann", "BerichtAn"})
        EXPECT_FALSE(isSet(blank, n)) << n;
    // The sender is part of the blank form too; just the match, the person and the recipient are
    // left for filling in by hand.
    EXPECT_TRUE(isSet(blank, "AbsVornameName"));
}

TEST_F(AssignmentLetters, CardAndCardBackFormulas)
{
    open();
    c<QComboBox>("ComboBox2")->setCurrentIndex(1);
    clickRole("chkA1");
    report::ScopedReportRecorder rec;
    c<QPushButton>("btnDruck")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    const report::ReportRequest& card = rec.requests[0];
    EXPECT_TRUE(card.templateFile.endsWith("/VNX_SRKarte.RPT"));
    // The card splits what the letter has in one sentence: Text1 ends with "des" and Spielart
    // follows in the genitive. The recipient also comes as single fields and not as one joined
    // line.
    const std::map<QString, QString> expected{
        {"AbsName", "Erika Muster"}, {"AbsStrasse", "Hauptstr. 5"}, {"AbsOrt", "12345 Nordstadt"}, {"ZusatzText", ""},
        {"Staffelname", "Bezirksliga"}, {"Spielart", "Meisterschaftsspiels"}, {"Datum", "07.09.2024"}, {"Zeit", "15:00"},
        {"SchiriName", "Bernd Bauer"}, {"SchiriStrasse", "Birkenweg 2"}, {"SchiriOrt", "Bdorf"}, {"Heim", "FC Nord"}, {"Ausw", "SV Süd"},
        {"Platz", "12   Sportplatz Nord"}, {"SpielNr", "11"}, {"SchiriTelPriv", ""}, {"Text1", "Sie sind als SR-Assistent des"},
        {"BerichtName", "Erika Muster"}, {"BerichtStrasse", "Hauptstr. 5"}, {"BerichtOrt", "12345 Nordstadt"}, {"BerichtTel", "0123"},
        {"BerichtFax", "0124"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(card.main.formula(name).toString(), value) << name.toStdString();
    clickRole("chkSR");
    c<QPushButton>("btnLeerAuftrag")->click();
    EXPECT_FALSE(isSet(rec.requests[1], "Text1"));
    // The blank card leaves the person's formulas out, while the blank letter sets them to empty
    // text.
    EXPECT_FALSE(isSet(rec.requests[1], "SchiriName"));
    EXPECT_FALSE(isSet(rec.requests[1], "BerichtName"));
    EXPECT_TRUE(isSet(rec.requests[1], "AbsName"));

    // Card back: with address and match data; then without address, with empty date and time.
    c<QPushButton>("btnRueckseite")->click();
    EXPECT_TRUE(c<QWidget>("pnlRueck")->isVisible());
    c<QPushButton>("btnRueckDruck")->click();
    EXPECT_FALSE(c<QWidget>("pnlRueck")->isVisible());
    const report::ReportRequest& back = rec.requests[2];
    EXPECT_TRUE(back.templateFile.endsWith("/VNX_SRRueck.RPT"));
    EXPECT_EQ(back.title, "Spielauftragskarte Rückseite");
    EXPECT_EQ(formula(back, "Kreis"), "Kreis Kreis Nord");
    EXPECT_EQ(formula(back, "SRName"), "Anton Adler");
    // 7 September 2024 is a Saturday; weekday and month are shortened German names, unlike the
    // plain 07.09.2024 on the letter and the card front.
    EXPECT_EQ(formula(back, "Dat"), "Sa., 07. Sep. 2024");
    EXPECT_EQ(formula(back, "Zeit"), "15:00 Uhr");
    EXPECT_EQ(formula(back, "Heim"), "FC Nord");
    EXPECT_EQ(formula(back, "Ort"), "12   Sportplatz Nord");
    clickMatch(4);
    c<OptionalDateEdit>("edDatum")->setDate({});
    c<QPushButton>("btnRueckseite")->click();
    // Item 1 of this group prints without the referee's address. The match data group is still at
    // its first choice, so Spielklasse remains set.
    ui::setRadioItemIndex(c<QGroupBox>("chkAnschriftSchiri"), 1);
    c<QPushButton>("btnRueckDruck")->click();
    const report::ReportRequest& back2 = rec.requests[3];
    for (const char* n : {"SRAnrede", "SRName", "SRStrasse", "SROrt", "Dat", "Zeit"})
        EXPECT_FALSE(isSet(back2, n)) << n;
    EXPECT_EQ(formula(back2, "Spielklasse"), "Bezirksliga");
    ui::setRadioItemIndex(c<QGroupBox>("chkSpieldaten"), 1);
    // The panel was hidden again by the print before, but click() also works on a hidden button as
    // long as it is enabled. The chosen items are kept meanwhile.
    c<QPushButton>("btnRueckDruck")->click();
    EXPECT_FALSE(isSet(rec.requests[4], "Heim"));
    EXPECT_TRUE(isSet(rec.requests[4], "AbsName"));
    EXPECT_EQ(CardBackDate(QDate(2025, 3, 3)), "Mo., 03. Mär. 2025");
}

TEST_F(AssignmentLetters, SerialPrintOverARange)
{
    // A range whose start lies after its end gives no rows, and is not swapped round.
    EXPECT_TRUE(SerialRows(LetterMatchRows(m_plan, Global().PlanClubs), 13, 12).empty());
    open();
    c<QPushButton>("btnSeriendruck")->click();
    EXPECT_TRUE(c<QWidget>("SerienPanel")->isVisible());
    auto* von = c<QComboBox>("cmbSerieVon");
    auto* bis = c<QComboBox>("cmbSerieBis");
    // Choosing "von" after "bis" moves "bis" along.
    bis->setCurrentIndex(0);
    von->setCurrentIndex(2);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex(), so the signal
    // is sent by hand. Before it "bis" stands at 11 and "von" at 14; afterwards both stand at 14.
    Q_EMIT von->activated(2);
    EXPECT_EQ(bis->currentIndex(), 2);

    report::ScopedReportRecorder rec;
    von->setCurrentIndex(1); // 12
    bis->setCurrentIndex(2); // 14: 13 is no match
    // The answer is laid down before the click, because the question is asked and answered inside
    // the click.
    box().answer(Answer::Ok);
    c<QPushButton>("btnSDruck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Seriendruck");
    EXPECT_TRUE(box().shown[0].text.startsWith("VORSICHT\n\nDer Ausdruck wird direkt"));
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_TRUE(rec.requests[0].toPrinter);
    EXPECT_EQ(formula(rec.requests[0], "SpielNr"), "12");
    EXPECT_EQ(formula(rec.requests[1], "SpielNr"), "14");
    EXPECT_EQ(formula(rec.requests[1], "SchiriName"), "Emil Eck");
    EXPECT_EQ(c<QLabel>("lblSpNr")->text(), "14"); // the last printed match stays shown
    EXPECT_FALSE(c<QWidget>("SerienPanel")->isVisible());

    c<QPushButton>("btnSeriendruck")->click();
    // Index 3 is 15 and index 1 is 12. Without the activated signal "bis" isn't moved along, so
    // this is how a reversed range reaches the print button, which then prints nothing even after
    // Ok.
    von->setCurrentIndex(3);
    bis->setCurrentIndex(1);
    box().answer(Answer::Ok);
    c<QPushButton>("btnSDruck")->click();
    EXPECT_EQ(rec.requests.size(), 2u);
    von->setCurrentIndex(0);
    bis->setCurrentIndex(4);
    box().answer(Answer::Cancel);
    c<QPushButton>("btnSDruck")->click();
    // The count still stands at the two requests of the first run: cancelling prints nothing but
    // closes the panel all the same.
    EXPECT_EQ(rec.requests.size(), 2u);
    EXPECT_FALSE(c<QWidget>("SerienPanel")->isVisible());
}

TEST_F(AssignmentLetters, MissingLetterTemplateIsToldOncePerMatch)
{
    // This folder holds no template, so the file check for the letter must fail.
    report::setReportFolder(programDir() + "Leer/");
    open();
    report::ScopedReportRecorder rec;
    c<QPushButton>("btnDruck")->click();
    EXPECT_TRUE(rec.requests.empty());
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Die Druckdatei \"VNX_SchiriAuftrag.RPT\" wurde nicht gefunden !");
    EXPECT_EQ(box().shown[0].title, "drucken");
    box().clear();
    box().answer(Answer::Ok);
    c<QPushButton>("btnSDruck")->click(); // all five matches
    // One question before the serial print plus one message for each of the five matches makes 6.
    // The run isn't broken off at the first missing file.
    EXPECT_EQ(box().shown.size(), 6u);
    EXPECT_TRUE(rec.requests.empty());
    c<QComboBox>("ComboBox2")->setCurrentIndex(1); // the card has no check
    c<QPushButton>("btnDruck")->click();
    EXPECT_EQ(rec.requests.size(), 1u);
    // The folder was set through a free function and not on the window, so closing the window
    // wouldn't put it back.
    report::setReportFolder(Global().ReportDir);
}

TEST_F(AssignmentLetters, NoLoadedPlanStillOpens)
{
    // Changed after SetUp has loaded the plan and before the window opens, so the window finds no
    // current plan.
    Global().CurrentPlanID = 0;
    Global().CurrentPlanName.clear();
    const int s1 = db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SchiriNr = 'S1'").toInt();
    open();
    EXPECT_EQ(c<QComboBox>("cmbSerieVon")->count(), 0);
    EXPECT_EQ(text("edSpNr"), "");
    // Row 1 is Adler with number S1. With no match selected the take must write nothing, so the
    // number of matches with S1 stays the same.
    c<TStringAlignGrid>("LstSchiri")->setCurrentCell(1, 1);
    c<QPushButton>("btnSchiriUebernehmen")->click();
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SchiriNr = 'S1'").toInt(), s1);
    report::ScopedReportRecorder rec;
    c<QPushButton>("btnLeerAuftrag")->click();
    EXPECT_EQ(rec.requests.size(), 1u);
}

// Position of the upper left corner of a word, in millimetres from the left and top edges of the
// page.
struct Word {
    QString text;
    double xMm, yMm;
};

std::vector<Word> pdfWords(const QString& file)
{
    QProcess p;
    // With -bbox the tool writes one word element per word with its box in points. If it can't be
    // started, the output is empty and the result has no words, which the caller has to check.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    p.waitForFinished();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    std::vector<Word> out;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // 72 points are one inch of 25.4 mm, so an xMin of about 70.9 becomes 25 mm. Entities such
        // as &amp; in the word text are kept as they are.
        out.push_back({m.captured(3), m.captured(1).toDouble() / 72 * 25.4, m.captured(2).toDouble() / 72 * 25.4});
    }
    return out;
}

TEST_F(AssignmentLetters, TemplatesRenderAsPdf)
{
    for (const char* t : {"VNX_SchiriAuftrag.RPT", "VNX_SRKarte.RPT", "VNX_SRRueck.RPT"})
        copyShipped(QStringLiteral("Berichte/") + t);
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // With this variable set and no recorder in scope, the reports are written as PDF into the
    // folder, named after their templates. It is removed right after the last print.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    open();
    c<QPushButton>("btnDruck")->click();
    c<QComboBox>("ComboBox2")->setCurrentIndex(1);
    c<QPushButton>("btnDruck")->click();
    c<QPushButton>("btnRueckDruck")->click();
    qunsetenv("VNX_REPORT_DIR");
    if (qEnvironmentVariableIsSet("VNX_KEEP_PDF"))
        for (const QString& f : QDir(out).entryList({"*.pdf"}))
            QFile::copy(out + "/" + f, qEnvironmentVariable("VNX_KEEP_PDF") + "/" + f);

    const QString letter = pdfText(out + "/VNX_SchiriAuftrag.pdf");
    EXPECT_TRUE(letter.contains("Sie sind als Schiedsrichter des Meisterschaftsspiels der Staffel")) << letter.toStdString();
    EXPECT_TRUE(letter.contains("Spielauftragsbestätigung"));
    EXPECT_TRUE(letter.contains("Assistent 2: Claus Carl"));
    // The address window of a window envelope: 25 mm from the left, 51 mm from the top.
    bool placed = false;
    for (const Word& wd : pdfWords(out + "/VNX_SchiriAuftrag.pdf"))
        if (wd.text == "Ahornweg") {
            placed = true;
            // The street must start between 23 and 27 mm from the left and between 51 and 91 mm
            // from the top.
            EXPECT_NEAR(wd.xMm, 25, 2);
            EXPECT_GT(wd.yMm, 51);
            EXPECT_LT(wd.yMm, 91);
        }
    EXPECT_TRUE(placed);
    const QString card = pdfText(out + "/VNX_SRKarte.pdf");
    EXPECT_TRUE(card.contains("Meisterschaftsspiels")) << card.toStdString();
    EXPECT_TRUE(card.contains("Anton Adler"));
    const QString back = pdfText(out + "/VNX_SRRueck.pdf");
    EXPECT_TRUE(back.contains("Sa., 07. Sep. 2024")) << back.toStdString();
    EXPECT_TRUE(back.contains("Kreis Kreis Nord"));
    // A6 landscape: 148 x 105 mm.
    QProcess info;
    info.start("pdfinfo", {out + "/VNX_SRKarte.pdf"});
    info.waitForFinished();
    // 148 mm are about 419.5 points and 105 mm about 297.6, so the width may be shown as 419 or
    // 420.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Page size:\\s+4(19|20)[.0-9]* x 297")));
}

// The overlays take the row the keys chose on Enter or Space; the keys alone take nothing.
TEST_F(AssignmentLetters, OverlaysTakeTheHighlightedRowOnEnterOrSpace)
{
    const struct {
        QStringList steps;
        // From row 1, two steps down reach row 3, match 14. Ctrl+End goes to row 5 and Up to row
        // 4, match 15. A click takes its row without a further key.
        int row; // of the match list, 1 = match 11
    } cases[] = {{{"Down", "Down", "Enter"}, 3}, {{"Ctrl+End", "Up", "Space"}, 4}, {{"click 2"}, 2}, {{"Down", "Enter"}, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        // Every match starts with the same referee, so the one emptied later shows beyond doubt
        // which match was taken.
        db::exec(divisionDb(), "UPDATE Spielplan SET SchiriNr = 'S9' WHERE PlanID = ?", {m_plan});
        open();
        auto* list = c<TStringAlignGrid>("GPlan");
        c<QPushButton>("btnSpielAuswahl")->click();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentRow(), 1);
        pressInView(list, k.steps);
        EXPECT_FALSE(list->isVisible());
        EXPECT_EQ(c<QLabel>("lblSpNr")->text(), list->cell(1, k.row));
        c<QPushButton>("btnSchiriLoesch")->click();
        // Column 0 of the list holds the SpielNr used in the table, column 1 the shown number. For
        // row 3 that means match 3 must have "0" and the others still "S9".
        for (int nr = 1; nr <= 5; ++nr)
            EXPECT_EQ(matchField(m_plan, nr, "SchiriNr"), nr == list->cell(0, k.row).toInt() ? "0" : "S9") << nr;
        // A new window for the next case, so that its list starts at row 1 again.
        w.reset();
    }
    open();
    auto* list = c<TStringAlignGrid>("GPlan");
    c<QPushButton>("btnSpielAuswahl")->click();
    pressInView(list, {"Down", "Down"});
    EXPECT_TRUE(list->isVisible()); // moving is not taking
    EXPECT_EQ(c<QLabel>("lblSpNr")->text(), "11");

    auto* addresses = c<TStringAlignGrid>("GAdressen");
    c<QPushButton>("btnAbsender")->click();
    // There are just two addresses, so row 2 is the last. Moving there must neither close the list
    // nor change the sender.
    pressInView(addresses, {"Down", "Down"});
    ASSERT_EQ(addresses->currentRow(), 2);
    EXPECT_TRUE(addresses->isVisible());
    pressInView(addresses, {"Enter"});
    EXPECT_FALSE(addresses->isVisible());
    EXPECT_EQ(w->sender().name, "Zora Zander");
    c<QPushButton>("btnAnschrift")->click();
    pressInView(addresses, {"Home", "Space"});
    EXPECT_EQ(c<QLabel>("LblAnName")->text(), " Albers");
}

// The text shown and saved is the highlighted row's, however it became current.
TEST_F(AssignmentLetters, AdditionalTextsFollowTheHighlightedRow)
{
    const struct {
        QStringList steps;
        int row;
    } cases[] = {{{"Down"}, 2}, {{"Ctrl+End"}, 3}, {{"Ctrl+End", "Up"}, 2}, {{"click 3", "Up", "Up"}, 1}, {{"click 2", "Down"}, 3}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        // Each case saves a changed text, so the table is reset to the same three texts first.
        db::exec(divisionDb(), "DELETE FROM Auftext");
        const QStringList texts{"Eins", "Zwei", "Drei"};
        for (const QString& t : texts)
            insertRow(divisionDb(), "Auftext", {{"Text", t}});
        ui::TfrmSRZusatz z(nullptr);
        z.show();
        auto* g = child<TStringAlignGrid>(&z, "G");
        auto* memo = child<QLineEdit>(&z, "Memo1");
        pressInView(g, k.steps, 0);
        ASSERT_EQ(g->currentRow(), k.row);
        EXPECT_EQ(memo->text(), texts[k.row - 1]);
        memo->setText("Neu");
        child<QPushButton>(&z, "btnSpeichern")->click();
        child<QPushButton>(&z, "btnEnde")->click();
        QStringList expected = texts;
        // Row 1 is the first text, so row 2 changes index 1: "Eins", "Neu", "Drei". A save into
        // any other row would break the comparison.
        expected[k.row - 1] = "Neu";
        EXPECT_EQ(AdditionalTexts(), expected);
    }
}

} // namespace
} // namespace vnx::test
