// The window "Internetseiten erstellen" and its preview, through their controls.
#include "common/Controls.h"
#include "common/HtmlTree.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Settings.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "publishing/HtmlGenerator.h"
#include "publishing/ui/THTMLVorschau.h"
#include "publishing/ui/TInet.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"
#include "results/ui/TErgTabEntwick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSlider>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using ui::TInet;

// Indexed by match day minus one; each pair is the home slot and the away slot of a match. Days 4
// to 6 repeat days 1 to 3 with home and away swapped, for example 1-2 on day 1 and 2-1 on day 4,
// so every pair of clubs meets twice. plan() also passes the slot numbers on as the goals, so
// changing a pair changes the results and the standings too.
const std::vector<std::vector<std::pair<int, int>>> kDays{{{1, 2}, {3, 4}}, {{3, 1}, {4, 2}}, {{1, 4}, {2, 3}},
                                                          {{2, 1}, {4, 3}}, {{1, 3}, {2, 4}}, {{4, 1}, {3, 2}}};

// Seeds six plans over two seasons and drives the window by the object names of its controls.
// Dialogs are not run interactively: the modal runner notes what was opened and returns at once,
// so a click on the preview button comes back to the test, which can then read the written page.
class InetWindow : public ProgramFolderTest {
protected:
    // The base class goes first because the plans need its databases. Then come the plans, the
    // changes to single results, and last the standings, which are calculated from those results.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // plan() numbers its clubs 100 + slot, so "103" is the club in slot 3 of each plan. That
        // is why the tests expect "Bezirksliga 3" as the own club.
        Global().HighlightClubNo = "103";
        // An id that none of the seeded plans is meant to have. The first test checks that it is
        // still 999 after several plans were chosen in the window.
        Global().CurrentPlanID = 999;
        QDir().mkpath(Global().HtmlDir);
        // The sole plan of the older season, so choosing that season must leave exactly this name
        // in the plan list.
        m_old = plan("Altliga", "2023/2024", "S", true, true, 0);
        // Type "F" belongs to the newest season but must not be offered. One test later moves this
        // plan to a season of its own.
        m_friendly = plan("Freundschaft", "2024/2025", "F", true, true, 0);
        // Two points for a win and no goal difference, in contrast to the other plans, so that the
        // flags read from the plan can be told apart from fixed values.
        m_two = plan("A-Klasse", "2024/2025", "S", false, false, 1);
        m_league = plan("Bezirksliga", "2024/2025", "S", true, true, 4);
        m_empty = plan("C-Klasse", "2024/2025", "S", true, true, 0);
        m_cup = plan("Kreispokal", "2024/2025", "P", true, true, 0);
        // The league: day 2's second match postponed, day 4's first cancelled and re-dated
        // between days 4 and 5.
        setResult(m_league, 4, 1, ResultState::Cancelled, "2024-08-28");
        // The match days lie a week apart from 2024-08-03. Day 2 is 10 August and day 3 is 17
        // August, so 14 August falls between them; 28 August likewise falls between day 4 (24
        // August) and day 5 (31 August). The page test expects its two catch-up blocks in just
        // these gaps.
        setResult(m_league, 2, 2, ResultState::Postponed, "2024-08-14");
        // Must follow the two setResult calls, otherwise the standings would still count the
        // scores that plan() had stored for those matches.
        CalcStandings(m_league, 1, 4);
        CalcStandings(m_two, 1, 1);
        // The runner receives each dialog in place of a real modal loop. It captures this, so
        // TearDown has to remove it before the fixture is gone.
        ui::setModalRunner([this](QDialog* dlg) {
            // The namespace is cut off so that tests can compare with the bare class name, such as
            // "THTMLVorschau".
            m_opened << QString(dlg->metaObject()->className()).remove("vnx::ui::");
            if (auto* preview = qobject_cast<ui::THTMLVorschau*>(dlg))
                m_previewText = child<QTextBrowser>(preview, "WB")->toPlainText();
            // Answering as if the dialog had been cancelled lets the caller continue at once.
            return int(QDialog::Rejected);
        });
    }
    // The runner and the choosers are set through static functions and outlive a single test.
    // Emptying them keeps a later test from calling a lambda whose captured variables no longer
    // exist.
    void TearDown() override
    {
        ui::setModalRunner({});
        TInet::setColourChooser({});
        TInet::setPictureChooser({});
        ui::THTMLVorschau::setSaveChooser({});
        ProgramFolderTest::TearDown();
    }

    // A plan of 4 clubs and 6 match days (a cup: 1 round) with results up to day played.
    int plan(const QString& name, const QString& season, const QString& type, bool three, bool diff, int played)
    {
        // A cup gets one round named "Finale" with the two matches of the first kDays entry; the
        // other types get six match days.
        const bool cup = type == "P";
        insertRow(divisionDb(), "PlanID",
                  {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", type}, {"Vereine", 4}, {"Spieltage", cup ? 1 : 6}, {"Dreipunkte", three},
                   {"Tordifferenz", diff}, {"Aufsteiger", 1}, {"Absteiger", 1}, {"Relegation", 0}, {"RelegationAbstieg", 0}});
        // The new row has the highest id, which is how its key is found for the rows that refer to
        // it. This must run before another plan is inserted.
        const int id = db::scalar(divisionDb(), "SELECT MAX(\"IDNr\") FROM \"PlanID\"").toInt();
        for (int slot = 1; slot <= 4; ++slot)
            insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", slot}, {"Name", QStringLiteral("%1 %2").arg(name).arg(slot)},
                                                  {"StammNr", QString::number(100 + slot)}});
        // The number runs on through the whole plan and does not restart per day. With two matches
        // a day, day 4 starts at number 7; setResult() relies on this.
        int number = 1;
        for (int day = 1; day <= (cup ? 1 : 6); ++day) {
            // Day 1 is 3 August 2024 and each further day is seven days later, so day 5 is 3
            // August plus 28 days, 31 August.
            const QString date = QDate(2024, 8, 3).addDays(7 * (day - 1)).toString(Qt::ISODate);
            insertRow(divisionDb(), "Termine", {{"PlanID", id}, {"Spieltag", day}, {"Typ", cup ? "P" : "S"}, {"Datum", date}, {"Bezeichnung", cup ? "Finale" : ""}});
            for (const auto& [home, away] : kDays[size_t(day - 1)]) {
                // Both dates start out equal. A match counts as moved in these tests once
                // setResult() changes DatumAngesetzt while Datum stays.
                QVariantMap row{{"PlanID", id}, {"Spieltag", day}, {"SpielNr", number}, {"SpielNrAnzeige", number}, {"Verein1", home}, {"Verein2", away},
                                {"Verein1Stamm", QString::number(100 + home)}, {"Verein2Stamm", QString::number(100 + away)},
                                {"Datum", date}, {"DatumAngesetzt", date}, {"Zeit", "15:00"}};
                // Days up to played get a score made of the slot numbers: 3-1 on day 2 means slot
                // 3 wins 3:1. Later days are stored as having no result. The first number is the
                // points for a win, three or two.
                const ResultCopies r = day <= played ? ResultCopies::forState(ResultState::Score, three ? 3 : 2, home, away, 0, 0)
                                                     : ResultCopies::forState(ResultState::NoResult, three ? 3 : 2);
                // The result is spread over several columns. Taking them from ResultColumns keeps
                // the seeded rows in line with what the program itself understands as a result.
                for (const auto& [field, value] : ResultColumns(r))
                    row[field] = value;
                insertRow(divisionDb(), "Spielplan", row);
                ++number;
            }
        }
        return id;
    }
    // Overwrites the result of one match and, if a date is given, moves the match. It passes three
    // points for a win, so it suits plans created with three set to true.
    void setResult(int planId, int day, int match, ResultState state, const QString& redated = {})
    {
        // Turns day and position into the running number that plan() assigned: day 2, match 2
        // gives 1 * 2 + 2 = 4. It holds only while each day has two matches.
        const int number = (day - 1) * 2 + match;
        for (const auto& [field, value] : ResultColumns(ResultCopies::forState(state, 3)))
            db::exec(divisionDb(), QStringLiteral("UPDATE \"Spielplan\" SET \"%1\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?").arg(field), {value, planId, number});
        // Without a new date the scheduled date stays as it is. With one, only DatumAngesetzt
        // changes, and Datum keeps the day of the match day.
        if (!redated.isEmpty())
            db::exec(divisionDb(), "UPDATE \"Spielplan\" SET \"DatumAngesetzt\" = ? WHERE \"PlanID\" = ? AND \"SpielNr\" = ?", {redated, planId, number});
    }
    // Chooses a plan by its name as a user would. The name must be in the list of the season
    // currently shown, since findText gives -1 for an unknown text.
    void choosePlan(TInet& w, const QString& name)
    {
        auto* plans = child<QComboBox>(&w, "cmbStaffel");
        plans->setCurrentIndex(plans->findText(name));
        // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the test
        // has to send it for the window to load the plan.
        emit plans->activated(plans->currentIndex());
    }
    QStringList items(TInet& w, const char* combo)
    {
        QStringList out;
        auto* c = child<QComboBox>(&w, combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Reads the page from disk anew on each call, so it shows the last one written. EXPECT is used
    // because the ASSERT macros cannot return from a function with a result; a missing file gives
    // a page parsed from nothing.
    ParsedHtml writtenPage()
    {
        QFile f(HtmlPagePath());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return ParseHtml(f.readAll());
    }
    // The titles of the page's blocks in order: match days, catch-ups and standings.
    QStringList blockTitles(const ParsedHtml& page)
    {
        QStringList out;
        // Titles stand alone in their row, so rows with more than one cell are passed over. A
        // match or standings row therefore cannot be taken for a title even if it contains one of
        // these words.
        for (const QStringList& r : page.rowTexts())
            if (r.size() == 1 && (r[0].contains("Spieltag") || r[0] == "Nachholspiele" || r[0].startsWith("Tabelle")))
                out << r[0];
        return out;
    }
    // Reads the stored value and not the one in Global(), so a test can tell a setting that was
    // changed in memory from one that was saved.
    int iniValue(const char* field)
    {
        return db::scalar(masterDb(), QStringLiteral("SELECT \"%1\" FROM \"Ini\"").arg(field)).toInt();
    }

    int m_old = 0, m_friendly = 0, m_two = 0, m_league = 0, m_empty = 0, m_cup = 0;
    // Class names in the order in which dialogs were opened; it stays empty if the window refused
    // to open the preview.
    QStringList m_opened;
    // Filled by the modal runner, because the text can be read only while the preview exists. Each
    // new preview replaces it.
    QString m_previewText;
};

// Goes through the plans in one window, one after the other, so every step also checks that
// nothing is left over from the plan chosen before.
TEST_F(InetWindow, OpensOnTheNewestSeasonAndLoadsPlansWithoutTouchingTheLoadedOne)
{
    TInet w;
    EXPECT_EQ(items(w, "cmbSpielzeit"), (QStringList{"2024/2025", "2023/2024"}));
    // Two seeded plans are absent: "Altliga" belongs to the other season and "Freundschaft" has
    // type "F".
    EXPECT_EQ(items(w, "cmbStaffel"), (QStringList{"A-Klasse", "Bezirksliga", "C-Klasse", "Kreispokal"}));
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentIndex(), 0);
    EXPECT_EQ(w.planState().PlanNr, m_two);
    EXPECT_FALSE(w.planState().MitDreiPunkten);
    EXPECT_FALSE(w.planState().MitTordifferenz);
    EXPECT_EQ(child<QTabWidget>(&w, "PC1")->currentIndex(), 0);
    EXPECT_FALSE(child<QWidget>(&w, "grpTorschuetzen")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(&w, "chkLeerzeile")->isEnabled());

    // The league with results: bis on the last day with a result (a code counts), the
    // following range and the own club.
    choosePlan(w, "Bezirksliga");
    // Day 4 has one cancelled match and one score, and plan() stored no results after it, so 4 is
    // the last day. The following range then begins at 4 + 1 = 5.
    EXPECT_EQ(w.planState().LetzterSpieltag, 4);
    EXPECT_EQ(child<QComboBox>(&w, "cmbSpieltagBis")->currentText(), "4");
    EXPECT_EQ(child<QComboBox>(&w, "cmbTagNachVon")->currentText(), "5");
    EXPECT_TRUE(child<QWidget>(&w, "chkEnde")->isEnabled());
    EXPECT_EQ(ui::radioItem(child<QGroupBox>(&w, "chkTabNach"), 0)->text(), "Tabelle nach dem letzten Spieltag (4)");
    EXPECT_EQ(ui::radioItem(child<QGroupBox>(&w, "chkTabNach"), 1)->text(), "Tabelle aktuell (4)");
    // Slot 3 carries the club number 103 set in SetUp.
    EXPECT_EQ(child<QComboBox>(&w, "cmbVerein")->currentText(), "Bezirksliga 3");
    EXPECT_EQ(child<QComboBox>(&w, "cmbAnzAufsteiger")->currentText(), "1");

    // Without results: empty brackets, bis on the last day, nothing to follow.
    choosePlan(w, "C-Klasse");
    EXPECT_EQ(ui::radioItem(child<QGroupBox>(&w, "chkTabNach"), 1)->text(), "Tabelle aktuell ()");
    EXPECT_EQ(child<QComboBox>(&w, "cmbSpieltagBis")->currentText(), "6");
    EXPECT_FALSE(child<QWidget>(&w, "chkEnde")->isEnabled());

    // A cup: league-only controls off, the counts kept.
    child<QComboBox>(&w, "cmbAnzAbsteiger")->setCurrentIndex(2);
    choosePlan(w, "Kreispokal");
    for (const char* name : {"cmbAnzAufsteiger", "cmbAnzAbsteiger", "cmbRelAuf", "cmbRelAb", "chkTabNach", "chkSpielNr"})
        EXPECT_FALSE(child<QWidget>(&w, name)->isEnabled()) << name;
    // The cup is stored with one relegated club, so 2 can only come from the choice made just
    // before the plan was changed.
    EXPECT_EQ(w.planState().AnzahlAbsteiger, 2);

    auto* seasons = child<QComboBox>(&w, "cmbSpielzeit");
    seasons->setCurrentIndex(1);
    emit seasons->activated(1);
    EXPECT_EQ(items(w, "cmbStaffel"), QStringList{"Altliga"});
    // Still the value from SetUp: the window keeps its plan in planState() and leaves the loaded
    // one alone.
    EXPECT_EQ(Global().CurrentPlanID, 999);
}

// Builds three pages in the same window. The first has match days, standings and a following day,
// the second only standings, the third the scorers of one club.
TEST_F(InetWindow, PreviewWritesTheComposedPageAndOpensThePreview)
{
    TInet w;
    choosePlan(w, "Bezirksliga");
    // The lists start at day 1, so the index is one less than the day.
    child<QComboBox>(&w, "cmbSpieltag")->setCurrentIndex(1);   // 2
    child<QComboBox>(&w, "cmbSpieltagBis")->setCurrentIndex(3); // 4
    // With this item a table follows each day of the range, as the expected titles for days 2 to 4
    // show. The day of the following range has none.
    ui::setRadioItemIndex(child<QGroupBox>(&w, "chkTabNach"), 2);
    child<QCheckBox>(&w, "chkPlanAusg")->setChecked(true);
    child<QPushButton>(&w, "btnVorschau")->click();
    EXPECT_EQ(m_opened, QStringList{"THTMLVorschau"});
    EXPECT_TRUE(m_previewText.contains("Spielzeit 2024/2025")) << m_previewText.toStdString();
    // The browser must have turned the entity into a space; finding its source text would mean
    // that it had been escaped twice or left incomplete.
    EXPECT_FALSE(m_previewText.contains("&nbsp"));
    const ParsedHtml page = writtenPage();
    // The catch-up block after day bis - 1 (3) would come before that day's standings; there is
    // none between days 3 and 4. The following day brings its own catch-up block.
    EXPECT_EQ(blockTitles(page), (QStringList{"2.Spieltag", "Tabelle  -  2. Spieltag", "Nachholspiele", "3.Spieltag", "Tabelle  -  3. Spieltag",
                                              "4.Spieltag", "Tabelle  -  4. Spieltag", "Nachholspiele", "5.Spieltag"}));

    // "nur Tabelle" and the top scorers of one club.
    ui::setRadioItemIndex(child<QGroupBox>(&w, "chkTabNach"), 4);
    child<QPushButton>(&w, "btnVorschau")->click();
    // The range of days 2 to 4 is still selected, so there is one table for each of them, with no
    // match day and no catch-up block.
    EXPECT_EQ(blockTitles(writtenPage()), (QStringList{"Tabelle  -  2. Spieltag", "Tabelle  -  3. Spieltag", "Tabelle  -  4. Spieltag"}));
    ui::setRadioItemIndex(child<QGroupBox>(&w, "chkAusgabe"), 2);
    EXPECT_TRUE(child<QWidget>(&w, "grpTorschuetzen")->isEnabled());
    child<QRadioButton>(&w, "chkTorVerein")->setChecked(true);
    child<QPushButton>(&w, "btnVorschau")->click();
    EXPECT_EQ(writtenPage().root.all("title").front()->textContent(), QStringLiteral("Torschützenliste"));
    EXPECT_EQ(writtenPage().rowTexts().front().front(),
              QStringLiteral("Torschützenliste  -  Bezirksliga 3  -  Bezirksliga  -  Spielzeit  2024/2025"));
    // One entry for each of the three clicks, which shows that no other dialog came up in between.
    EXPECT_EQ(m_opened.size(), 3);
}

// Covers two reasons for refusing to write: a range that ends before it starts, and a plan that
// has vanished. In both cases the old page has to stay absent and no preview may open.
TEST_F(InetWindow, RangeBeforeStartWritesNothing)
{
    TInet w;
    choosePlan(w, "Bezirksliga");
    // Any page from before is removed, so that a file found later could only have been written by
    // these clicks.
    QFile::remove(HtmlPagePath());
    // Index 3 is day 4 and index 1 below is day 2, so the range would run backwards from 4 to 2.
    child<QComboBox>(&w, "cmbSpieltag")->setCurrentIndex(3);
    child<QComboBox>(&w, "cmbSpieltagBis")->setCurrentIndex(1);
    for (int output : {0, 1}) {
        ui::setRadioItemIndex(child<QGroupBox>(&w, "chkAusgabe"), output);
        box().clear();
        child<QPushButton>(&w, "btnVorschau")->click();
        // ASSERT stops the test here, because the next lines read the first entry.
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].title, output == 0 ? "Ergebnisse" : "Spielplan");
        EXPECT_EQ(box().shown[0].text, QStringLiteral("Der Spieltag \"bis\" muss größer oder gleich dem Spieltag \"von\" sein !"));
    }
    EXPECT_FALSE(QFile::exists(HtmlPagePath()));
    EXPECT_TRUE(m_opened.isEmpty());

    // A plan deleted meanwhile: a message, no page.
    child<QComboBox>(&w, "cmbSpieltag")->setCurrentIndex(0);
    // The range now runs from day 1 to day 2 and is valid, so the message has to come from the
    // missing plan. The window still has it selected, as its list was filled earlier.
    db::exec(divisionDb(), "DELETE FROM \"PlanID\" WHERE \"IDNr\" = ?", {m_league});
    box().clear();
    child<QPushButton>(&w, "btnVorschau")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("nicht mehr vorhanden"));
    EXPECT_FALSE(QFile::exists(HtmlPagePath()));
    EXPECT_TRUE(m_opened.isEmpty());
}

// The counts chosen in the window take effect on a page at once but reach the database only
// through the button.
TEST_F(InetWindow, CountChoicesColourTheNextPageAndTheButtonStoresThem)
{
    Global().HighlightClubNo = "0"; // the own club's colour would win over a place colour
    TInet w;
    choosePlan(w, "Bezirksliga");
    child<QComboBox>(&w, "cmbAnzAufsteiger")->setCurrentIndex(2);
    child<QPushButton>(&w, "btnVorschau")->click();
    int promoted = 0;
    const ParsedHtml page = writtenPage();
    // A promoted club has several cells of this class. Only the cell with the place ends in a full
    // stop, as in "1.", so counting those counts each club once.
    for (const HtmlNode* p : page.root.all("p"))
        promoted += p->attr("class") == "TAufDr" && p->textContent().endsWith('.');
    EXPECT_EQ(promoted, 2);
    // The plan was stored with 1 and the page was made with 2, so the preview must not have
    // written the choice.
    EXPECT_EQ(db::scalar(divisionDb(), "SELECT \"Aufsteiger\" FROM \"PlanID\" WHERE \"IDNr\" = ?", {m_league}).toInt(), 1);
    child<QComboBox>(&w, "cmbRelAb")->setCurrentIndex(3);
    child<QPushButton>(&w, "btnAufsteigerSpeichern")->click();
    QSqlQuery r = db::exec(divisionDb(), "SELECT \"Aufsteiger\", \"Absteiger\", \"Relegation\", \"RelegationAbstieg\" FROM \"PlanID\" WHERE \"IDNr\" = ?", {m_league});
    ASSERT_TRUE(r.next());
    // The two counts changed here are stored as 2 and 3, while the other two keep the 1 and 0 from
    // plan().
    EXPECT_EQ((QList<int>{r.value(0).toInt(), r.value(1).toInt(), r.value(2).toInt(), r.value(3).toInt()}), (QList<int>{2, 1, 0, 3}));
}

// Follows settings from the control to Global() and from there to the Ini table. Colours, sizes
// and transparency change Global() at once; the two sliders do so only on saving.
TEST_F(InetWindow, SettingsPageChangesTheSettingsAtOnceAndStoresThem)
{
    // A size that the list does not offer: the list then shows "10", yet the setting stays 3 until
    // the user picks an entry.
    Global().HtmlTitle1Size = 3;
    // Too wide for a percentage, so opening the window sets it back to 90.
    Global().HtmlTableWidth = 120;
    Global().HtmlRowHeight = 3;
    SaveSettings();
    TInet::setColourChooser([](QWidget*, const QColor&) { return QColor(0x12, 0x34, 0x56); });
    TInet w;
    EXPECT_EQ(Global().HtmlTableWidth, 90);
    EXPECT_EQ(child<QLabel>(&w, "lblPixel")->text(), "90");
    EXPECT_EQ(child<QComboBox>(&w, "cmbSTitelSG")->currentText(), "10");
    EXPECT_EQ(Global().HtmlTitle1Size, 3);
    EXPECT_EQ(ui::panelColour(child<QToolButton>(&w, "PnlAufHG")), QColor(0x80, 0xFF, 0x80));

    // Every colour panel through the colour dialog.
    const char* panels[] = {"PnlSHG", "PnlSTitelHG", "PnlSTitelSF", "PnlSpTitelHG", "PnlSpTitelSF", "PnlSpSpalteHG", "PnlSpSpalteSF",
                            "PnlSpDatenHG", "PnlSpDatenSF", "PnlTTitelHG", "PnlTTitelSF", "PnlTSpalteHG", "PnlTSpalteSF", "PnlTDatenHG",
                            "PnlTDatenSF", "PnlAufHG", "PnlAufSF", "PnlAbHG", "PnlAbSF", "PnlRelAufHG", "PnlRelAufSF", "PnlRelAbHG",
                            "PnlRelAbSF", "PnlEigHG", "PnlEigSF"};
    // Runs parallel to panels: the entry at an index is the setting that the panel at the same
    // index changes. Both lists need the same length and order, as the loop takes its end from
    // panels alone.
    const int GlobalContext::*settings[] = {
        &GlobalContext::HtmlPageBg, &GlobalContext::HtmlTitleBg, &GlobalContext::HtmlTitle1Color, &GlobalContext::HtmlTitle2Bg,
        &GlobalContext::HtmlTitle2Color, &GlobalContext::HtmlColumnBg, &GlobalContext::HtmlColumnColor, &GlobalContext::HtmlDataBg,
        &GlobalContext::HtmlDataColor, &GlobalContext::HtmlTableTitleBg, &GlobalContext::HtmlTableTitleColor, &GlobalContext::HtmlTableColumnBg,
        &GlobalContext::HtmlTableColumnColor, &GlobalContext::HtmlTableDataBg, &GlobalContext::HtmlTableDataColor, &GlobalContext::HtmlPromotedBg,
        &GlobalContext::HtmlPromotedColor, &GlobalContext::HtmlRelegatedBg, &GlobalContext::HtmlRelegatedColor, &GlobalContext::HtmlPromotionPlayoffBg,
        &GlobalContext::HtmlPromotionPlayoffColor, &GlobalContext::HtmlRelegationPlayoffBg, &GlobalContext::HtmlRelegationPlayoffColor,
        &GlobalContext::HtmlOwnClubBg, &GlobalContext::HtmlOwnClubColor};
    for (size_t i = 0; i < std::size(panels); ++i) {
        child<QToolButton>(&w, panels[i])->click();
        // The setting holds red in the lowest byte and blue in the highest, so red 0x12, green
        // 0x34 and blue 0x56 become 0x563412. Three different bytes make a swapped order visible.
        EXPECT_EQ(Global().*settings[i], 0x563412) << panels[i];
        EXPECT_EQ(ui::panelColour(child<QToolButton>(&w, panels[i])), QColor(0x12, 0x34, 0x56)) << panels[i];
    }
    // An invalid colour is how the chooser reports that the user cancelled. The 1 set next is a
    // marker that must survive the click.
    TInet::setColourChooser([](QWidget*, const QColor&) { return QColor(); }); // Cancel
    Global().HtmlPageBg = 1;
    child<QToolButton>(&w, "PnlSHG")->click();
    EXPECT_EQ(Global().HtmlPageBg, 1);

    // Copy buttons.
    Global().HtmlDataBg = 0x111111;
    // Each source gets a value of its own, so the checks below show which colour was copied and
    // not just that something changed.
    Global().HtmlDataColor = 0x222222;
    Global().HtmlTitle2Bg = 0x333333;
    child<QPushButton>(&w, "SpeedButton1")->click();
    EXPECT_EQ(Global().HtmlOwnClubBg, 0x111111);
    EXPECT_EQ(Global().HtmlOwnClubColor, 0x222222);
    child<QPushButton>(&w, "SpeedButton2")->click();
    EXPECT_EQ(Global().HtmlTableTitleBg, 0x333333);
    EXPECT_EQ(Global().HtmlTableDataColor, 0x222222);
    child<QPushButton>(&w, "SpeedButton3")->click();
    EXPECT_EQ(Global().HtmlRelegationPlayoffBg, 0x111111);
    EXPECT_EQ(Global().HtmlPromotedColor, 0x222222);
    // The panel has to show the copied colour too, or the user would see a colour that is no
    // longer the setting.
    EXPECT_EQ(ui::panelColour(child<QToolButton>(&w, "PnlRelAbHG")), QColor(0x11, 0x11, 0x11));

    // Transparency and sizes.
    child<QCheckBox>(&w, "chkSpDatenTrans")->click();
    EXPECT_TRUE(Global().HtmlDataTransparent);
    child<QCheckBox>(&w, "chkSHGTrans")->click();
    EXPECT_TRUE(Global().HtmlPageTransparent);
    auto* size = child<QComboBox>(&w, "cmbSTitelSG");
    size->setCurrentIndex(4);
    emit size->activated(4);
    EXPECT_EQ(Global().HtmlTitle1Size, 12);

    // Width modes: pixel sets 800, back to percent 90; the bars reach the settings only on saving.
    auto* width = child<QGroupBox>(&w, "chkBreite");
    ui::setRadioItemIndex(width, 1);
    // Pixel widths are stored with 10000 added, which separates them from percentages: 800 pixels
    // become 10800, while 90 percent stays 90.
    EXPECT_EQ(Global().HtmlTableWidth, 10800);
    EXPECT_EQ(child<QLabel>(&w, "Label3")->text(), "Breite der Tabelle in Pixel");
    EXPECT_EQ(child<QSlider>(&w, "TBSeite")->value(), 800);
    child<QSlider>(&w, "TBSeite")->setValue(1000);
    EXPECT_EQ(child<QLabel>(&w, "lblPixel")->text(), "1000");
    // Moving the slider changes the label alone. The setting keeps 10800 until something saves,
    // here the page switch that makes it 11000.
    EXPECT_EQ(Global().HtmlTableWidth, 10800);
    child<QSlider>(&w, "TBHoehe")->setValue(4);
    EXPECT_EQ(child<QLabel>(&w, "LbLHoehe")->text(), "4");
    EXPECT_EQ(Global().HtmlRowHeight, 3);
    child<QTabWidget>(&w, "PC1")->setCurrentIndex(1); // a page switch saves
    EXPECT_EQ(Global().HtmlTableWidth, 11000);
    EXPECT_EQ(iniValue("HTMLTabBreite"), 11000);
    EXPECT_EQ(iniValue("HTMLZeilenHoehe"), 4);
    EXPECT_EQ(iniValue("HTMLGroesseTitel1"), 12);
    EXPECT_EQ(iniValue("HTMLDatenTrans"), 1);
    ui::setRadioItemIndex(width, 0);
    // Changing the mode writes its start value straight away, unlike a move of the slider.
    EXPECT_EQ(Global().HtmlTableWidth, 90);
    child<QPushButton>(&w, "btnVorschau")->click(); // the preview saves too
    EXPECT_EQ(iniValue("HTMLTabBreite"), 90);
}

// A chosen picture is copied into the HTML folder, where another file may already have its name.
// The setting must name the copy and the older file must stay untouched.
TEST_F(InetWindow, BackgroundPictureIsTheOneThePagesUse)
{
    const QString outside = programDir() + "Bilder/";
    QDir().mkpath(outside);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue = red;
    blue.fill(Qt::blue);
    // The format is given explicitly because Qt can read but not write GIF. Reading works all the
    // same, as the content is recognised and not just the ending.
    ASSERT_TRUE(red.save(outside + "rasen.gif", "PNG"));
    ASSERT_TRUE(blue.save(Global().HtmlDir + "rasen.gif", "PNG")); // an older file of that name
    QFile bad(outside + "kaputt.jpg");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Bild");
    bad.close();

    QString chosen = outside + "rasen.gif";
    // Captures chosen by reference, so assigning a new path later changes what the next click
    // picks.
    TInet::setPictureChooser([&](QWidget*) { return chosen; });
    TInet w;
    child<QPushButton>(&w, "btnHGrund")->click();
    // "rasen.gif" is taken by the blue picture, so the red one gets a number in its name. The
    // colours of the first pixels then prove which file is which.
    EXPECT_EQ(Global().HtmlBgPicture, "rasen_2.gif");
    EXPECT_EQ(QImage(Global().HtmlDir + "rasen_2.gif").pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(QImage(Global().HtmlDir + "rasen.gif").pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_FALSE(child<QLabel>(&w, "Image1")->pixmap().isNull());
    EXPECT_EQ(db::scalar(masterDb(), "SELECT \"HTMLBildHG\" FROM \"Ini\"").toString(), "rasen_2.gif");
    child<QPushButton>(&w, "btnHGrund")->click(); // the same file again: the same name
    // The same content is already there as "rasen_2.gif" and is used again; repeated clicks must
    // not fill the folder with copies.
    EXPECT_EQ(Global().HtmlBgPicture, "rasen_2.gif");

    chosen = outside + "kaputt.jpg";
    box().clear();
    child<QPushButton>(&w, "btnHGrund")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_TRUE(box().shown[0].text.contains("kann nicht als Bild gelesen werden"));
    // A file that is no picture leaves the earlier choice in place, and the next line checks that
    // it was not copied either.
    EXPECT_EQ(Global().HtmlBgPicture, "rasen_2.gif");
    EXPECT_FALSE(QFile::exists(Global().HtmlDir + "kaputt.jpg"));

    child<QPushButton>(&w, "btnHBildLoeschen")->click();
    EXPECT_EQ(Global().HtmlBgPicture, "");
    EXPECT_EQ(child<QLabel>(&w, "Image1")->text(), "kein Bild");
}

// The checks run inside the modal runner, while the preview is open. The click on the last line
// starts them and returns when the runner does.
TEST_F(InetWindow, PreviewShowsThePageAndSavesItWithItsPictures)
{
    for (const char* gif : {"up.gif", "down.gif"}) {
        QFile f(Global().HtmlDir + gif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file contains its own name, so a copy can be recognised by its content later.
        f.write(gif);
    }
    QImage pic(2, 2, QImage::Format_RGB32);
    pic.fill(Qt::green);
    ASSERT_TRUE(pic.save(Global().HtmlDir + "bild.gif", "PNG"));
    Global().HtmlBgPicture = "bild.gif";
    TInet w;
    choosePlan(w, "Bezirksliga");
    ui::setModalRunner({});
    ui::setModalRunner([&](QDialog* dlg) {
        auto* preview = qobject_cast<ui::THTMLVorschau*>(dlg);
        // The lambda returns an int, so ASSERT cannot be used; the check for null after it ends
        // the run instead.
        EXPECT_TRUE(preview);
        if (!preview)
            return int(QDialog::Rejected);
        EXPECT_TRUE(child<QTextBrowser>(preview, "WB")->toPlainText().contains("Bezirksliga 1"));
        EXPECT_EQ(child<QSlider>(preview, "TB1")->value(), 10);
        child<QSlider>(preview, "TB1")->setValue(4);
        EXPECT_EQ(child<QLabel>(preview, "Label1")->text(), "4");

        const QString target = programDir() + "Ziel/";
        QDir().mkpath(target);
        // An older file of the same name lies in the target folder. The copy has to replace it,
        // which the content "up.gif" in place of "alt" shows.
        QFile old(target + "up.gif");
        EXPECT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
        old.close();
        QString start;
        ui::THTMLVorschau::setSaveChooser([&](QWidget*, const QString& folder) {
            start = folder;
            return target + "liga.html";
        });
        child<QPushButton>(preview, "btnSpeichern")->click();
        // No folder has been saved to yet, so the chooser starts in the HTML folder. The next save
        // starts in the folder used last.
        EXPECT_EQ(start, Global().HtmlDir);
        for (const char* f : {"liga.html", "up.gif", "down.gif", "bild.gif"})
            EXPECT_TRUE(QFile::exists(target + f)) << f;
        QFile up(target + "up.gif");
        EXPECT_TRUE(up.open(QIODevice::ReadOnly));
        EXPECT_EQ(up.readAll(), QByteArray("up.gif"));
        EXPECT_EQ(Global().HtmlSaveDir, target);
        EXPECT_EQ(db::scalar(masterDb(), "SELECT \"HTMLSpeicherVerz\" FROM \"Ini\"").toString(), target);

        // Into the HTML folder: only the page; the page itself: nothing.
        ui::THTMLVorschau::setSaveChooser([&](QWidget*, const QString& folder) {
            start = folder;
            return Global().HtmlDir + "kopie.html";
        });
        child<QPushButton>(preview, "btnSpeichern")->click();
        EXPECT_EQ(start, target);
        EXPECT_TRUE(QFile::exists(Global().HtmlDir + "kopie.html"));
        EXPECT_EQ(Global().HtmlSaveDir, Global().HtmlDir);

        // Cancel still stores the folder; a folder that cannot be written names the files.
        Global().HtmlSaveDir = target;
        // An empty name stands for a cancelled chooser. The save before had changed the folder, so
        // finding target in the database shows that cancelling stored it.
        ui::THTMLVorschau::setSaveChooser([](QWidget*, const QString&) { return QString(); });
        child<QPushButton>(preview, "btnSpeichern")->click();
        EXPECT_EQ(db::scalar(masterDb(), "SELECT \"HTMLSpeicherVerz\" FROM \"Ini\"").toString(), target);
        ui::THTMLVorschau::setSaveChooser([&](QWidget*, const QString&) { return programDir() + "fehlt/seite.html"; });
        box().clear();
        child<QPushButton>(preview, "btnSpeichern")->click();
        // Several files fail, yet a single message has to list them all, the page as well as its
        // pictures.
        EXPECT_EQ(box().shown.size(), 1u);
        EXPECT_TRUE(box().texts().join("").contains("seite.html"));
        EXPECT_TRUE(box().texts().join("").contains("down.gif"));
        return int(QDialog::Rejected);
    });
    child<QPushButton>(&w, "btnVorschau")->click();
}

TEST_F(InetWindow, SeasonOfOnlyFriendlyPlansOffersNothingToWrite)
{
    // Puts the friendly plan into the newest season, which the window opens on. The season is
    // offered although its plan list stays empty.
    db::exec(divisionDb(), "UPDATE \"PlanID\" SET \"Spielzeit\" = '2025/2026' WHERE \"IDNr\" = ?", {m_friendly});
    TInet w;
    EXPECT_EQ(child<QComboBox>(&w, "cmbSpielzeit")->currentText(), "2025/2026");
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->count(), 0);
    QFile::remove(HtmlPagePath());
    child<QPushButton>(&w, "btnVorschau")->click();
    EXPECT_EQ(box().texts(), QStringList{"Keine Staffel vorhanden."});
    EXPECT_FALSE(QFile::exists(HtmlPagePath()));
    EXPECT_TRUE(m_opened.isEmpty());
}

} // namespace
} // namespace vnx::test
