// The appointment window driven through its controls by name on the referee fixture.
#include "referees/RefereeSeed.h"

#include "common/Controls.h"
#include "common/RowKeys.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/Appointments.h"
#include "referees/ui/TSRAnsetzung.h"
#include "referees/ui/TSRTermin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <functional>

namespace vnx::test {
namespace {

using namespace referees;

class AppointmentWindow : public RefereeTest {
protected:
    void SetUp() override
    {
        RefereeTest::SetUp();
        // The callback gets each dialog in place of a blocking modal loop and returns the result
        // code the window will see. It counts the dialog before m_dating runs, so m_opened also
        // includes dialogs that a test handles itself. Without a handler the dialog counts as
        // rejected.
        ui::setModalRunner([this](QDialog* d) {
            ++m_opened;
            if (m_dating)
                return m_dating(d);
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        // The window goes first, while the modal callback and the base fixture still exist for
        // whatever it does on destruction. The callback captures this, so it has to be replaced by
        // an empty one before the fixture object is gone.
        w.reset();
        ui::setModalRunner({});
        RefereeTest::TearDown();
    }
    void open()
    {
        // The new window is constructed before the assignment destroys an old one. Tests that open
        // several in a loop therefore reset w at the end of each turn, so that two windows do not
        // exist side by side on the same databases.
        w = std::make_unique<ui::TSRAnsetzung>();
        w->show();
    }
    template <class T = QWidget>
    T* c(const char* name)
    {
        // Needs open() first, because w is null until then and again after w.reset(). Pointers got
        // here die with the window, so a loop that reopens it must look its controls up again.
        return child<T>(w.get(), name);
    }
    TStringAlignGrid* G() { return c<TStringAlignGrid>("G"); }
    TStringAlignGrid* GS() { return c<TStringAlignGrid>("GS"); }
    // Finds the grid row of a referee number, counting from 1 because row 0 is the header; -1
    // means not listed. A rebuilt list can move a referee to another row, so look the row up again
    // after anything that rebuilds it.
    int candidateRow(const QString& nr)
    {
        for (int r = 1; r < GS()->rowCount(); ++r)
            if (GS()->cell(CNr, r) == nr)
                return r;
        return -1;
    }
    QStringList candidates()
    {
        QStringList out;
        // A list without candidates still has a row 1 with an empty number cell, as NoPlanAtAll
        // shows, so blank rows are skipped. The result keeps the grid's order, which the
        // comparisons in the tests rely on.
        for (int r = 1; r < GS()->rowCount(); ++r)
            if (!GS()->cell(CNr, r).isEmpty())
                out << GS()->cell(CNr, r);
        return out;
    }
    void takeCandidate(const QString& nr)
    {
        const int r = candidateRow(nr);
        // ASSERT_GT returns from this helper alone: on a failure nothing is marked, but the
        // calling test runs on with the mark where it was. The number is added to the message to
        // tell which call failed.
        ASSERT_GT(r, 0) << nr.toStdString();
        w->markCandidate(r);
    }

    // Picks a match day by its zero-based index, so chooseDay(2) is the third day.
    void chooseDay(int index)
    {
        auto* day = c<QComboBox>("cmbSpieltag");
        day->setCurrentIndex(index);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex().
        // The tests emit it by hand after each programmatic choice, otherwise a handler connected
        // to it would not run.
        Q_EMIT day->activated(index);
    }
    // Steps are key names such as "Down" or "Ctrl+End", or "click 3" for a click on row 3, and are
    // carried out in order. The overload below wraps a single step into such a list.
    static void press(QTableWidget* g, const QStringList& steps) { pressInView(g, steps); }
    static void press(QTableWidget* g, const char* step) { pressInView(g, {QString::fromLatin1(step)}); }

    std::unique_ptr<ui::TSRAnsetzung> w;
    // When set, it stands in for the user inside a dialog: it gets the open dialog, may operate
    // its controls, and returns the result code. Despite its name it receives whatever dialog the
    // window opens, so handlers check or assume the type themselves.
    std::function<int(QDialog*)> m_dating;
    int m_opened = 0;
};

// Pins the state right after opening, which later tests build on: newest season, first plan, first
// match day, match row 1 marked, both level bounds at index 3 and three candidates.
TEST_F(AppointmentWindow, OpensOnTheNewestSeasonsFirstPlan)
{
    open();
    EXPECT_EQ(c<QComboBox>("cmbSpielzeit")->currentText(), "2024/2025");
    EXPECT_EQ(c<QComboBox>("cmbSpielzeit")->count(), 2);
    auto* plans = c<TVLComboBox>("cmbStaffel");
    EXPECT_EQ(plans->count(), 2);
    EXPECT_EQ(plans->currentText(), "Kreisliga A");
    EXPECT_EQ(plans->itemText(1), "Kreispokal");
    EXPECT_EQ(c<QComboBox>("cmbSpieltag")->count(), 3);
    EXPECT_EQ(c<QComboBox>("cmbSpieltag")->currentText(), "1");
    EXPECT_EQ(w->markedMatch(), 1);
    EXPECT_EQ(G()->cell(MHeim, 1), "FC Nord");
    // Hidden columns are still filled. Other tests read the match number and the full German date
    // from these two cells to tie a grid row to its database record.
    EXPECT_TRUE(G()->isColumnHidden(MSpielNr));
    EXPECT_TRUE(G()->isColumnHidden(MDatumDE));
    EXPECT_FALSE(G()->isColumnHidden(MA2Name));
    // The division's level and category set the candidate filters.
    EXPECT_EQ(c<QComboBox>("cmbStufeAuswahl")->currentIndex(), 3);
    EXPECT_EQ(c<QComboBox>("cmbStufeAuswahlBis")->currentIndex(), 3);
    EXPECT_EQ(c<QComboBox>("cmbStaffelStufe")->currentIndex(), 3);
    EXPECT_TRUE(c<QCheckBox>("chkSenioren")->isChecked());
    EXPECT_EQ(candidates(), (QStringList{"S1", "S13", "S17"}));
    EXPECT_EQ(c<QLabel>("lblAnzahlSchiri")->text(), "3 Schiedsrichter in der Auswahl");
    auto* info = c<QLabel>("lblInfo");
    EXPECT_FALSE(info->isHidden());
    EXPECT_TRUE(info->text().startsWith("In den Stammdaten wurden 1 Schiedsrichter OHNE Vereinszuordnung"));
    // The opening repairs nothing: what another window stored stays as it was. The pitch "0"
    // that the overview print joins unset pitches with is there.
    EXPECT_EQ(matchField(m_a, 4, "PlatzNr"), "");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Platz WHERE PlNummer = '0'").toInt(), 1);
    EXPECT_EQ(c<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "TabAnsetzung");
    EXPECT_EQ(c<QComboBox>("cmbTage")->currentText(), "28");
    EXPECT_TRUE(c<QCheckBox>("chkStaffelTageUeberwachen")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chkTageUeberwachen")->isChecked());
    EXPECT_FALSE(c<QToolButton>("btnSchulung")->isEnabled()); // no training window yet
    EXPECT_TRUE(c<QToolButton>("btnAusfall")->isEnabled());
    EXPECT_EQ(w->property("helpContext").toInt(), 381);
    // Opening must not ask or report anything; the notice about referees without a club goes into
    // lblInfo, not into a message box.
    EXPECT_EQ(m_opened, 0);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
}

// A long club name is shown whole: its column grows, and the grid scrolls sideways if it must.
TEST_F(AppointmentWindow, ClubNamesAreShownWhole)
{
    const QString name = "SpVgg Grün-Weiß Oberlindenbach-Unterhausen 1921";
    db::exec(divisionDb(), "UPDATE StVereine SET Name = ? WHERE PlanID = ? AND StaffNr = 3", {name, m_a});
    open();
    ASSERT_EQ(G()->cell(MHeim, 2), name);
    // The width is compared with the text measured in the grid's own font, so the check holds for
    // whatever font the platform supplies.
    EXPECT_GE(G()->columnWidth(MHeim), G()->fontMetrics().horizontalAdvance(name));
}

TEST_F(AppointmentWindow, FiltersRebuildTheList)
{
    open();
    // "Stufe von" above "bis" raises "bis".
    auto* from = c<QComboBox>("cmbStufeAuswahl");
    auto* to = c<QComboBox>("cmbStufeAuswahlBis");
    // Index 0 lifts the level restriction. Both bounds start at 3 from the division's level, so
    // both are set to 0 before the full list of five is expected.
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    to->setCurrentIndex(0);
    Q_EMIT to->activated(0);
    EXPECT_EQ(candidates(), (QStringList{"S1", "S2", "S3", "S13", "S17"}));
    // The upper bound stands at 0 here, so choosing 4 as the lower one pulls it up to 4 as well.
    // The range is then 4 to 4, which leaves S3 alone.
    from->setCurrentIndex(4);
    Q_EMIT from->activated(4);
    EXPECT_EQ(to->currentIndex(), 4);
    EXPECT_EQ(candidates(), (QStringList{"S3"}));
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    to->setCurrentIndex(0);
    Q_EMIT to->activated(0);
    // Ticking this box brings in the absent S12, and the next one S'15%, whom the filter on the
    // category had left out. That number contains a quote and a percent sign, both of which have a
    // meaning in SQL text and patterns.
    c<QCheckBox>("chkAusfall")->click();
    EXPECT_TRUE(candidates().contains("S12"));
    c<QCheckBox>("chkArt")->click();
    EXPECT_TRUE(candidates().contains("S'15%"));
    auto* district = c<TVLComboBox>("cmbKreisAuswahl");
    EXPECT_EQ(district->itemText(0), "alle Kreise");
    // The district is looked up by its text, not by a fixed index, since entry 0 is the added
    // "alle Kreise". S1 and S3 drop out of the list, the other five stay.
    district->setCurrentIndex(district->findText("Kreis Süd"));
    Q_EMIT district->activated(district->currentIndex());
    EXPECT_EQ(candidates(), (QStringList{"S2", "S12", "S13", "S'15%", "S17"}));
    // The colours are the grid's cell colours.
    EXPECT_EQ(GS()->cellColor(CSa, candidateRow("S2")), colours::yellow());
    EXPECT_EQ(GS()->cellColor(CSo, candidateRow("S17")), colours::red());
    EXPECT_EQ(GS()->cellColor(CSen, candidateRow("S'15%")), colours::red());
    EXPECT_EQ(GS()->cellColor(CSen, candidateRow("S2")), colours::skyBlue());
    // The light yellow number cell shows the marked row. After a rebuild that is row 1 here, and
    // row 2 stays white.
    EXPECT_EQ(GS()->cellColor(CNr, 1), colours::lightYellow());
    EXPECT_EQ(GS()->cellColor(CNr, 2), colours::white());
    EXPECT_EQ(GS()->cellFontColor(CName, candidateRow("S2")), colours::blue());
    EXPECT_EQ(GS()->cellFontColor(CName, candidateRow("S12")), colours::black());
    // The level chosen for the division moves both bounds.
    auto* level = c<TVLComboBox>("cmbStaffelStufe");
    // Choosing a level for the division changes both filter bounds at once, here to 2 and 2, which
    // leaves S2. The plan itself keeps its old level until btnStufeSpeichern is pressed.
    level->setCurrentIndex(2);
    Q_EMIT level->activated(2);
    EXPECT_EQ(from->currentIndex(), 2);
    EXPECT_EQ(to->currentIndex(), 2);
    EXPECT_EQ(candidates(), (QStringList{"S2"}));
    c<QToolButton>("btnStufeSpeichern")->click();
    EXPECT_EQ(ReadPlanInfo(m_a).level, 2);
}

TEST_F(AppointmentWindow, FlagCellsToggleAndStoreOneFlag)
{
    open();
    // Reads the stored column afresh at each call, so the checks see what the click wrote to the
    // database and not what the grid displays. The field name goes in as a quoted identifier,
    // because a column name cannot be bound as a parameter.
    const auto flag = [&](const char* field) {
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM Schiri WHERE SRNummer = 'S13'").arg(field)).toInt();
    };
    const int row = candidateRow("S13");
    // The row must not be the first one: row 1 carries the mark after opening, and the test wants
    // to see the mark move from there to the clicked row.
    ASSERT_GT(row, 1);
    ASSERT_EQ(GS()->cellColor(CSa, row), colours::yellow()); // the match's Saturday
    // Mind the argument order: the Qt signal passes row, then column, while cell(), cellColor()
    // and cellHint() of this grid take the column first.
    Q_EMIT GS()->cellClicked(row, CSa);
    EXPECT_EQ(flag("Samstag"), 0);
    EXPECT_EQ(GS()->cellColor(CSa, row), colours::red());
    EXPECT_EQ(candidateRow("S13"), row); // not rebuilt: still listed
    EXPECT_EQ(w->markedCandidate(), row);
    EXPECT_EQ(GS()->cellColor(CNr, row), colours::lightYellow());
    EXPECT_EQ(GS()->cellColor(CNr, 1), colours::white());
    Q_EMIT GS()->cellClicked(row, CSa);
    EXPECT_EQ(flag("Samstag"), 1);
    // Switching the flag back on gives white, not the yellow it had at first. Toggling recolours
    // the one cell by its flag alone; the yellow for the match's weekday was there from the list
    // being built.
    EXPECT_EQ(GS()->cellColor(CSa, row), colours::white());
    Q_EMIT GS()->cellClicked(row, CJun); // a category
    EXPECT_EQ(flag("Junioren"), 0);
    // The name column holds no flag. Junioren was switched off just before, so a value still at 0
    // shows that this click toggled nothing.
    Q_EMIT GS()->cellClicked(row, CName); // no flag
    EXPECT_EQ(flag("Junioren"), 0);
    // The rebuild marks row 1 without toggling anything.
    w->SchiriAuswahlLaden();
    EXPECT_EQ(flag("Samstag"), 1);
    EXPECT_EQ(GS()->cellColor(CNr, 1), colours::lightYellow());
}

TEST_F(AppointmentWindow, TakingARefereeWithTwoFixedAssistants)
{
    open();
    // Every level, so that S1 is listed with his team S2 and S3.
    auto* from = c<QComboBox>("cmbStufeAuswahl");
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    // Declining the referee changes nothing.
    takeCandidate("S1");
    // One answer is queued because the first No, given for the referee himself, ends the whole
    // command: his two fixed assistants are not asked about, nothing is stored and the mark stays
    // on match 1.
    box().answer(Answer::No);
    c<QPushButton>("btnSchiriUebernehmen")->click();
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(matchField(m_a, 1, "SchiriNr"), "0");
    EXPECT_EQ(w->markedMatch(), 1);
    box().clear();

    takeCandidate("S1");
    box().answer(Answer::Yes); // S1: same day (the cup match)
    box().answer(Answer::Yes); // S2: same day (assistant in match 2)
    // Each question covers one person, so a No here drops S3 alone. S1 and S2 are stored, and the
    // second assistant's place keeps S13, who was there before.
    box().answer(Answer::No);  // S3: recent use at FC Nord
    c<QPushButton>("btnSchiriUebernehmen")->click();
    ASSERT_EQ(box().shown.size(), 3u);
    EXPECT_TRUE(box().shown[0].text.startsWith("Der Schiedsrichter Adler, Anton wurde an diesem Datum"));
    EXPECT_TRUE(box().shown[1].text.startsWith("Der Assistent Bauer, Bernd wurde an diesem Datum"));
    EXPECT_TRUE(box().shown[2].text.startsWith("Der Assistent Claus, Carl wurde im angegebenen Zeitraum (28 Tage)"));
    for (const auto& s : box().shown) {
        EXPECT_EQ(s.defaultAnswer, Answer::No);
        EXPECT_EQ(s.title, "Schiedsrichtereinsätze");
    }
    EXPECT_EQ(matchField(m_a, 1, "SchiriNr"), "S1");
    EXPECT_EQ(matchField(m_a, 1, "Linie1"), "S2");
    EXPECT_EQ(matchField(m_a, 1, "Linie2"), "S13"); // the declined assistant keeps the earlier one
    EXPECT_EQ(G()->cell(MSRName, 1), "Adler, Anton");
    EXPECT_EQ(G()->cell(MA1Name, 1), "Bauer, Bernd");
    EXPECT_EQ(G()->cellHint(MA1Name, 1), "S2 - Bauer, Bernd");
    // On to the first match without a referee; the list is rebuilt for it.
    EXPECT_EQ(w->markedMatch(), 2);
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "");

    // The last match taken while every match has a referee: back to row 1.
    box().clear();
    // S10 raises no question and brings no assistant along, so S2 stays in the first assistant's
    // place. With that no match lacks a referee, and the mark returns to row 1, whose referee S1
    // is then marked among the candidates.
    takeCandidate("S10");
    c<QPushButton>("btnSchiriUebernehmen")->click();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "S10");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S2");
    EXPECT_EQ(w->markedMatch(), 1);
    // GClick marks the match's referee in the rebuilt list.
    EXPECT_EQ(w->markedCandidate(), candidateRow("S1"));
    EXPECT_EQ(GS()->cellColor(CNr, candidateRow("S1")), colours::lightYellow());
}

// The three roles of a match are set and cleared independently: each step checks the role it
// changed and at least one other that must have kept its value.
TEST_F(AppointmentWindow, AssistantsAndRemovals)
{
    open();
    // markMatch() moves the mark, and GClick() then does what follows a click on a match, such as
    // rebuilding the candidates. Tests that choose a match by calls need both, in this order.
    w->markMatch(2);
    w->GClick();
    takeCandidate("S10");
    c<QPushButton>("btnAssi2Uebernehmen")->click();
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "S10");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S2");
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), ""); // as the seed stored it
    // Taking an assistant leaves the mark where it is, unlike taking a referee, so both assistants
    // can be filled in one after the other.
    EXPECT_EQ(w->markedMatch(), 2);
    EXPECT_EQ(G()->cell(MA2Name, 2), "Jung, Jan");
    c<QPushButton>("btnAssi1Loeschen")->click();
    // Removing someone stores "0", not an empty string. Both spellings of an unset role occur in
    // the table, and the grid shows either as an empty name.
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "0");
    EXPECT_EQ(G()->cell(MA1Name, 2), "");
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "S10");
    takeCandidate("S4");
    c<QPushButton>("btnAssi1Uebernehmen")->click();
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S4");
    c<QPushButton>("btnSchiriLoeschen")->click();
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "0");
    c<QPushButton>("btnAssi2Loeschen")->click();
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "0");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S4");
}

TEST_F(AppointmentWindow, RecentDaysAndTheirScope)
{
    open();
    auto* days = c<QComboBox>("cmbTage");
    // The entries start at one day, so index 9 means 10 days. The choice applies to the running
    // program at once through Global(), while the Ini table keeps 28 until btnTageSpeichern is
    // pressed.
    days->setCurrentIndex(9);
    Q_EMIT days->activated(9);
    EXPECT_EQ(Global().RefereeRecentDays, 10);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SRTageTest FROM Ini").toInt(), 28);
    c<QToolButton>("btnTageSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SRTageTest FROM Ini").toInt(), 10);
    auto* plan = c<QCheckBox>("chkStaffelTageUeberwachen");
    auto* all = c<QCheckBox>("chkTageUeberwachen");
    // The two boxes exclude each other. The window opens with the plan-wide check on and this one
    // off, so a click on either switches it on and must switch the other off.
    all->click();
    EXPECT_FALSE(plan->isChecked());
    plan->click();
    EXPECT_FALSE(all->isChecked());
}

TEST_F(AppointmentWindow, AppointmentsPanel)
{
    // Stored before opening, so the window reads it. S1 then has two appointments on 07.09.2024,
    // the cup match and this one as second assistant, which become the two rows expected in the
    // list.
    StoreRole(m_a, 2, Role::Assistant2, "S1");
    open();
    auto* from = c<QComboBox>("cmbStufeAuswahl");
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    takeCandidate("S1");
    c<QToolButton>("btnSchiriInfo")->click();
    auto* panel = c<QFrame>("pnlSchiriInfo");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(c<QLabel>("lblEinsatzSpielzeit")->text(), "Einsätze in der Spielzeit 2024/2025");
    EXPECT_EQ(c<QLabel>("lblSRNrEinsatz")->text(), "   S1");
    EXPECT_EQ(c<TVLComboBox>("cmbSchiriEinsatz")->currentText(), "Adler Anton");
    // Index 1 is the preset order, newest first; index 0 below turns it round. Both entries have
    // the same date, so the first row's date stays the same either way.
    EXPECT_EQ(ui::radioItemIndex(c<QGroupBox>("chkEinsatzSort")), 1);
    // While the panel is open, the district filter and the dating command are locked. Closing the
    // panel frees the dating command alone.
    EXPECT_FALSE(c<QComboBox>("cmbKreisAuswahl")->isEnabled());
    EXPECT_FALSE(c<QToolButton>("btnTermin")->isEnabled());
    auto* gi = c<TStringAlignGrid>("GI");
    EXPECT_EQ(gi->cell(1, 1), "07.09.2024");
    EXPECT_EQ(gi->cell(1, 2), "07.09.2024");
    EXPECT_EQ(gi->cellColor(1, 1), colours::yellow());
    EXPECT_EQ(gi->cellColor(1, 2), colours::yellow());
    // Oldest first: the old season is not listed, so the same two rows.
    ui::setRadioItemIndex(c<QGroupBox>("chkEinsatzSort"), 0);
    EXPECT_EQ(gi->cell(1, 1), "07.09.2024");
    c<QPushButton>("btnEinsatzSchliessen")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(c<QToolButton>("btnTermin")->isEnabled());
    EXPECT_FALSE(c<QComboBox>("cmbKreisAuswahl")->isEnabled()); // until "Ansetzungen"
    c<QToolButton>("btnAnsetzungen")->click();
    EXPECT_TRUE(c<QComboBox>("cmbKreisAuswahl")->isEnabled());
}

TEST_F(AppointmentWindow, DatingAnUndatedMatch)
{
    open();
    // Stays null if the dialog is of another type; the handler then rejects it instead of working
    // on controls that do not exist.
    ui::TSRTermin* seen = nullptr;
    int runs = 0;
    m_dating = [&](QDialog* d) {
        ++runs;
        seen = qobject_cast<ui::TSRTermin*>(d);
        EXPECT_TRUE(seen);
        if (!seen)
            return int(QDialog::Rejected);
        // Opening the dating window again while it is up does nothing.
        w->GClick();
        EXPECT_EQ(child<QLabel>(d, "lblStaffel")->text(), "Kreisliga A");
        EXPECT_EQ(child<QLabel>(d, "lblSpiel")->text(), "SC West - TuS Mitte");
        auto* date = child<OptionalDateEdit>(d, "edDatum");
        EXPECT_EQ(date->text(), "14.09.2024"); // the first date of the listed matches
        EXPECT_EQ(child<QLineEdit>(d, "edZeit")->text(), "");
        date->setDate(QDate(2024, 9, 15));
        child<QLineEdit>(d, "edZeit")->setText("10:30");
        // Saving stores the date and sets the dialog's result, which is handed back as the modal
        // loop would have done, so the window knows it must reload the match.
        child<QPushButton>(d, "btnSpeichern")->click();
        return d->result();
    };
    auto* day = c<QComboBox>("cmbSpieltag");
    day->setCurrentIndex(1);
    Q_EMIT day->activated(1);
    EXPECT_EQ(runs, 0); // match 3 has a date
    // Yellow marks what is still open: match 3 in row 1 has a date but no time, match 4 in row 2
    // has no date. Once dated, the cell turns white.
    EXPECT_EQ(G()->cellColor(MZeit, 1), colours::yellow());
    EXPECT_EQ(G()->cellColor(MDatum, 2), colours::yellow());
    w->markMatch(2);
    w->GClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "2024-09-15");
    EXPECT_EQ(matchField(m_a, 4, "Zeit"), "10:30");
    // The stored date appears in four columns in different forms. The weekday column counts Sunday
    // as 1, and 15.09.2024 is a Sunday.
    EXPECT_EQ(G()->cell(MDatum, 2), "So., 15.09.");
    EXPECT_EQ(G()->cell(MWochentag, 2), "1");
    EXPECT_EQ(G()->cell(MDatumUS, 2), "09.15.2024");
    EXPECT_EQ(G()->cell(MDatumDE, 2), "15.09.2024");
    EXPECT_EQ(G()->cellColor(MDatum, 2), colours::white());
}

// "Spiel terminieren" pressed by keys: once the match is dated and the candidates reloaded, the
// keys are on the command again, not in the referee search (where Tab, Tab, Space would take a
// referee once more); the same for a dating left without a date.
TEST_F(AppointmentWindow, TheKeysStayOnTheDatingCommandWhenItsWindowCloses)
{
    open();
    ui::prepareForm(w.get());
    // Qt reports a focus widget only for the active window, so the test waits for activation
    // before it compares the focus.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->markMatch(1);
    w->GClick();
    auto* termin = c<QToolButton>("btnTermin");
    // Reset after the match is chosen, so that the final count of 2 stands for exactly one dialog
    // per key press.
    m_opened = 0;
    // The first turn stores a date, the second leaves the dialog without one. The date from the
    // first turn must still be in the grid at the end.
    for (const bool store : {true, false}) {
        m_dating = [&](QDialog* d) {
            if (!store)
                return int(QDialog::Rejected);
            child<OptionalDateEdit>(d, "edDatum")->setDate(QDate(2024, 9, 21));
            child<QPushButton>(d, "btnSpeichern")->click();
            return d->result();
        };
        termin->setFocus(Qt::TabFocusReason);
        // Space on a focused tool button clicks it. The key event returns after the dialog has
        // closed and the window has done its follow-up work, so the focus can be compared right
        // away.
        QTest::keyClick(termin, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), termin) << store << " "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    EXPECT_EQ(m_opened, 2);
    EXPECT_EQ(G()->cell(MDatumDE, 1), "21.09.2024");
}

TEST_F(AppointmentWindow, LeavingTheDatingWindowWithoutADate)
{
    ui::TerminMatch t;
    t.planId = m_a;
    t.matchNo = 4;
    t.planName = "Kreisliga A";
    // The dialog is built on its own, with a fixed day passed in as today. The match data carry no
    // suggested date, so the field falls back to that day; in the test above the first date of the
    // listed matches was suggested instead.
    ui::TSRTermin d(t, nullptr, QDate(2025, 1, 2));
    EXPECT_EQ(child<OptionalDateEdit>(&d, "edDatum")->text(), "02.01.2025"); // today
    // The question is whether to enter a date after all, so Yes keeps the user in the dialog and
    // No leaves it.
    box().answer(Answer::Yes);
    child<QPushButton>(&d, "btnEnde")->click();
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spiel terminieren");
    EXPECT_TRUE(box().shown[0].text.endsWith("\n\n\nMöchten Sie für dieses Spiel einen Termin erfassen ?"));
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    // The dialog was never shown, so isVisible() would be false anyway. Showing it first makes the
    // later check prove that No closed it.
    d.setVisible(true);
    box().answer(Answer::No);
    child<QPushButton>(&d, "btnEnde")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "");
    // A refused date stores nothing.
    ui::TSRTermin e(t, nullptr);
    // A null date is refused with one message, and the match stays undated.
    child<OptionalDateEdit>(&e, "edDatum")->setDate(QDate());
    box().clear();
    child<QPushButton>(&e, "btnSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "");
}

TEST_F(AppointmentWindow, NoPlanAtAll)
{
    // Done before opening, so the window comes up without a plan to show. Both grids then keep an
    // empty row 1, and the commands pressed below must return without a dialog or a message.
    db::exec(divisionDb(), "DELETE FROM PlanID");
    open();
    EXPECT_FALSE(c<QComboBox>("cmbSpielzeit")->isEnabled());
    EXPECT_FALSE(c<QComboBox>("cmbStaffel")->isEnabled());
    EXPECT_EQ(G()->cell(MNr, 1), "");
    EXPECT_EQ(GS()->cell(CNr, 1), "");
    c<QPushButton>("btnSchiriUebernehmen")->click();
    c<QPushButton>("btnSchiriLoeschen")->click();
    c<QToolButton>("btnTermin")->click();
    EXPECT_EQ(m_opened, 0);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
}

TEST_F(AppointmentWindow, ADatabaseErrorLeavesTheWindowOpen)
{
    open();
    // With the table renamed, the next statement on it fails. The error has to end as one message
    // box with the window still open, and not escape from the button's handler. The table gets its
    // name back while the window still exists.
    db::exec(divisionDb(), "ALTER TABLE Spielplan RENAME TO SpielplanWeg");
    c<QPushButton>("btnSchiriLoeschen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(w->isVisible());
    db::exec(divisionDb(), "ALTER TABLE SpielplanWeg RENAME TO Spielplan");
}

TEST_F(AppointmentWindow, RefereePageReadsStoresAndExcludes)
{
    open();
    auto* page = c<QStackedWidget>("PageControl1");
    // From the appointments page: the marked candidate.
    w->markCandidate(candidateRow("S1"));
    c<QToolButton>("btnSchiriDaten")->click();
    EXPECT_EQ(page->currentWidget()->objectName(), "TabSchiri");
    EXPECT_EQ(w->property("helpContext").toInt(), 384);
    EXPECT_FALSE(c<QComboBox>("cmbKreisAuswahl")->isEnabled());
    EXPECT_EQ(c<QLabel>("lblSRNr")->text(), "S1");
    EXPECT_EQ(c<QLabel>("lblA1TeamNummer")->text(), "S2");
    EXPECT_EQ(c<QLabel>("lblA1TeamName")->text(), "Bauer, Bernd");
    EXPECT_EQ(c<QLineEdit>("edSRName")->text(), "Adler");
    EXPECT_EQ(c<TVLComboBox>("cmbSchiriVerein")->currentText(), "TuS Mitte");
    EXPECT_EQ(c<QComboBox>("cmbStufe")->currentIndex(), 3);

    // Team: a referee chosen into assistant 2, assistant 1 removed.
    auto* chooser = c<TVLComboBox>("cmbSchiri");
    // The chooser is searched by its list of values, which holds the referee numbers in the order
    // of the entries; the displayed texts are names.
    chooser->setCurrentIndex(int(chooser->valueList().indexOf("S17")));
    Q_EMIT chooser->activated(chooser->currentIndex());
    EXPECT_EQ(c<QLabel>("lblSchiriNr")->text(), "S17");
    // Team changes show in the labels at once but reach the Schiri table only with
    // btnSchiriSpeichern, where Linie1 and Linie2 are checked below. Club and division exclusions
    // differ: they are in the database right after their button is pressed.
    c<QAbstractButton>("btnA2Uebernehmen")->click();
    c<QAbstractButton>("btnA1Loeschen")->click();
    EXPECT_EQ(c<QLabel>("lblA2TeamNummer")->text(), "S17");

    // Club exclusions: once per club; the last row emptied on delete.
    auto* club = c<TVLComboBox>("cmbEinsatzVerein");
    club->setCurrentIndex(int(club->valueList().indexOf("V2")));
    // Pressed twice on purpose: the second press must not add a second row for the same referee
    // and club.
    c<QAbstractButton>("btnEinsatzUebernehmen")->click();
    c<QAbstractButton>("btnEinsatzUebernehmen")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Verein WHERE SRNummer = 'S1'").toInt(), 1);
    auto* clubs = c<TStringAlignGrid>("lstEinsatzVerein");
    EXPECT_EQ(clubs->cell(1, 1), "SV Süd");
    c<QAbstractButton>("btnEinsatzLoesch")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Verein WHERE SRNummer = 'S1'").toInt(), 0);
    EXPECT_EQ(clubs->cell(0, 1), "");
    // Division exclusions: the same code in another season is a second one.
    auto* season = c<QComboBox>("cmbEinsatzSpielzeit");
    // Season 0 is taken twice and season 1 once. The repeat is ignored and the other season counts
    // separately, so three presses leave two rows.
    for (int i : {0, 0, 1}) {
        season->setCurrentIndex(i);
        Q_EMIT season->activated(i);
        c<QAbstractButton>("btnStaffelUebernehmen")->click();
    }
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Staffel WHERE SRNummer = 'S1'").toInt(), 2);
    EXPECT_EQ(c<TStringAlignGrid>("lstEinsatzStaffel")->cell(2, 2), "KLA");

    // Stored; an empty club choice keeps SRVerein.
    c<QLineEdit>("edSRStrasse")->setText("Hauptstraße 1");
    // The marked match is on a Saturday, so switching this flag off must remove S1 from the
    // rebuilt list. Had the page returned without a rebuild, S1 would still be listed.
    c<QCheckBox>("chkSamstag")->setChecked(false);
    c<QPushButton>("btnSchiriSpeichern")->click();
    EXPECT_EQ(page->currentWidget()->objectName(), "TabAnsetzung");
    EXPECT_TRUE(c<QComboBox>("cmbKreisAuswahl")->isEnabled());
    EXPECT_EQ(candidates(), (QStringList{"S13", "S17"})); // rebuilt: S1 no longer on Saturdays
    const auto field = [this](const char* f) {
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM Schiri WHERE SRNummer = 'S1'").arg(f)).toString();
    };
    EXPECT_EQ(field("SRStrasse"), "Hauptstraße 1");
    // A removed team member is stored as an empty string here, whereas a role removed from a match
    // becomes "0".
    EXPECT_EQ(field("Linie1"), "");
    EXPECT_EQ(field("Linie2"), "S17");
    EXPECT_EQ(field("Samstag"), "0");

    // An empty name stores nothing and still returns with a rebuilt list.
    w->openRefereePage("S13");
    // A name made of blanks counts as empty, so the stored name stays as it was.
    c<QLineEdit>("edSRName")->setText("  ");
    c<QLineEdit>("edSROrt")->setText("Nirgendwo");
    c<QPushButton>("btnSchiriSpeichern")->click();
    EXPECT_EQ(page->currentWidget()->objectName(), "TabAnsetzung");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SRName FROM Schiri WHERE SRNummer = 'S13'").toString(), "Maier");
}

TEST_F(AppointmentWindow, AbsencePageEditsStoresAndDeletes)
{
    const QDate today = QDate::currentDate();
    // The dates are set relative to the current day because the page compares absences with it.
    // S2's ended yesterday and S3's ends today, which puts one on each side of the limit.
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S2"}, {"DatumVon", db::dateToDb(today.addDays(-5))},
                                          {"DatumBis", db::dateToDb(today.addDays(-1))}});
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S3"}, {"DatumVon", db::dateToDb(today)}, {"DatumBis", db::dateToDb(today)}});
    open();
    c<QToolButton>("btnAusfall")->click();
    auto* ga = c<TStringAlignGrid>("GA");
    EXPECT_EQ(c<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "TabAusfall");
    // By name: Bauer, Claus, Lang, Maier.
    EXPECT_EQ(ga->cell(1, 1), "S2");
    EXPECT_EQ(ga->cell(1, 4), "S13");
    EXPECT_EQ(ga->cellColor(5, 1), colours::yellow()); // ended yesterday
    EXPECT_EQ(ga->cellColor(5, 2), colours::white());  // ends today
    EXPECT_EQ(c<QLabel>("lblAusfallNr")->text(), "S2");
    // Sorted by "bis": S13 (6.9.2024) first.
    ui::setRadioItemIndex(c<QGroupBox>("chkAusfallSort"), 3);
    EXPECT_EQ(ga->cell(1, 1), "S13");

    // A typed "bis" date is stored.
    w->showAbsence(1);
    auto* bis = c<OptionalDateEdit>("edDatumBis");
    bis->lineEdit()->setText("10.09.2024");
    // setText() does not emit textEdited, so the signal is sent by hand as typing would do. The
    // change has to be noticed before the save button is pressed.
    Q_EMIT bis->lineEdit()->textEdited("10.09.2024");
    EXPECT_TRUE(w->absenceChanged());
    c<QPushButton>("btnAusfallSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT DatumBis FROM SR_Ausfall WHERE SRNummer = 'S13'").toString(), "2024-09-10");

    // New without referee: refused; with the referee panel and its search: stored.
    c<QPushButton>("btnAusfallNeu")->click();
    EXPECT_FALSE(c<QFrame>("PnlSchiri")->isHidden());
    // The referee panel is closed without a choice, so the new absence has no referee and saving
    // is refused with a message.
    c<QPushButton>("btnSRSchliessen")->click();
    c<QPushButton>("btnAusfallSpeichern")->click();
    ASSERT_FALSE(box().shown.empty());
    EXPECT_TRUE(box().texts().last().startsWith("Es wurde kein Schiedsrichter angegeben."));
    c<QPushButton>("btnAusfallNeu")->click();
    c<QLineEdit>("edSuchenName")->setText("Ig");
    Q_EMIT c<QLineEdit>("edSuchenName")->returnPressed();
    c<QPushButton>("btnSRUebernehmen")->click();
    EXPECT_EQ(c<QLabel>("lblAusfallNr")->text(), "S9");
    // Ninety characters go in and 80 remain: the field cuts the text to its maximum length.
    c<QLineEdit>("edGrund")->setText(QString(90, 'x'));
    EXPECT_EQ(c<QLineEdit>("edGrund")->text().size(), 80);
    // Leaving the page stores it.
    c<QToolButton>("btnAnsetzungen")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall WHERE SRNummer = 'S9'").toInt(), 1);

    // Ended ones go, today's stays; then one deleted.
    c<QToolButton>("btnAusfall")->click();
    c<QPushButton>("btnAusfallAlleLoeschen")->click();
    // S2 ended yesterday, and the absences of S12 and S13 lie in the past as well, S13's end
    // having been changed to 10.09.2024. An absence that ends today has not ended yet and is kept.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall WHERE SRNummer IN ('S2', 'S12', 'S13')").toInt(), 0);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall WHERE SRNummer = 'S3'").toInt(), 1);
    const int before = db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall").toInt();
    w->showAbsence(1);
    c<QPushButton>("btnAusfallLoesch")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall").toInt(), before - 1);
}

TEST_F(AppointmentWindow, PrintPageRunsOneOverviewPerMarkedClub)
{
    // Collects the report requests so that the tests can read their formulas. It must exist before
    // a print button is pressed and is emptied between the steps, so the counts refer to the last
    // command alone.
    report::ScopedReportRecorder rec;
    open();
    c<QToolButton>("btnTabDruck")->click();
    EXPECT_EQ(c<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "TabDruck");
    EXPECT_EQ(w->property("helpContext").toInt(), 383);
    EXPECT_TRUE(c<QRadioButton>("chkDruckAlleSchiri")->isChecked());
    EXPECT_FALSE(c<QPushButton>("btnMehrfach")->isEnabled());
    c<QPushButton>("btnEinsatzDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    EXPECT_EQ(rec.requests[0].main.formula("Zeitraum").toString(), "Spielzeit 2024/2025");
    // "0" stands for no restriction to a club.
    EXPECT_EQ(rec.requests[0].main.formula("Verein").toString(), "0");

    // Three clubs marked in the club panel: three requests, then the panel hidden and unmarked.
    c<QRadioButton>("chkDruckSchiriVerein")->click();
    c<QPushButton>("btnMehrfach")->click();
    auto* gv = c<TStringAlignGrid>("GV");
    EXPECT_FALSE(c<QFrame>("pnlVereinauswahl")->isHidden());
    // A click toggles a club's mark. Rows 1, 2 and 4 are marked, 4 is then unmarked and 5 marked,
    // which leaves 1, 2 and 5. The requests follow the row order, so the third one belongs to row
    // 5.
    for (int r : {1, 2, 4})
        Q_EMIT gv->cellClicked(r, 1);
    Q_EMIT gv->cellClicked(4, 1); // unmarked again
    Q_EMIT gv->cellClicked(5, 1);
    rec.requests.clear();
    c<QPushButton>("btnEinsatzDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 3u);
    EXPECT_EQ(rec.requests[0].main.formula("Verein").toString(), gv->cell(0, 1));
    EXPECT_EQ(rec.requests[2].main.formula("Verein").toString(), gv->cell(0, 5));
    EXPECT_TRUE(c<QFrame>("pnlVereinauswahl")->isHidden());

    // A referee after a district change without a new referee choice: "Schiri" empty.
    auto* district = c<TVLComboBox>("cmbAuswahlKreis");
    district->setCurrentIndex(district->findText("Kreis Süd"));
    Q_EMIT district->activated(district->currentIndex());
    c<QRadioButton>("chkDruckSchiri")->click();
    EXPECT_FALSE(c<QCheckBox>("chkNeueSeite")->isEnabled());
    rec.requests.clear();
    c<QPushButton>("btnEinsatzDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    EXPECT_EQ(rec.requests[0].main.formula("Schiri").toString(), "");

    // The period of a month, both bounds included.
    ui::setRadioItemIndex(c<QGroupBox>("chkEinsatzStaffelZeit"), 1);
    // Both bounds are the same day, which is a valid period of one day. The formula prints it with
    // both dates.
    c<OptionalDateEdit>("edDruckDatVon")->setDate(QDate(2024, 9, 7));
    c<OptionalDateEdit>("edDruckDatBis")->setDate(QDate(2024, 9, 7));
    rec.requests.clear();
    c<QPushButton>("btnDruckEinsatzStaffel")->click();
    c<QPushButton>("btnDruckEinsatzVerein")->click();
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(rec.requests[0].main.formula("Zeitraum").toString(), "07.09.2024 bis 07.09.2024");
    EXPECT_EQ(rec.requests[1].main.formula("EinsatzAls").toString(), "Einsätze als Schiedsrichter oder Assistent bei allen Spielen eines Vereins");
    // The data sheet from the print page: every referee.
    rec.requests.clear();
    c<QToolButton>("btnDruckDatenblatt")->click();
    ASSERT_EQ(rec.requests.size(), 1u);
    EXPECT_FALSE(rec.requests[0].main.formulas.contains("SRNummer"));
}

// The marked match is the grid's current row however it became current: the command acts on
// the highlighted match of the third day (matches 5, 6, 7, each refereed by S3) and no other.
TEST_F(AppointmentWindow, TheHighlightedMatchIsTheOneActedOn)
{
    const struct {
        QStringList steps;
        int row;
    } cases[] = {
        {{"Down", "Down"}, 3}, {{"Ctrl+End"}, 3},         {{"Ctrl+End", "Up"}, 2},
        {{"Down", "Up"}, 1},   {{"click 3", "Up"}, 2},    {{"click 1", "Down", "Down"}, 3},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.steps.join(", ").toStdString());
        // Each case removes one of the three referees, so all are set again before the next window
        // is opened.
        for (int nr : {5, 6, 7})
            db::exec(divisionDb(), "UPDATE Spielplan SET SchiriNr = 'S3' WHERE PlanID = ? AND SpielNr = ?", {m_a, nr});
        open();
        chooseDay(2);
        ASSERT_EQ(G()->currentRow(), 1);
        ASSERT_EQ(w->markedMatch(), 1);
        // The mark must follow the grid's current row on mixed input too. With "click 3", "Up",
        // for example, the click makes row 3 current and the key goes on from there to row 2; a
        // mark set by clicks alone would still be on 3.
        press(G(), k.steps);
        ASSERT_EQ(G()->currentRow(), k.row);
        EXPECT_EQ(w->markedMatch(), k.row);
        EXPECT_EQ(G()->selectionModel()->selectedRows(), QModelIndexList{G()->model()->index(k.row, 0)});
        c<QPushButton>("btnSchiriLoeschen")->click();
        // Goes through all three rows and reads the match number from the hidden column: the
        // highlighted match has lost its referee, stored as "0", and the two others still have S3.
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(matchField(m_a, G()->cell(MSpielNr, r).toInt(), "SchiriNr"), r == k.row ? "0" : "S3") << r;
        w.reset();
    }
}

// By keys alone a referee and two assistants go into the third match of a day; the question
// names the highlighted candidate, and the other matches keep what they had.
TEST_F(AppointmentWindow, AppointingTheThirdMatchByKeys)
{
    // Eck is used elsewhere on the date of match 7, so taking him asks.
    db::exec(divisionDb(), "UPDATE Spielplan SET DatumAngesetzt = '2024-09-08' WHERE PlanID = ? AND SpielNr = 2", {m_cup});
    const auto stored = [this](int nr) {
        return QStringList{matchField(m_a, nr, "SchiriNr"), matchField(m_a, nr, "Linie1"), matchField(m_a, nr, "Linie2")};
    };
    // Taken before the window opens, so the comparison at the end would also reveal a change made
    // by opening or by choosing the day.
    const QStringList before5 = stored(5), before6 = stored(6);
    open();
    chooseDay(2);
    press(G(), "Ctrl+End");
    ASSERT_EQ(G()->cell(MSpielNr, 3), "7");
    ASSERT_EQ(candidates(), (QStringList{"S1", "S5", "S10"}));
    // A click, then a key: the key's row is the one taken.
    press(GS(), QStringList{"click 3", "Up"});
    ASSERT_EQ(GS()->currentRow(), 2);
    EXPECT_EQ(w->markedCandidate(), 2);
    EXPECT_EQ(GS()->cellColor(CNr, 2), colours::lightYellow());
    EXPECT_EQ(GS()->cellColor(CNr, 3), colours::white());
    box().answer(Answer::Yes);
    c<QPushButton>("btnSchiriUebernehmen")->click();
    ASSERT_EQ(box().shown.size(), 1u) << box().texts().join("\n").toStdString();
    EXPECT_TRUE(box().shown[0].text.startsWith("Der Schiedsrichter Eck, Emil wurde an diesem Datum")) << box().shown[0].text.toStdString();
    EXPECT_EQ(stored(7)[0], "S5");
    // Every match has a referee now: the mark goes back to the first.
    EXPECT_EQ(w->markedMatch(), 1);
    EXPECT_EQ(G()->currentRow(), 1);

    // Needed again because taking the referee sent the mark back to row 1. Without it the
    // assistants would go into match 5.
    press(G(), "Ctrl+End");
    EXPECT_EQ(w->markedMatch(), 3);
    EXPECT_EQ(GS()->currentRow(), 2); // the match's referee
    press(GS(), "Down");
    c<QPushButton>("btnAssi1Uebernehmen")->click();
    // Starts from row 3, where S10 was just taken as first assistant. Two steps up reach S1 in row
    // 1, which works only because taking an assistant leaves the candidate's row current.
    press(GS(), QStringList{"Up", "Up"});
    c<QPushButton>("btnAssi2Uebernehmen")->click();
    EXPECT_EQ(stored(7), (QStringList{"S5", "S10", "S1"}));
    EXPECT_EQ(G()->cell(MA1Name, 3), "Jung, Jan");
    EXPECT_EQ(G()->cell(MA2Name, 3), "Adler, Anton");
    EXPECT_EQ(stored(5), before5);
    EXPECT_EQ(stored(6), before6);
}

// A flag cell toggles by Space on the current cell as by a click; elsewhere Space changes nothing.
TEST_F(AppointmentWindow, SpaceTogglesTheCurrentFlagCell)
{
    open();
    const auto flag = [&] { return db::scalar(masterDb(), "SELECT Samstag FROM Schiri WHERE SRNummer = 'S13'").toInt(); };
    const int row = candidateRow("S13");
    ASSERT_GT(row, 1);
    press(GS(), "Down");
    ASSERT_EQ(GS()->currentRow(), row);
    // The current cell is in the marked row but not in a flag column, so Space must leave the flag
    // at 1.
    QTest::keyClick(GS(), Qt::Key_Space);
    EXPECT_EQ(flag(), 1);
    // Moves to the Saturday cell of the same row; setCurrentCell() takes the row first.
    GS()->setCurrentCell(row, CSa);
    QTest::keyClick(GS(), Qt::Key_Space);
    EXPECT_EQ(flag(), 0);
    EXPECT_EQ(GS()->cellColor(CSa, row), colours::red());
    EXPECT_EQ(w->markedCandidate(), row);
}

// The print page's club list marks the highlighted club by Space; one overview per marked club.
TEST_F(AppointmentWindow, SpaceMarksAClubForThePrint)
{
    report::ScopedReportRecorder rec;
    open();
    c<QToolButton>("btnTabDruck")->click();
    c<QRadioButton>("chkDruckSchiriVerein")->click();
    c<QPushButton>("btnMehrfach")->click();
    auto* gv = c<TStringAlignGrid>("GV");
    // Two steps down and Space mark row 2, then Ctrl+End and Space mark the last row. The row
    // above that is marked and unmarked again, so two clubs remain and two requests are expected.
    press(gv, QStringList{"Down", "Down", "Space", "Ctrl+End", "Space", "Up", "Space", "Space"});
    c<QPushButton>("btnEinsatzDrucken")->click();
    ASSERT_EQ(rec.requests.size(), 2u);
    EXPECT_EQ(rec.requests[0].main.formula("Verein").toString(), gv->cell(0, 2));
    EXPECT_EQ(rec.requests[1].main.formula("Verein").toString(), gv->cell(0, gv->rowCount() - 1));
}

// The absence editor shows the highlighted absence; a pending change goes into the absence it was
// made on, before the next one is shown.
TEST_F(AppointmentWindow, TheAbsenceEditorFollowsTheHighlightedRow)
{
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S2"}, {"DatumVon", "2024-10-01"}, {"DatumBis", "2024-10-05"}});
    insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S3"}, {"DatumVon", "2024-11-01"}, {"DatumBis", "2024-11-02"}});
    open();
    c<QToolButton>("btnAusfall")->click();
    auto* ga = c<TStringAlignGrid>("GA");
    ASSERT_GE(ga->rowCount(), 4);
    // Lists every absence as "number:reason" in the order of its number. Comparing the whole list
    // shows where the typed text went and also that no other absence received it.
    const auto reasons = [this] {
        QStringList out;
        QSqlQuery q = db::exec(masterDb(), "SELECT LfdNr, COALESCE(Grund, '') FROM SR_Ausfall ORDER BY LfdNr");
        while (q.next())
            out << q.value(0).toString() + ":" + q.value(1).toString();
        return out;
    };
    QStringList expected = reasons();
    ASSERT_EQ(ga->currentRow(), 1);
    press(ga, "Down");
    EXPECT_EQ(c<QLabel>("lblAusfallNr")->text(), ga->cell(1, 2));
    // The absence's own number is kept, because its row is left before the text is stored.
    const QString id = ga->cell(0, 2);
    typeText(c<QLineEdit>("edGrund"), "Urlaub");
    // Moving on without saving has to store the pending reason first, into the absence it was
    // typed for, and only then load the last row. In the other order the text would end up in the
    // wrong record or be lost.
    press(ga, "Ctrl+End");
    EXPECT_EQ(c<QLabel>("lblAusfallNr")->text(), ga->cell(1, ga->currentRow()));
    for (QString& e : expected)
        if (e.startsWith(id + ":"))
            e = id + ":Urlaub";
    EXPECT_EQ(reasons(), expected);
    // A click, then a key.
    press(ga, QStringList{"click 1", "Down"});
    EXPECT_EQ(ga->currentRow(), 2);
    EXPECT_EQ(c<QLabel>("lblAusfallNr")->text(), ga->cell(1, 2));
    EXPECT_EQ(c<QLineEdit>("edGrund")->text(), ga->cell(6, 2));
}


// A date typed on the absence page is stored whichever way the page is left, closing the window
// included; an absence without a referee cannot be stored and is asked for, "Nein" staying on it.
TEST_F(AppointmentWindow, TypedAbsenceIsStoredWhenThePageIsLeft)
{
    const QDate today = QDate::currentDate();
    // Four of these are buttons on the window; "close" is no control but stands for closing the
    // window itself. The button of the absence page is among them, as pressing it while on the
    // page must store too.
    const char* leaves[] = {"btnTabDruck", "btnSchiriDaten", "btnAusfall", "btnAnsetzungen", "close"};
    for (const char* leave : leaves) {
        SCOPED_TRACE(leave);
        db::exec(masterDb(), "DELETE FROM SR_Ausfall");
        insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S3"}, {"DatumVon", db::dateToDb(today)}, {"DatumBis", db::dateToDb(today)}});
        box().clear();
        open();
        c<QToolButton>("btnAusfall")->click();
        QLineEdit* bis = c<OptionalDateEdit>("edDatumBis")->lineEdit();
        bis->setFocus();
        bis->selectAll();
        // Typed as real key strokes over the selected text, so the field reports the edit itself
        // and no signal has to be sent by hand.
        QTest::keyClicks(bis, "31.12.2030");
        // Compares the characters; comparing the two char pointers with == would compare
        // addresses.
        if (QLatin1String(leave) == QLatin1String("close"))
            w->close();
        else
            c<QToolButton>(leave)->click();
        EXPECT_EQ(db::scalar(masterDb(), "SELECT DatumBis FROM SR_Ausfall WHERE SRNummer = 'S3'").toString(), "2030-12-31");
        EXPECT_TRUE(box().shown.empty()) << box().texts().join('|').toStdString();
        w.reset();
    }

    // A new absence without a referee: asked; "Nein" stays on the page with what was typed.
    open();
    c<QToolButton>("btnAusfall")->click();
    c<QPushButton>("btnAusfallNeu")->click();
    c<QPushButton>("btnSRSchliessen")->click();
    c<QLineEdit>("edGrund")->setFocus();
    QTest::keyClicks(c<QLineEdit>("edGrund"), "Urlaub");
    box().clear();
    box().answer(Answer::No);
    c<QToolButton>("btnTabDruck")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.startsWith("Es wurde kein Schiedsrichter angegeben.")) << box().shown[0].text.toStdString();
    EXPECT_EQ(c<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "TabAusfall");
    // The page was not left, so the button of the absence page has to be the checked one again,
    // although another was clicked.
    EXPECT_TRUE(c<QToolButton>("btnAusfall")->isChecked());
    EXPECT_EQ(c<QLineEdit>("edGrund")->text(), "Urlaub");
    // "Ja" lets the page go without storing.
    box().answer(Answer::Yes);
    w->close();
    EXPECT_FALSE(w->isVisible());
    // The one row is left from the last turn of the loop above. The new absence was dropped, since
    // without a referee it cannot be stored.
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM SR_Ausfall").toInt(), 1);
}

// Closing on the absence page asks only when the absence shown differs from the one loaded or
// last stored: a reason typed and deleted, a date typed and deleted or typed over by itself, a
// reason stored and typed again ask nothing and store nothing; a changed reason asks, and "Ja"
// stores it, also where the change takes back what was stored.
TEST_F(AppointmentWindow, ClosingTheAbsencePageAsksOnlyForAChangedAbsence)
{
    enum class Way { Escape, Frame };
    const QDate today = QDate::currentDate();
    const auto reason = [this] { return db::scalar(masterDb(), "SELECT COALESCE(Grund, '') FROM SR_Ausfall WHERE SRNummer = 'S3'").toString(); };
    // Date fields wrap an inner line edit, plain fields are one themselves. Returning the line
    // edit for either lets the helpers below type into both alike. It looks in w at each call, so
    // it works on the window of the current case.
    const auto field = [this](const char* name) -> QLineEdit* {
        if (auto* date = w->findChild<OptionalDateEdit*>(QLatin1String(name)))
            return date->lineEdit();
        return c<QLineEdit>(name);
    };
    const auto typeAndDelete = [&](const char* name, const QString& typed) {
        QLineEdit* e = field(name);
        e->setFocus();
        // Puts the cursor at the end without a selection, so the text is appended and the same
        // number of backspaces removes exactly what was typed.
        e->end(false);
        QTest::keyClicks(e, typed);
        for (int i = 0; i < typed.size(); ++i)
            QTest::keyClick(e, Qt::Key_Backspace);
    };
    const auto typeOver = [&](const char* name, const QString& text) {
        QLineEdit* e = field(name);
        e->setFocus();
        e->selectAll();
        // Clears the selected text explicitly. With an empty replacement keyClicks() types
        // nothing, so the last case would otherwise leave the old reason in place.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    };
    const auto store = [this] { c<QPushButton>("btnAusfallSpeichern")->click(); };
    // Each case gives the way of closing, what is typed, whether a question is expected and the
    // reason stored afterwards. In the last case "Urlaub" is stored and then deleted: the field is
    // back to what was loaded at first but differs from what was last stored, so it asks.
    const struct {
        const char* name;
        Way way;
        std::function<void()> doing;
        bool asks;
        const char* stored; // the reason afterwards
    } cases[] = {
        {"a reason typed and deleted", Way::Escape, [&] { typeAndDelete("edGrund", "74"); }, false, ""},
        {"a date typed and deleted", Way::Frame, [&] { typeAndDelete("edDatumBis", "1"); }, false, ""},
        {"a date typed over by itself", Way::Escape, [&] { typeOver("edDatumVon", field("edDatumVon")->text()); }, false, ""},
        {"a reason stored, typed again", Way::Frame,
         [&] {
             typeOver("edGrund", "Urlaub");
             store();
             typeOver("edGrund", "Urlaub");
         },
         false, "Urlaub"},
        {"a reason typed", Way::Frame, [&] { typeOver("edGrund", "Urlaub"); }, true, "Urlaub"},
        {"a reason stored, then deleted", Way::Escape,
         [&] {
             typeOver("edGrund", "Urlaub");
             store();
             typeOver("edGrund", "");
         },
         true, ""},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        db::exec(masterDb(), "DELETE FROM SR_Ausfall");
        insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "S3"}, {"DatumVon", db::dateToDb(today)}, {"DatumBis", db::dateToDb(today)}});
        open();
        ui::prepareForm(w.get());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        c<QToolButton>("btnAusfall")->click();
        ASSERT_EQ(c<QLabel>("lblAusfallNr")->text(), "S3");
        cs.doing();
        box().clear();
        // Queued in every case. Where no question is expected it stays unused, and an unwanted
        // question would still show up in the list of texts below.
        box().answer(Answer::Yes);
        leaveByEscapeOrFrame(w.get(), cs.way != Way::Escape);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(box().texts(), cs.asks ? QStringList{"Änderungen speichern?"} : QStringList());
        EXPECT_EQ(reason(), cs.stored);
        // Both dates must be the same as before in every case, including those where a date was
        // typed and taken back. The two are joined into one string so that one query covers them.
        EXPECT_EQ(db::scalar(masterDb(), "SELECT DatumVon || '/' || DatumBis FROM SR_Ausfall WHERE SRNummer = 'S3'").toString(),
                  db::dateToDb(today) + "/" + db::dateToDb(today));
        w.reset();
    }
}

} // namespace
} // namespace vnx::test
