// The appointment window driven through its controls by name on the referee fixture.
#include "referees/RefereeSeed.h"

#include "common/Controls.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "referees/Appointments.h"
#include "referees/ui/TSRAnsetzung.h"
#include "referees/ui/TSRTermin.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace vnx::test {
namespace {

using namespace referees;

class AppointmentWindow : public RefereeTest {
protected:
    void SetUp() override
    {
        RefereeTest::SetUp();
        ui::setModalRunner([this](QDialog* d) {
            ++m_opened;
            if (m_dating)
                return m_dating(d);
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        w.reset();
        ui::setModalRunner({});
        RefereeTest::TearDown();
    }
    void open()
    {
        w = std::make_unique<ui::TSRAnsetzung>();
        w->show();
    }
    template <class T = QWidget>
    T* c(const char* name)
    {
        return child<T>(w.get(), name);
    }
    TStringAlignGrid* G() { return c<TStringAlignGrid>("G"); }
    TStringAlignGrid* GS() { return c<TStringAlignGrid>("GS"); }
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
        for (int r = 1; r < GS()->rowCount(); ++r)
            if (!GS()->cell(CNr, r).isEmpty())
                out << GS()->cell(CNr, r);
        return out;
    }
    void takeCandidate(const QString& nr)
    {
        const int r = candidateRow(nr);
        ASSERT_GT(r, 0) << nr.toStdString();
        w->markCandidate(r);
    }

    std::unique_ptr<ui::TSRAnsetzung> w;
    std::function<int(QDialog*)> m_dating;
    int m_opened = 0;
};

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
    EXPECT_EQ(matchField(m_a, 4, "PlatzNr"), "0");
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COUNT(*) FROM Platz WHERE PlNummer = '0'").toInt(), 1);
    EXPECT_EQ(c<QStackedWidget>("PageControl1")->currentWidget()->objectName(), "TabAnsetzung");
    EXPECT_EQ(c<QComboBox>("cmbTage")->currentText(), "28");
    EXPECT_TRUE(c<QCheckBox>("chkStaffelTageUeberwachen")->isChecked());
    EXPECT_FALSE(c<QCheckBox>("chkTageUeberwachen")->isChecked());
    EXPECT_FALSE(c<QToolButton>("btnSchulung")->isEnabled()); // no training window yet
    EXPECT_FALSE(c<QToolButton>("btnAusfall")->isEnabled());
    EXPECT_EQ(w->property("helpContext").toInt(), 381);
    EXPECT_EQ(m_opened, 0);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join("\n").toStdString();
}

TEST_F(AppointmentWindow, FiltersRebuildTheList)
{
    open();
    // "Stufe von" above "bis" raises "bis".
    auto* from = c<QComboBox>("cmbStufeAuswahl");
    auto* to = c<QComboBox>("cmbStufeAuswahlBis");
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    to->setCurrentIndex(0);
    Q_EMIT to->activated(0);
    EXPECT_EQ(candidates(), (QStringList{"S1", "S2", "S3", "S13", "S17"}));
    from->setCurrentIndex(4);
    Q_EMIT from->activated(4);
    EXPECT_EQ(to->currentIndex(), 4);
    EXPECT_EQ(candidates(), (QStringList{"S3"}));
    from->setCurrentIndex(0);
    Q_EMIT from->activated(0);
    to->setCurrentIndex(0);
    Q_EMIT to->activated(0);
    c<QCheckBox>("chkAusfall")->click();
    EXPECT_TRUE(candidates().contains("S12"));
    c<QCheckBox>("chkArt")->click();
    EXPECT_TRUE(candidates().contains("S'15%"));
    auto* district = c<TVLComboBox>("cmbKreisAuswahl");
    EXPECT_EQ(district->itemText(0), "alle Kreise");
    district->setCurrentIndex(district->findText("Kreis Süd"));
    Q_EMIT district->activated(district->currentIndex());
    EXPECT_EQ(candidates(), (QStringList{"S2", "S12", "S13", "S'15%", "S17"}));
    // The colours are the grid's cell colours.
    EXPECT_EQ(GS()->cellColor(CSa, candidateRow("S2")), colours::yellow());
    EXPECT_EQ(GS()->cellColor(CSo, candidateRow("S17")), colours::red());
    EXPECT_EQ(GS()->cellColor(CSen, candidateRow("S'15%")), colours::red());
    EXPECT_EQ(GS()->cellColor(CSen, candidateRow("S2")), colours::skyBlue());
    EXPECT_EQ(GS()->cellColor(CNr, 1), colours::lightYellow());
    EXPECT_EQ(GS()->cellColor(CNr, 2), colours::white());
    EXPECT_EQ(GS()->cellFontColor(CName, candidateRow("S2")), colours::blue());
    EXPECT_EQ(GS()->cellFontColor(CName, candidateRow("S12")), colours::black());
    // The level chosen for the division moves both bounds.
    auto* level = c<TVLComboBox>("cmbStaffelStufe");
    level->setCurrentIndex(2);
    Q_EMIT level->activated(2);
    EXPECT_EQ(from->currentIndex(), 2);
    EXPECT_EQ(to->currentIndex(), 2);
    EXPECT_EQ(candidates(), (QStringList{"S2"}));
    c<QToolButton>("btnStufeSpeichern")->click();
    EXPECT_EQ(ReadPlanInfo(m_a).level, 2);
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
    box().answer(Answer::No);
    c<QPushButton>("btnSchiriUebernehmen")->click();
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(matchField(m_a, 1, "SchiriNr"), "0");
    EXPECT_EQ(w->markedMatch(), 1);
    box().clear();

    takeCandidate("S1");
    box().answer(Answer::Yes); // S1: same day (the cup match)
    box().answer(Answer::Yes); // S2: same day (assistant in match 2)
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
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "0");

    // The last match taken while every match has a referee: back to row 1.
    box().clear();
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

TEST_F(AppointmentWindow, AssistantsAndRemovals)
{
    open();
    w->markMatch(2);
    w->GClick();
    takeCandidate("S10");
    c<QPushButton>("btnAssi2Uebernehmen")->click();
    EXPECT_EQ(matchField(m_a, 2, "Linie2"), "S10");
    EXPECT_EQ(matchField(m_a, 2, "Linie1"), "S2");
    EXPECT_EQ(matchField(m_a, 2, "SchiriNr"), "0"); // the opening repair
    EXPECT_EQ(w->markedMatch(), 2);
    EXPECT_EQ(G()->cell(MA2Name, 2), "Jung, Jan");
    c<QPushButton>("btnAssi1Loeschen")->click();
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
    days->setCurrentIndex(9);
    Q_EMIT days->activated(9);
    EXPECT_EQ(Global().RefereeRecentDays, 10);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SRTageTest FROM Ini").toInt(), 28);
    c<QToolButton>("btnTageSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT SRTageTest FROM Ini").toInt(), 10);
    auto* plan = c<QCheckBox>("chkStaffelTageUeberwachen");
    auto* all = c<QCheckBox>("chkTageUeberwachen");
    all->click();
    EXPECT_FALSE(plan->isChecked());
    plan->click();
    EXPECT_FALSE(all->isChecked());
}

TEST_F(AppointmentWindow, AppointmentsPanel)
{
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
    EXPECT_EQ(ui::radioItemIndex(c<QGroupBox>("chkEinsatzSort")), 1);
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
        child<QPushButton>(d, "btnSpeichern")->click();
        return d->result();
    };
    auto* day = c<QComboBox>("cmbSpieltag");
    day->setCurrentIndex(1);
    Q_EMIT day->activated(1);
    EXPECT_EQ(runs, 0); // match 3 has a date
    EXPECT_EQ(G()->cellColor(MZeit, 1), colours::yellow());
    EXPECT_EQ(G()->cellColor(MDatum, 2), colours::yellow());
    w->markMatch(2);
    w->GClick();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "2024-09-15");
    EXPECT_EQ(matchField(m_a, 4, "Zeit"), "10:30");
    EXPECT_EQ(G()->cell(MDatum, 2), "So., 15.09.");
    EXPECT_EQ(G()->cell(MWochentag, 2), "1");
    EXPECT_EQ(G()->cell(MDatumUS, 2), "09.15.2024");
    EXPECT_EQ(G()->cell(MDatumDE, 2), "15.09.2024");
    EXPECT_EQ(G()->cellColor(MDatum, 2), colours::white());
}

TEST_F(AppointmentWindow, LeavingTheDatingWindowWithoutADate)
{
    ui::TerminMatch t;
    t.planId = m_a;
    t.matchNo = 4;
    t.planName = "Kreisliga A";
    ui::TSRTermin d(t, nullptr, QDate(2025, 1, 2));
    EXPECT_EQ(child<OptionalDateEdit>(&d, "edDatum")->text(), "02.01.2025"); // today
    box().answer(Answer::Yes);
    child<QPushButton>(&d, "btnEnde")->click();
    EXPECT_EQ(d.result(), 0);
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, "Spiel terminieren");
    EXPECT_TRUE(box().shown[0].text.endsWith("\n\n\nMöchten Sie für dieses Spiel einen Termin erfassen ?"));
    EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
    d.setVisible(true);
    box().answer(Answer::No);
    child<QPushButton>(&d, "btnEnde")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "");
    // A refused date stores nothing.
    ui::TSRTermin e(t, nullptr);
    child<OptionalDateEdit>(&e, "edDatum")->setDate(QDate());
    box().clear();
    child<QPushButton>(&e, "btnSpeichern")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(matchField(m_a, 4, "DatumAngesetzt"), "");
}

TEST_F(AppointmentWindow, NoPlanAtAll)
{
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
    db::exec(divisionDb(), "ALTER TABLE Spielplan RENAME TO SpielplanWeg");
    c<QPushButton>("btnSchiriLoeschen")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(w->isVisible());
    db::exec(divisionDb(), "ALTER TABLE SpielplanWeg RENAME TO Spielplan");
}

} // namespace
} // namespace vnx::test
