// Match invitations: the window through its controls on a seeded program folder, the three
// print requests and the two templates rendered to PDF.
#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "publishing/Invitations.h"
#include "publishing/ui/TEinladungenStart.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace vnx::test {
namespace {

using ui::TEinladungenStart;
using ui::radioItemIndex;
using ui::setRadioItemIndex;

// Gives the tests a seeded set of clubs, referees and plans and short helpers for the window's
// controls. Tests call seed() themselves, because one of them needs a folder without this data.
class InvitationsTest : public ProgramFolderTest {
protected:
    // The variable belongs to the whole process, so without this a later test would write its
    // reports into a folder of this one.
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    // A club has two addresses: the V columns hold the club contact and the P columns the postal
    // address. The first name is fixed for the contact and empty for the postal address, as is the
    // postal code, so joining names with and without a first part is covered.
    void club(const QString& no, const QString& name, const QString& vWord, const QString& vName, const QString& pName)
    {
        insertRow(masterDb(), "Vereine", {{"VNr", no}, {"VereinName", name}, {"VAnrede", vWord}, {"VVorname", "Vera"}, {"VName", vName},
                                          {"VStrasse", "Vereinsweg 1"}, {"VPLZ", "11111"}, {"VOrt", "Vereinsstadt"}, {"PAnrede", "Herr"},
                                          {"PVorname", ""}, {"PName", pName}, {"PStrasse", "Postfach 9"}, {"PPLZ", ""}, {"POrt", "Poststadt"}});
    }
    // Creates a plan with two clubs. Slot 1 is club 10 and slot 2 is club 20, but their names here
    // differ from those in the club data, so a test can tell which of the two sources a text came
    // from.
    int plan(const QString& name, const QString& season)
    {
        insertRow(divisionDb(), "PlanID", {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", "S"}, {"Vereine", 2}, {"Spieltage", 2}});
        // The row just inserted has the highest id; the club rows below and the later matches
        // refer to it.
        const int id = db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
        insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", 1}, {"StammNr", "10"}, {"Name", name + " Heimteam"}});
        insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", 2}, {"StammNr", "20"}, {"Name", name + " Gastteam"}});
        return id;
    }
    // home is a slot, 1 or 2, and 3 - home gives the other one. The match number is used as the
    // match day too, so each day has one match. An empty QVariant is stored as NULL and stands for
    // a value not yet entered.
    void match(int planId, int no, int home, const QVariant& date, const QVariant& time, const QVariant& pitch, const QVariant& referee)
    {
        insertRow(divisionDb(), "Spielplan", {{"PlanID", planId}, {"SpielNr", no}, {"Spieltag", no}, {"Verein1", home}, {"Verein2", 3 - home},
                                              {"Verein1Stamm", home == 1 ? "10" : "20"}, {"Verein2Stamm", home == 1 ? "20" : "10"},
                                              {"DatumAngesetzt", date}, {"Zeit", time}, {"PlatzNr", pitch}, {"SchiriNr", referee}});
    }
    // Own club 10 "SV Alpha"; 20 "FC \"Beta\" & <Söhne>" whose club contact is a woman; 30
    // without salutation word. Referees with and without first name; two plans of 2026/2027 in
    // which 10 and 20 met both ways; a season without plans is not in PlanID at all, so an
    // older season holds one plan without matches of the pair.
    void seed()
    {
        Global().OwnFirstName = "Otto";
        Global().OwnName = "Staffelleiter";
        Global().OwnStreet = "Amtsweg 3";
        // Left empty on purpose: the sender's town must then appear as "Kreisstadt" with no space
        // in front.
        Global().OwnPostCode = "";
        Global().OwnTown = "Kreisstadt";
        Global().OwnPhone = "0123 45";
        Global().OwnEMail = "otto@example.org";
        Global().OwnClubNo = "10";
        club("10", "SV Alpha", "Herr", "Alphamann", "Postalpha");
        // Quotation marks, an ampersand and angle brackets would break a query, a formula or a
        // rendered text that takes them in unescaped.
        club("20", "FC \"Beta\" & <Söhne>", "Frau", "Betafrau \"Bea\"", "Postbeta");
        club("30", "TuS Gamma", "", "Gammaleute", "Postgamma");
        insertRow(masterDb(), "Schiri", {{"SRNummer", "S1"}, {"SRAnrede", "Herr"}, {"SRName", "Pfeife"}, {"SRVorname", "Paul"},
                                         {"SRStrasse", "Linie 5"}, {"SRPLZ", "22222"}, {"SROrt", "Abseits"}});
        // Without a first name the list must show "Abpfiff" alone, without a comma. Sorted by name
        // she comes first, so index 0 is S2 and index 1 is S1 in the tests below.
        insertRow(masterDb(), "Schiri", {{"SRNummer", "S2"}, {"SRAnrede", "Frau"}, {"SRName", "Abpfiff"}, {"SRVorname", ""}});
        insertRow(masterDb(), "Platz", {{"PlNummer", "7"}, {"PlBezeichnung", "Sportpark Nord"}});
        kreis = plan("Kreisliga", "2026/2027");
        bezirk = plan("Bezirksliga", "2026/2027");
        alt = plan("Altliga", "2025/2026");
        match(kreis, 1, 1, "2026-09-05", "15:00", "7", QVariant());
        // The one match with both pitch and referee. The other four lack at least one of them,
        // which is the count of 4 that the opening test expects.
        match(kreis, 2, 2, "2027-03-06", "14:30", "7", "S1");
        match(bezirk, 1, 1, QVariant(), QVariant(), QVariant(), QVariant()); // no date, time or pitch
        match(bezirk, 2, 2, "2027-04-10", "11:00", QVariant(), QVariant());
        // The expression gives 2, so club 20 is at home. In the older season the pair has met in
        // this direction alone.
        match(alt, 1, 3 - 1, "2025-10-01", "18:00", "7", QVariant());
    }
    TStringAlignGrid* list(TEinladungenStart& w) { return child<TStringAlignGrid>(&w, "lstSpiele"); }
    // Starts at row 1 because row 0 holds the headings. An empty list keeps one blank row, so its
    // column is a single empty text and not an empty list.
    QStringList column(TEinladungenStart& w, int col)
    {
        QStringList out;
        for (int r = 1; r < list(w)->rowCount(); ++r)
            out << list(w)->cell(col, r);
        return out;
    }
    // Qt does not send activated on setCurrentIndex, so it is sent here to make the window react
    // as to a user's choice.
    static void choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void chooseText(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        // A missing entry stops this helper but not the test that called it, so the text is
        // printed to explain the failures that follow.
        ASSERT_GE(i, 0) << text.toStdString();
        choose(box, i);
    }
    QString text(TEinladungenStart& w, const char* name) { return child<QLineEdit>(&w, name)->text(); }
    bool enabled(TEinladungenStart& w, const char* name) { return child<QPushButton>(&w, name)->isEnabled(); }
    // The ids of the three plans, set by seed(); before that they are 0.
    int kreis = 0, bezirk = 0, alt = 0;
};

// Checks what the window shows before anything is clicked, and that opening it writes nothing to
// the matches.
TEST_F(InvitationsTest, OpeningListsAndRepairsNothing)
{
    seed();
    TEinladungenStart w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("VORNIX 4 PLUS - Einladungen"));
    EXPECT_EQ(w.property("helpContext").toInt(), 460);
    EXPECT_EQ(text(w, "edAbsVorname"), "Otto");
    EXPECT_EQ(text(w, "edAbsOrt"), "Kreisstadt");
    // The own club number 10 leads to the club's name in the club data, and the same club is
    // preselected as the home club.
    EXPECT_EQ(text(w, "edAbsVerein"), "SV Alpha");
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinHeim")->currentText(), "SV Alpha");
    EXPECT_EQ(child<QComboBox>(&w, "cmbSaison")->currentText(), "2026/2027");
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbStaffel")->currentText(), "alle Staffeln");
    // Two plans of the newest season plus the entry for all; "Altliga" belongs to the older season
    // and is missing.
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbStaffel")->count(), 3); // alle, Bezirksliga, Kreisliga
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbStaffel")->itemText(1), "Bezirksliga");
    auto* schiri = child<TVLComboBox>(&w, "cmbSchiri");
    EXPECT_TRUE(schiri->isEnabled());
    // The list is filled but nothing is chosen, as no match is marked yet whose referee could be
    // taken over.
    EXPECT_EQ(schiri->currentIndex(), -1);
    EXPECT_EQ(schiri->itemText(0), "Abpfiff");
    EXPECT_EQ(schiri->itemText(1), "Pfeife, Paul");
    // The opening repairs no match: rows stored without pitch or referee stay as they were.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE PlatzNr IS NULL OR SchiriNr IS NULL").toInt(), 4);
    // The hidden columns carry what the window needs for a match but does not show: the pitch in
    // 5, the referee's number in 6, the plan in 7 and the match number in 8. Other tests read them
    // through cell().
    for (int c = 5; c <= 8; ++c)
        EXPECT_TRUE(list(w)->isColumnHidden(c)) << c;
    // The away list and the recipient are the first club.
    EXPECT_EQ(child<TVLComboBox>(&w, "VereinCombo")->currentText(), QStringLiteral("FC \"Beta\" & <Söhne>"));
    EXPECT_EQ(text(w, "edAdrName"), QStringLiteral("Betafrau \"Bea\""));
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
}

// The list holds matches of the home club against the away club in that direction only, within the
// chosen season and plan.
TEST_F(InvitationsTest, MatchListInOneDirectionPerPlanOrAll)
{
    seed();
    TEinladungenStart w;
    // SV Alpha at home against Beta: one match in each plan of the season.
    const QStringList plans = column(w, 0);
    ASSERT_EQ(plans.size(), 2);
    EXPECT_TRUE(plans.contains("Kreisliga"));
    EXPECT_TRUE(plans.contains("Bezirksliga"));
    for (const QString& home : column(w, 3))
        EXPECT_TRUE(home.endsWith("Heimteam"));
    // The order of the two rows is not fixed here, so the row is looked up. One is added because
    // the column helper leaves out the headings.
    const int kreisRow = plans.indexOf("Kreisliga") + 1;
    EXPECT_EQ(list(w)->cell(1, kreisRow), "05.09.2026");
    EXPECT_EQ(list(w)->cell(2, kreisRow), "15:00");
    EXPECT_EQ(list(w)->cell(5, kreisRow), "Sportpark Nord");
    EXPECT_EQ(list(w)->cell(7, kreisRow), QString::number(kreis));
    // The collective letter needs more than one match and there are two. The single letter needs a
    // marked row, and listing has marked none here.
    EXPECT_TRUE(enabled(w, "btnSammel"));
    EXPECT_FALSE(enabled(w, "btnEinzel"));

    // One plan: one match, no collective print.
    chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "Kreisliga");
    EXPECT_EQ(column(w, 0), QStringList{"Kreisliga"});
    EXPECT_FALSE(enabled(w, "btnSammel"));

    // Swapping the clubs lists the other direction.
    chooseText(child<TVLComboBox>(&w, "cmbVereinHeim"), QStringLiteral("FC \"Beta\" & <Söhne>"));
    // The sender's club follows the home club, just as the recipient two lines below follows the
    // away club.
    EXPECT_EQ(text(w, "edAbsVerein"), QStringLiteral("FC \"Beta\" & <Söhne>"));
    chooseText(child<TVLComboBox>(&w, "cmbVereinAusw"), "SV Alpha");
    EXPECT_EQ(child<TVLComboBox>(&w, "VereinCombo")->currentText(), "SV Alpha");
    // With club 20 at home the plan's second match is listed. Its home name is that of slot 2, and
    // its referee S1 appears in the hidden column.
    EXPECT_EQ(column(w, 3), QStringList{"Kreisliga Gastteam"});
    EXPECT_EQ(list(w)->cell(6, 1), "S1");

    // A pair that never met and the older season: nothing listed, nothing to print.
    chooseText(child<TVLComboBox>(&w, "cmbVereinAusw"), "TuS Gamma");
    // One blank row remains when nothing matches. It must not count as a match, so both print
    // buttons stay off.
    EXPECT_EQ(column(w, 0), QStringList{QString()});
    EXPECT_FALSE(enabled(w, "btnSammel"));
    EXPECT_FALSE(enabled(w, "btnEinzel"));
    chooseText(child<QComboBox>(&w, "cmbSaison"), "2025/2026");
    // The entry for all and "Altliga", the single plan of that season.
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbStaffel")->count(), 2);
}

// Follows the recipient through its three kinds, club contact, postal address and referee, and the
// effect of each on the salutations and the print buttons.
TEST_F(InvitationsTest, MarkingRecipientsAndSalutations)
{
    seed();
    TEinladungenStart w;
    // The club contact is "Frau": person salutations with the name, the second preselected.
    auto* anrede = child<QComboBox>(&w, "cmbAnrede");
    // A recipient with a salutation word gets four rows with the name filled in. Without the word
    // there are two neutral rows, as "TuS Gamma" shows below.
    EXPECT_EQ(anrede->count(), 4);
    EXPECT_EQ(anrede->currentText(), QStringLiteral("Sehr geehrte Frau Betafrau \"Bea\""));
    // Postal address: "Herr", postcode empty.
    setRadioItemIndex(child<QGroupBox>(&w, "rgAdresse"), 1);
    EXPECT_EQ(text(w, "edAdrName"), "Postbeta");
    EXPECT_EQ(text(w, "edAdrOrt"), "Poststadt");
    // The word "Herr" changes the ending as well, from "geehrte" to "geehrter", so the row cannot
    // be built by swapping the name alone.
    EXPECT_EQ(anrede->currentText(), QStringLiteral("Sehr geehrter Herr Postbeta"));
    // A recipient without salutation word: the other rows.
    setRadioItemIndex(child<QGroupBox>(&w, "rgAdresse"), 0);
    chooseText(child<TVLComboBox>(&w, "VereinCombo"), "TuS Gamma");
    // The link works both ways: choosing the recipient also moves the away club, and with it the
    // match list.
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinAusw")->currentText(), "TuS Gamma");
    EXPECT_EQ(anrede->count(), 2);
    EXPECT_EQ(anrede->currentText(), QStringLiteral("Sehr geehrte Damen und Herren"));
    chooseText(child<TVLComboBox>(&w, "VereinCombo"), QStringLiteral("FC \"Beta\" & <Söhne>"));

    // Marking: at most one row; a second click unmarks.
    ASSERT_EQ(list(w)->rowCount(), 3);
    // Calls the handler directly, without mouse events; the next test covers real clicks and keys.
    // Rows 1 and 2 are the two matches below the headings.
    w.RowClicked(1);
    w.RowClicked(2);
    EXPECT_EQ(list(w)->markedRows(), QList<int>{2});
    EXPECT_TRUE(enabled(w, "btnEinzel"));
    w.RowClicked(2);
    EXPECT_TRUE(list(w)->markedRows().isEmpty());
    EXPECT_FALSE(enabled(w, "btnEinzel"));

    // A marked row's referee is selected; the referee kind loads the referee's address.
    chooseText(child<TVLComboBox>(&w, "cmbVereinHeim"), QStringLiteral("FC \"Beta\" & <Söhne>"));
    chooseText(child<TVLComboBox>(&w, "cmbVereinAusw"), "SV Alpha");
    chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "Kreisliga");
    w.RowClicked(1);
    auto* schiri = child<TVLComboBox>(&w, "cmbSchiri");
    // The match has S1 stored, so marking it selects that referee without touching the kind of
    // recipient; the single print is still allowed.
    EXPECT_EQ(schiri->currentText(), "Pfeife, Paul");
    EXPECT_TRUE(enabled(w, "btnEinzel"));
    // Sends the same index again, as when a user picks the entry already shown. This switches the
    // recipient to the referee.
    choose(schiri, schiri->currentIndex());
    EXPECT_EQ(radioItemIndex(child<QGroupBox>(&w, "rgAdresse")), 2);
    EXPECT_EQ(text(w, "edAdrName"), "Pfeife");
    EXPECT_EQ(text(w, "edAdrVerein"), QString());
    // With a referee as recipient the two letters to the club are off and the referee's letter is
    // on, although the row is still marked.
    EXPECT_FALSE(enabled(w, "btnEinzel"));
    EXPECT_FALSE(enabled(w, "btnSammel"));
    EXPECT_TRUE(enabled(w, "btnSchiriDruck"));
    // The referee kind without a referee empties the recipient: no print at all.
    schiri->setCurrentIndex(-1);
    // Goes to another kind first, so that choosing the referee kind is a real change and loads the
    // address again, now with no referee selected.
    setRadioItemIndex(child<QGroupBox>(&w, "rgAdresse"), 0);
    setRadioItemIndex(child<QGroupBox>(&w, "rgAdresse"), 2);
    EXPECT_EQ(text(w, "edAdrName"), QString());
    EXPECT_FALSE(enabled(w, "btnSchiriDruck"));
}

// The marked match is the current row: the keys mark the row they move to, a click marks the
// row it makes current, Space or a click on the current row toggles its mark; storing the
// referee writes the highlighted match only.
TEST_F(InvitationsTest, MarkFollowsTheCurrentRow)
{
    seed();
    TEinladungenStart w;
    // Key presses and clicks need a visible list with a layout, since the click position is taken
    // from the row's place on the screen.
    w.show();
    chooseText(child<TVLComboBox>(&w, "cmbVereinHeim"), "SV Alpha");
    chooseText(child<TVLComboBox>(&w, "cmbVereinAusw"), QStringLiteral("FC \"Beta\" & <Söhne>"));
    TStringAlignGrid* l = list(w);
    ASSERT_EQ(l->rowCount(), 3);
    EXPECT_TRUE(l->markedRows().isEmpty()); // listing marks nothing
    l->setFocus();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(l, k, m); };
    // visualItemRect gives coordinates of the viewport, so the click is sent there and not to the
    // list itself.
    const auto clickRow = [&](int row) { QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row, 0)).center()); };
    // One user action and the rows that must be marked after it; an empty list means that no row
    // is marked.
    struct Step {
        std::function<void()> act;
        QList<int> marked;
    };
    // The steps build on one another, so their order matters. Row 1 is current at the start, so
    // Down marks row 2. Space takes the mark away and sets it again. A click on row 1 marks it, a
    // second click there unmarks it, and Down then marks row 2 once more.
    const Step steps[] = {
        {[&] { key(Qt::Key_Down); }, {2}},
        {[&] { key(Qt::Key_Up); }, {1}},
        {[&] { key(Qt::Key_End, Qt::ControlModifier); }, {2}},
        {[&] { key(Qt::Key_Space); }, {}},
        {[&] { key(Qt::Key_Space); }, {2}},
        {[&] { clickRow(1); }, {1}},
        {[&] { clickRow(1); }, {}},
        {[&] { key(Qt::Key_Down); }, {2}},
    };
    for (const Step& s : steps) {
        s.act();
        // Lets pending events run before the marks are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(l->markedRows(), s.marked) << "at current row " << l->currentRow();
    }
    EXPECT_TRUE(enabled(w, "btnEinzel"));
    auto* schiri = child<TVLComboBox>(&w, "cmbSchiri");
    // Set without activated, so the referee is selected but the recipient stays the club.
    schiri->setCurrentIndex(0); // "Abpfiff", S2
    child<QPushButton>(&w, "btnSchiriSpeichern")->click();
    // Lists plan and number of every match with this referee. A second match would add a comma and
    // another pair, so the comparison also proves that exactly one row was written.
    const QString stored = "SELECT GROUP_CONCAT(PlanID || '/' || SpielNr) FROM Spielplan WHERE SchiriNr = 'S2'";
    // The last step left row 2 marked, and its hidden columns 7 and 8 name the match that should
    // have been stored.
    EXPECT_EQ(db::scalar(divisionDb(), stored).toString(), l->cell(7, 2) + "/" + l->cell(8, 2));
}

// The loaded division's first match of the day the results entry would show is listed and
// marked, so a single invitation can be printed at once.
TEST_F(InvitationsTest, OpensOnTheLoadedDivisionsFirstMatchMarked)
{
    seed();
    // played is a statement run before the window opens, with one placeholder for the plan's id.
    // The rest is the match that should then be marked.
    struct Case {
        const char* played;
        int matchNo;
        const char* home;
        const char* away;
    };
    // The first statement changes nothing but still takes the id, so both cases can be run alike;
    // without results the window opens on day 1. The second gives day 2 a result, which moves the
    // opening to day 2, where the clubs are the other way round.
    for (const Case& c : {Case{"SELECT 1 WHERE ? > 0", 1, "SV Alpha", "FC \"Beta\" & <Söhne>"},
                          Case{"UPDATE Spielplan SET ToreV1 = 2, ToreV2 = 1 WHERE PlanID = ? AND Spieltag = 2", 2, "FC \"Beta\" & <Söhne>", "SV Alpha"}}) {
        SCOPED_TRACE(c.played);
        db::exec(divisionDb(), c.played, {bezirk});
        // These three values stand for a division loaded in the main program; the window takes its
        // season, plan and match from them.
        Global().CurrentPlanID = bezirk;
        Global().CurrentSeason = "2026/2027";
        Global().CurrentMatchdayCount = 2;
        TEinladungenStart w;
        EXPECT_EQ(child<TVLComboBox>(&w, "cmbStaffel")->currentText(), "Bezirksliga");
        EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinHeim")->currentText(), c.home);
        EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinAusw")->currentText(), c.away);
        EXPECT_EQ(child<TVLComboBox>(&w, "VereinCombo")->currentText(), c.away); // the recipient
        // ASSERT is needed because the next line takes the first marked row and there must be one.
        ASSERT_EQ(list(w)->markedRows().size(), 1);
        const int row = list(w)->markedRows().front();
        EXPECT_EQ(list(w)->cell(7, row).toInt(), bezirk);
        EXPECT_EQ(list(w)->cell(8, row).toInt(), c.matchNo);
        EXPECT_TRUE(enabled(w, "btnEinzel"));
        // The match was stored without a referee, so marking it selects nobody and there is
        // nothing to store.
        EXPECT_FALSE(enabled(w, "btnSchiriSpeichern")); // no referee chosen yet
        EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
    }
}

// Without a loaded division the away club is never the home club itself.
TEST_F(InvitationsTest, NoClubIsPairedAgainstItself)
{
    seed();
    Global().CurrentPlanID = 0;
    // The away list normally starts on its first club. Here that is the home club itself, so the
    // window has to move on to "SV Alpha".
    Global().OwnClubNo = "20"; // the first club of the list
    TEinladungenStart w;
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinHeim")->currentText(), QStringLiteral("FC \"Beta\" & <Söhne>"));
    EXPECT_EQ(child<TVLComboBox>(&w, "cmbVereinAusw")->currentText(), QStringLiteral("SV Alpha"));
    // In both plans match 2 is the one with club 20 at home. That shows that the list was built
    // for the clubs displayed.
    EXPECT_EQ(column(w, 8), (QStringList{"2", "2"})); // Kreisliga and Bezirksliga, Beta at home
}

// Covers the two places where the window changes stored data or takes in data changed by another
// dialog.
TEST_F(InvitationsTest, StoringTheRefereeAndTheSalutationEditor)
{
    seed();
    TEinladungenStart w;
    chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "Bezirksliga");
    // The headings and one match, so row 1 is match 1 of "Bezirksliga".
    ASSERT_EQ(list(w)->rowCount(), 2);
    w.RowClicked(1);
    auto* schiri = child<TVLComboBox>(&w, "cmbSchiri");
    schiri->setCurrentIndex(0); // "Abpfiff", S2
    child<QPushButton>(&w, "btnSchiriSpeichern")->click();
    // Match numbers start again in each plan, so storing by number alone would hit more than one
    // row. The count makes sure that it did not.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT COUNT(*) FROM Spielplan WHERE SchiriNr = 'S2'").toInt(), 1);
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT SchiriNr FROM Spielplan WHERE PlanID = ? AND SpielNr = 1", {bezirk}).toString(), "S2");
    // The list row is updated along with the database; otherwise marking the row again would bring
    // back the old referee.
    EXPECT_EQ(list(w)->cell(6, 1), "S2");

    QStringList opened;
    // Stands in for the salutation editor: it adds one row for persons, as a user might, and
    // closes at once.
    ui::setModalRunner([&](QDialog* d) {
        opened << d->metaObject()->className();
        insertRow(masterDb(), "Anrede", {{"Text", "Liebe"}, {"Person", 1}});
        return 0;
    });
    child<QPushButton>(&w, "btnAnreden")->click();
    EXPECT_EQ(opened, QStringList{"vnx::ui::TAnredeStamm"});
    // Four entries before and five now, so the window read the salutations again once the dialog
    // had closed.
    EXPECT_EQ(child<QComboBox>(&w, "cmbAnrede")->count(), 5);
}

// Runs without seed(). The window must open with a single message, leave its lists and print
// buttons off and still accept calls.
TEST_F(InvitationsTest, NoClubsNoRefereesNoPlans)
{
    db::exec(masterDb(), "DELETE FROM Vereine"); // also the row "keine Zuordnung"
    TEinladungenStart w;
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Keine Vereine in den Stammdaten gefunden !"));
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Einladungen"));
    EXPECT_FALSE(child<TVLComboBox>(&w, "VereinCombo")->isEnabled());
    EXPECT_FALSE(child<TVLComboBox>(&w, "cmbSchiri")->isEnabled());
    for (const char* b : {"btnSammel", "btnEinzel", "btnSchiriDruck"})
        EXPECT_FALSE(enabled(w, b)) << b;
    // Neither call has a result to check. They have to return without failing although there is no
    // match and no referee.
    w.RowClicked(1);
    child<QPushButton>(&w, "btnSchiriSpeichern")->click();
}

// The parts are date, time and place, and an empty one is left out together with its comma. "Uhr"
// belongs to the time, so it disappears with it, and with nothing given the text is empty.
TEST_F(InvitationsTest, TerminAndNames)
{
    EXPECT_EQ(InvitationTermin(QDate(2024, 3, 5), "15:00", "Sportpark"), QStringLiteral("Dienstag, 5. März 2024, 15:00 Uhr, Sportpark"));
    EXPECT_EQ(InvitationTermin(QDate(2024, 3, 5), "", ""), QStringLiteral("Dienstag, 5. März 2024"));
    EXPECT_EQ(InvitationTermin(QDate(), "15:00", "Sportpark"), QStringLiteral("15:00 Uhr, Sportpark"));
    EXPECT_EQ(InvitationTermin(QDate(), "", "Sportpark"), QStringLiteral("Sportpark"));
    EXPECT_EQ(InvitationTermin(QDate(), "", ""), QString());
    EXPECT_EQ(JoinedName("", "Kreisstadt"), "Kreisstadt");
    EXPECT_EQ(JoinedName("12345", "Kreisstadt"), "12345 Kreisstadt");
}

// First checks the values handed to the report, then the text of the finished PDF files. The first
// half needs no templates, as the requests are only recorded.
TEST_F(InvitationsTest, ThreeRequestsRecordedAndRendered)
{
    seed();
    TEinladungenStart w;
    {
        // While this object exists, print requests are collected here and not rendered. The block
        // ends its life, so the prints after it produce real files.
        report::ScopedReportRecorder rec;
        child<QPushButton>(&w, "btnSammel")->click();
        ASSERT_EQ(rec.requests.size(), 1u);
        const report::ReportRequest& r = rec.requests[0];
        EXPECT_TRUE(r.templateFile.endsWith("VNX_Einladung.RPT"));
        EXPECT_EQ(r.title, QStringLiteral("Einladung drucken"));
        ASSERT_EQ(r.main.tables.size(), 5u);
        // The last of the five tables comes from the master data folder.
        EXPECT_EQ(r.main.tables[4].folder, Global().MasterDataDir);
        EXPECT_EQ(r.main.formula("Staffel"), QVariant(0));
        // The template compares this value with a numeric plan id, so the type matters as well as
        // the value; 0 stands for all plans.
        EXPECT_EQ(r.main.formula("Staffel").typeId(), QMetaType::Int);
        EXPECT_EQ(r.main.formula("Heim"), QVariant("10"));
        EXPECT_EQ(r.main.formula("Ausw"), QVariant("20"));
        EXPECT_EQ(r.main.formula("Saison"), QVariant("2026/2027"));
        EXPECT_EQ(r.main.formula("AbsName"), QVariant("Otto Staffelleiter"));
        EXPECT_EQ(r.main.formula("AbsOrt"), QVariant("Kreisstadt"));
        EXPECT_EQ(r.main.formula("AdrName"), QVariant(QStringLiteral("Vera Betafrau \"Bea\"")));
        EXPECT_EQ(r.main.formula("AdrAnrede"), QVariant("Frau"));
        // The comma and space are added for the letter; the entry in the list has neither.
        EXPECT_EQ(r.main.formula("Anrede"), QVariant(QStringLiteral("Sehr geehrte Frau Betafrau \"Bea\", ")));
        EXPECT_EQ(r.main.formula("AdrVerein"), QVariant(QStringLiteral("FC \"Beta\" & <Söhne>")));

        chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "Bezirksliga");
        w.RowClicked(1);
        child<QPushButton>(&w, "btnEinzel")->click();
        ASSERT_EQ(rec.requests.size(), 2u);
        const report::ReportRequest& s = rec.requests[1];
        EXPECT_TRUE(s.templateFile.endsWith("VNX_Einladung1.RPT"));
        // The single letter reads no table. Everything it prints is passed in formulas, so
        // "Staffel" is the name of the plan here and not a number.
        EXPECT_TRUE(s.main.tables.empty());
        EXPECT_EQ(s.main.formula("Staffel"), QVariant("Bezirksliga"));
        EXPECT_EQ(s.main.formula("Kenn"), QVariant(1));
        EXPECT_EQ(s.main.formula("Spiel"), QVariant("Bezirksliga Heimteam - Bezirksliga Gastteam"));
        // Without date, time and pitch the text is empty but still passed on, as an empty string
        // and not as a missing value.
        EXPECT_EQ(s.main.formula("Termin"), QVariant(QString())); // no date, time or pitch
    }

    // Rendered: the collective letter with both matches, the single and the referee's letter.
    const QString out = programDir() + "Ausgabe";
    QDir().mkpath(out);
    // From here on the reports go to this folder as PDF files named after their template. TearDown
    // removes the variable again.
    qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
    // The templates are copied into the program folder of the test; the recorded requests above
    // did not need them.
    copyShipped("Berichte/VNX_Einladung.RPT");
    copyShipped("Berichte/VNX_Einladung1.RPT");
    chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "alle Staffeln");
    child<QPushButton>(&w, "btnSammel")->click();
    const QString collective = pdfText(out + "/VNX_Einladung.pdf");
    for (const QString& s : {QStringLiteral("Otto Staffelleiter"), QStringLiteral("Kreisstadt"), QStringLiteral("Vera Betafrau \"Bea\""),
                             QStringLiteral("FC \"Beta\" & <Söhne>"), QStringLiteral("Sehr geehrte Frau Betafrau \"Bea\","),
                             QStringLiteral("Kreisliga Heimteam - Kreisliga Gastteam"), QStringLiteral("Samstag, 5. September 2026"),
                             QStringLiteral("Sportpark Nord"), QStringLiteral("Bezirksliga Heimteam - Bezirksliga Gastteam")})
        EXPECT_TRUE(collective.contains(s)) << s.toStdString() << "\n" << collective.toStdString();
    // The return match belongs to the same plan and season, so its absence shows that the report
    // itself also keeps to the direction.
    EXPECT_FALSE(collective.contains(QStringLiteral("Gastteam - Kreisliga Heimteam")));

    chooseText(child<TVLComboBox>(&w, "cmbStaffel"), "Kreisliga");
    w.RowClicked(1);
    child<QPushButton>(&w, "btnEinzel")->click();
    QString single = pdfText(out + "/VNX_Einladung1.pdf");
    for (const QString& s : {QStringLiteral("Samstag, 5. September 2026, 15:00 Uhr, Sportpark Nord"), QStringLiteral("Kreisliga Heimteam - Kreisliga Gastteam"),
                             QStringLiteral("Sehr geehrte Frau Betafrau \"Bea\",")})
        EXPECT_TRUE(single.contains(s)) << s.toStdString() << "\n" << single.toStdString();

    auto* schiri = child<TVLComboBox>(&w, "cmbSchiri");
    // Index 1 is "Pfeife, Paul". The signal after it switches the recipient to the referee, which
    // turns on the button for his letter.
    schiri->setCurrentIndex(1);
    emit schiri->activated(1);
    child<QPushButton>(&w, "btnSchiriDruck")->click();
    // The referee's letter uses the same template and thus the same file name as the single one,
    // so the file has to be read again after printing.
    single = pdfText(out + "/VNX_Einladung1.pdf");
    for (const QString& s : {QStringLiteral("Schiedsrichter"), QStringLiteral("Paul Pfeife"), QStringLiteral("22222 Abseits"), QStringLiteral("Sehr geehrter Herr Pfeife,")})
        EXPECT_TRUE(single.contains(s)) << s.toStdString() << "\n" << single.toStdString();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("; ").toStdString();
}

} // namespace
} // namespace vnx::test
