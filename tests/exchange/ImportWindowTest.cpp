// The import window through its controls: kinds and file lists, reading a file into its page,
// marks, delete and move, the player selection, the options and closing.
#include "ExchangeFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "core/MasterLock.h"
#include "core/Settings.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeRead.h"
#include "exchange/MasterImport.h"
#include "exchange/PlanRecords.h"
#include "exchange/ui/TfrmDatImport.h"
#include "registration/ui/TMeldeImport.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QProgressDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using namespace vnx::test::received;
using vnx::test::child;
using vnx::test::writeFile;

namespace {

// A record in its real layout: every field "0" (a full date "30.12.1899") unless given.
QByteArray recordOf(const RecordDef& def, const std::map<int, QByteArray>& values)
{
    // Builds one line from the record definition: the tag, each field after a tab, then two tabs
    // and the line end. The map uses field numbers from 1 while def.fields counts from 0, hence f
    // - 1. A given value wins even when it is empty, which is how a test asks for an empty field.
    QByteArray l = def.tag;
    for (int f = 1; f <= def.fieldCount(); ++f) {
        const auto it = values.find(f);
        l += '\t' + (it != values.end()                                 ? it->second
                     : def.fields[size_t(f - 1)].kind == ValueKind::FullDate ? QByteArray("30.12.1899")
                                                                          : QByteArray("0"));
    }
    return l + "\t\t\r\n";
}

// The head record of a plan file, for a plan or for referee appointments. The window shows field 5
// as the season, S in field 7 as "Staffel", D in field 8 as "Doppelrunde" and field 20 as the
// number of matches; field 27 is the code by which, with the season, a stored plan is found. A
// test that passes 1 for matches adds one match line.
QByteArray pid(int matches, const QByteArray& season, const QByteArray& code, bool appointments = false)
{
    return recordOf(appointments ? sasPlanIdDef() : planRecordDef(PlanRecord::PID),
                    {{1, "Kreisliga"}, {2, "12"}, {3, "12"}, {5, season}, {7, "S"}, {8, "D"},
                     {20, QByteArray::number(matches)}, {27, code}});
}
// One match with default values in every field, enough to go with a head record that announces one
// match.
const QByteArray kSplanLine = recordOf(planRecordDef(PlanRecord::SPLAN), {});
// A whole club record: only the plan for the clubs' registration program carries the short one.
const QByteArray kClub = rec(MasterRecord::V, {{1, QStringLiteral("100")}, {2, QStringLiteral("SV Nord")}});

// A player line with 29 fields: five are written out, the loop adds 6 to 29. Field 1 is the pass
// number, 5 the birth date, 22 the club's name and 23 the gender, where "1" shows as m and "0" as
// w. The name is built from the pass number, so pass 1 gives Name1.
QByteArray playerOf(const QByteArray& pass, const QByteArray& birth, const QByteArray& gender)
{
    QByteArray l = "S\t" + pass + "\t5\tName" + pass + "\tVor\t" + birth;
    for (int f = 6; f <= 29; ++f)
        l += '\t' + (f == 23 ? gender : f == 22 ? QByteArray("SV Nord") : QByteArray("0"));
    return l + "\t\r\n";
}

// Base for tests that work the window through its child widgets. Files are put into the exchange
// folder, the window is opened, and the helpers read back labels, grids and lists by object name;
// the import tests further down build on the same helpers.
class ImportWindowTest : public test::ExchangeTest {
protected:
    // Stays empty until open() is called, so a test can first prepare files, settings and tables.
    std::unique_ptr<ui::TfrmDatImport> w;

    void SetUp() override
    {
        ExchangeTest::SetUp();
        // The tests write straight into both folders, so they have to exist before the first file.
        QDir().mkpath(Global().ExchangeDir);
        QDir().mkpath(Global().ExchangeArchiveDir);
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture clears away what it works on.
        w.reset();
        ExchangeTest::TearDown();
    }
    // Calling it again builds the new window first and then destroys the old one, because the
    // assignment happens after the construction.
    void open() { w = std::make_unique<ui::TfrmDatImport>(); }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    QPushButton* button(const char* name) { return child<QPushButton>(w.get(), name); }
    TStringAlignGrid* grid(const char* name) { return child<TStringAlignGrid>(w.get(), name); }
    QStringList files() { return test::listTexts(w.get(), "FL1"); }
    // Wraps the records as the single payload of an exchange file and writes it into the exchange
    // folder. The extension in the name decides under which kind the file is listed. An existing
    // file of that name is replaced.
    QString put(const QString& name, const QByteArray& records, const QByteArray& title = "Titel")
    {
        writeFile(Global().ExchangeDir + name, archiveOf({{"datei.EPX", payloadOf(records)}}, title));
        return name;
    }
    // Reads one column through the model that the view shows, so after a selection the result
    // holds the remaining players in display order.
    QStringList players(int col)
    {
        auto* v = child<QTableView>(w.get(), "GSpieler");
        QStringList out;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            out << v->model()->index(r, col).data().toString();
        return out;
    }
    // Sends the view's signal directly, which works without a visible window or a mouse position.
    // Rows count from 0 here, while gridClick counts from 1 below the heading.
    void clickPlayer(int row)
    {
        auto* v = child<QTableView>(w.get(), "GSpieler");
        emit v->clicked(v->model()->index(row, 0));
    }
};

TEST_F(ImportWindowTest, OpensOnTheOptionsPageAndEachKindSetsItsTexts)
{
    open();
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PC")->currentIndex(), ImpOptions);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(button("btnImport")->isEnabled());

    // The three files test the list: extensions match in either case, the empty leer.SKR is left
    // out, and a.skr comes before B.SKR, which a plain byte order would turn round.
    put(QStringLiteral("a.skr"), kDistrict);
    writeFile(Global().ExchangeDir + QStringLiteral("leer.SKR"), "");
    put(QStringLiteral("B.SKR"), kDistrict);
    // The expected texts come from the same table that describes the kinds, so a kind added there
    // is tested without a change here.
    for (const ImportKindInfo& k : importKinds()) {
        press(k.button);
        EXPECT_EQ(child<QStackedWidget>(w.get(), "PC")->currentIndex(), k.page) << k.button;
        EXPECT_EQ(button("btnImport")->text(), QString::fromUtf8(k.importCaption));
        EXPECT_TRUE(button("btnImport")->isEnabled());
        EXPECT_EQ(text("lblMark"), QString::fromUtf8(k.markLine));
        EXPECT_EQ(button(k.button)->toolTip(), QString::fromUtf8(k.hint));
        // The window is not shown in this test, so isVisible() would be false throughout;
        // isVisibleTo() tells whether the button would appear with its window.
        EXPECT_EQ(button("BtnEinstellSpieler")->isVisibleTo(w.get()), k.page == ImpPlayers);
    }
    press("btnKreise");
    EXPECT_EQ(files(), QStringList({QStringLiteral("a.skr"), QStringLiteral("B.SKR")}));
    // Going back to the options leaves no kind chosen, so there must be neither files nor an
    // active import button.
    press("btnEinstellungen");
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(button("btnImport")->isEnabled());
}

TEST_F(ImportWindowTest, SelectingAFileFillsItsPageAndMarksCount)
{
    // Three players with different content: a man with a birth date, a woman without one and a
    // woman with one. The title contains markup to show that it is displayed as typed.
    put(QStringLiteral("Sp.SSL"), kClub + playerOf("1", "01.02.1990", "1") + playerOf("2", "", "0") + playerOf("3", "05.05.2005", "0"),
        "Spieler <b>fett</b>");
    open();
    press("btnSpieler");
    w->selectFile(QStringLiteral("Sp.SSL"));
    EXPECT_EQ(text("lblBemerk"), QStringLiteral("Spieler <b>fett</b>"));
    // With automatic text format a label would render the tags of a file's title; plain text keeps
    // them visible.
    EXPECT_EQ(child<QLabel>(w.get(), "lblBemerk")->textFormat(), Qt::PlainText);
    EXPECT_EQ(players(0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(players(5), QStringList({"m", "w", "w"}));
    EXPECT_EQ(grid("GVereine")->cell(0, 1), QStringLiteral("100"));
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Spieler markiert"));

    // Marks the first and third player and leaves the second, so the count cannot be confused with
    // the last row clicked.
    clickPlayer(0);
    clickPlayer(2);
    EXPECT_EQ(text("lblMark"), QStringLiteral("2 Spieler markiert"));
    // Space on the current row unmarks it as a click does.
    w->show();
    auto* playerList = child<QTableView>(w.get(), "GSpieler");
    playerList->setFocus();
    // Ctrl+Home makes the first row current, so Space acts on pass 1, marked above. Pass 3 then
    // remains as the one mark.
    QTest::keyClick(playerList, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(playerList, Qt::Key_Space);
    EXPECT_EQ(w->markCount(ImpPlayers), 1);
    ASSERT_EQ(w->markedRecords(ImpPlayers).size(), 1u);
    // Field 1 is the pass number: it shows which player kept the mark, where the count alone would
    // not.
    EXPECT_EQ(w->markedRecords(ImpPlayers)[0]->field(1), QStringLiteral("3"));
    press("btnAllesMarkieren");
    EXPECT_EQ(text("lblMark"), QStringLiteral("3 Spieler markiert"));
    press("btnMarkierungLoeschen");
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Spieler markiert"));
    EXPECT_TRUE(w->markedRecords(ImpPlayers).empty());

    // A district file without K records: one empty data row, nothing to mark.
    put(QStringLiteral("k.SKR"), kClub);
    press("btnKreise");
    w->selectFile(QStringLiteral("k.SKR"));
    // One heading row and one blank data row. The blank row stands for no record, so neither
    // marking everything nor clicking it may raise the count.
    EXPECT_EQ(grid("GKreise")->rowCount(), 2);
    EXPECT_EQ(grid("GKreise")->cell(0, 1), QString());
    press("btnAllesMarkieren");
    EXPECT_EQ(w->markCount(ImpDistricts), 0);
    w->gridClick(1);
    EXPECT_EQ(w->markCount(ImpDistricts), 0);
}

TEST_F(ImportWindowTest, ARefusedFileFillsNoPageAndDisablesTheImport)
{
    put(QStringLiteral("gut.SSL"), kClub + playerOf("1", "01.02.1990", "1"));
    // 31 February has the right form but is no date. The rest of the record equals the good file,
    // so the date is what gets the file refused.
    put(QStringLiteral("schlecht.SSL"), kClub + playerOf("1", "31.02.1990", "1"));
    ScopedScriptedDialogs d;
    open();
    press("btnSpieler");
    w->selectFile(QStringLiteral("gut.SSL"));
    ASSERT_EQ(players(0).size(), 1);
    // Taken after the good file was read, so what the comparison covers is the refused reading: it
    // must leave no new or changed file behind.
    const auto before = test::folderContents(Global().ProgramDir);
    w->selectFile(QStringLiteral("schlecht.SSL"));
    // One message in all means that the good file was read without any.
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Importdatei lesen"));
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("31.02.1990")));
    // The page must be empty, not still filled with the good file's player, who could otherwise be
    // imported under the wrong file.
    EXPECT_TRUE(players(0).isEmpty());
    EXPECT_EQ(grid("GVereine")->cell(0, 1), QString());
    EXPECT_FALSE(button("btnImport")->isEnabled());
    EXPECT_EQ(test::folderContents(Global().ProgramDir), before);
}

TEST_F(ImportWindowTest, FolderSwitchEmptiesEveryListAndGuardsTheMove)
{
    put(QStringLiteral("v.SVR"), kClub);
    // Same content under another kind's extension; it must not turn up in the club list below.
    put(QStringLiteral("s.SSR"), kClub);
    open();
    press("btnVereine");
    w->selectFile(QStringLiteral("v.SVR"));
    ASSERT_EQ(grid("GVereine")->cell(1, 1), QStringLiteral("SV Nord"));
    w->chooseFolder(1);
    // The grid is emptied with the folder switch, since its records came from a file that is no
    // longer in the list.
    EXPECT_EQ(grid("GVereine")->cell(1, 1), QString());
    EXPECT_TRUE(files().isEmpty());
    // The move leads into the archive, so it is switched off while the archive itself is shown and
    // returns with the exchange folder.
    EXPECT_FALSE(button("btnVDateiVerschieben")->isEnabled());
    w->chooseFolder(0);
    EXPECT_EQ(files(), QStringList{QStringLiteral("v.SVR")});
    EXPECT_TRUE(button("btnVDateiVerschieben")->isEnabled());
}

TEST_F(ImportWindowTest, DeleteAndMoveIntoTheArchive)
{
    ScopedScriptedDialogs d;
    put(QStringLiteral("Kreise1.SKR"), kDistrict);
    put(QStringLiteral("Kreise2.skr"), kDistrict);
    // Sets the highest number in the archive, in lower case. The next name is Kreise12: numbering
    // goes on after 11 instead of taking the free 1, and the case of the name does not count.
    writeFile(Global().ExchangeArchiveDir + QStringLiteral("kreise11.SKR"), "x");
    open();
    press("btnKreise");
    // Nothing is selected yet, so the button asks for a file instead of deleting.
    press("btnVDateiLoeschen");
    EXPECT_EQ(d.texts(), QStringList{QStringLiteral("Markieren Sie eine Importdatei !")});
    d.clear();

    w->selectFile(QStringLiteral("Kreise1.SKR"));
    press("btnVDateiVerschieben");
    EXPECT_TRUE(QFileInfo::exists(Global().ExchangeArchiveDir + QStringLiteral("Kreise12.SKR")));
    // A move, not a copy: the file must have left the exchange folder.
    EXPECT_FALSE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("Kreise1.SKR")));
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Importdatei verschieben"));
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Die Import-Datei wurde unter dem Namen\n\nKreise12.SKR\n\n")));
    // The list is refreshed after the move and keeps the file's own spelling, here with a small
    // extension.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Kreise2.skr")});

    w->selectFile(QStringLiteral("Kreise2.skr"));
    press("btnVDateiLoeschen");
    EXPECT_TRUE(files().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("Kreise2.skr")));

    // Referee appointments keep their extension.
    d.clear();
    // Gives the appointments file a plan with its season and code. Without one, selecting the file
    // brings up a message, which PlanSummaryFoundAndNotFound tests.
    db::exec(divisionDb(), QStringLiteral("INSERT INTO PlanID (Spielzeit, Kennung, Bezeichnung, PlanTyp) VALUES ('2024/2025', 'KL', 'Kreisliga', 'S')"));
    put(QStringLiteral("ans.SAS"), pid(0, "2024/2025", "KL", true));
    press("btnSRAnsetz");
    w->selectFile(QStringLiteral("ans.SAS"));
    press("btnVDateiVerschieben");
    // The file's own word ans is kept and gets the number 1. An import archives such a file under
    // SRAnsetzungen instead.
    EXPECT_TRUE(QFileInfo::exists(Global().ExchangeArchiveDir + QStringLiteral("ans1.SAS")));
}

TEST_F(ImportWindowTest, PlanSummaryFoundAndNotFound)
{
    ScopedScriptedDialogs d;
    // The head announces one match and one match line follows.
    put(QStringLiteral("neu.SSP"), pid(1, "2024/2025", "KL") + kSplanLine);
    open();
    press("btnSpielplan");
    w->selectFile(QStringLiteral("neu.SSP"));
    TStringAlignGrid* gs = grid("GS");
    // Column 1 of the summary is the file and column 2 the stored plan, so column 1 is complete
    // even when no plan was found.
    EXPECT_EQ(gs->cell(1, 1), QStringLiteral("2024/2025"));
    EXPECT_EQ(gs->cell(1, 4), QStringLiteral("Staffel"));
    EXPECT_EQ(gs->cell(1, 5), QStringLiteral("Doppelrunde"));
    EXPECT_EQ(gs->cell(1, 8), QStringLiteral("1"));
    EXPECT_EQ(text("Label5"), QStringLiteral("ist in Ihren Daten nicht vorhanden."));
    EXPECT_TRUE(text("Label9").contains(QStringLiteral("hinzugefügt")));
    EXPECT_TRUE(d.shown.empty());

    // Same season and code as the file, but another name and E instead of D for the round. The
    // differing values prove that column 2 is read from the database.
    db::exec(divisionDb(), QStringLiteral("INSERT INTO PlanID (Spielzeit, Kennung, Bezeichnung, PlanTyp, StaffelTyp, Vereine) "
                                          "VALUES ('2024/2025', 'KL', 'Alt', 'S', 'E', 10)"));
    const int id = db::scalar(divisionDb(), QStringLiteral("SELECT MAX(IDNr) FROM PlanID")).toInt();
    db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (?, 'P1')"), {id});
    // Selecting the same name again has to read and compare anew, since the plan was added after
    // the first selection.
    w->selectFile(QStringLiteral("neu.SSP"));
    EXPECT_EQ(text("Label5"), QStringLiteral("ist in Ihren Daten bereits vorhanden."));
    EXPECT_EQ(gs->cell(2, 3), QStringLiteral("Alt"));
    EXPECT_EQ(gs->cell(2, 5), QStringLiteral("einfache Runde"));
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("VORSICHT !")));
    // The warning informs but does not block: the user may still replace the plan.
    EXPECT_TRUE(button("btnImport")->isEnabled());

    // The import replaces the stored plan (ImportPlanWindowTest has the rest).
    d.clear();
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Der Spielplan wurde importiert.")));
    EXPECT_FALSE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("neu.SSP")));

    // Referee appointments: never the warning; a missing plan disables the import.
    d.clear();
    put(QStringLiteral("a.SAS"), pid(0, "2024/2025", "KL", true));
    // The code XX belongs to no stored plan, while a.SAS names the plan imported above.
    put(QStringLiteral("b.SAS"), pid(0, "2024/2025", "XX", true));
    press("btnSRAnsetz");
    EXPECT_FALSE(child<QWidget>(w.get(), "pnlPlan")->isVisibleTo(w.get()));
    w->selectFile(QStringLiteral("a.SAS"));
    EXPECT_TRUE(d.shown.empty());
    EXPECT_TRUE(button("btnImport")->isEnabled());
    w->selectFile(QStringLiteral("b.SAS"));
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Schiedsrichteransetzungen importieren"));
    // Appointments can only be entered into an existing plan. A plan file in the same position
    // stays importable, because it brings the plan along.
    EXPECT_FALSE(button("btnImport")->isEnabled());
}

TEST_F(ImportWindowTest, FrameworkAndRefereeEvaluationPages)
{
    // A reference into the definitions, used to build both evaluation records below.
    const RecordDef& ssi = evaluationRecordDef(EvaluationRecord::SSI);
    ScopedScriptedDialogs d;
    db::exec(divisionDb(), QStringLiteral("INSERT INTO RahmenIni (Bezeichnung, Spielzeit) VALUES ('Kreisliga süd', '2024/2025')"));
    // The byte FC is ü in the file's single-byte text. The literal is split because a hex escape
    // takes in every hex digit that follows, and the d of süd is one.
    put(QStringLiteral("r.RTP"), recordOf(evaluationRecordDef(EvaluationRecord::INI), {{1, "Kreisliga s\xfc" "d"}, {2, "2024/2025"}}));
    // Two records with different seasons, the second without a club number. They test the season
    // label and the row that cannot be marked.
    put(QStringLiteral("e.SSI"), kClub + recordOf(ssi, {{1, "100"}, {2, "SV Nord"}, {3, "2023/2024"}})
                                     + recordOf(ssi, {{1, ""}, {2, "ohne"}, {3, "2024/2025"}}));
    open();
    press("btnRahmenterminplan");
    w->selectFile(QStringLiteral("r.RTP"));
    EXPECT_EQ(text("lblRBezeichnung"), QStringLiteral("Kreisliga süd"));
    ASSERT_EQ(d.shown.size(), 1u);
    // The name appears in capitals except for ü, so the expected text has to keep the small
    // letter.
    EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("\"KREISLIGA SüD\"")));

    press("btnSRSollIst");
    w->selectFile(QStringLiteral("e.SSI"));
    // The label shows the season of the second record, not that of the first.
    EXPECT_EQ(text("lblSpielzeit"), QStringLiteral("2024/2025"));
    EXPECT_EQ(grid("GE")->cell(1, 1), QStringLiteral("SV Nord"));
    w->gridClick(2); // no club number: ignored
    EXPECT_EQ(text("lblMark"), QStringLiteral("keine Vereine markiert"));
    w->gridClick(1);
    EXPECT_EQ(text("lblMark"), QStringLiteral("1 Vereine markiert"));
    w->gridClick(1);
    // After marking and unmarking the line shows the number 0, while "keine" stands there as long
    // as nothing was marked; the ignored click on row 2 left it so.
    EXPECT_EQ(text("lblMark"), QStringLiteral("0 Vereine markiert"));
}

TEST_F(ImportWindowTest, PlayerSelection)
{
    // The age classes are worked out from this season, so it is fixed here; with another one the
    // birth years below would shift.
    Global().CurrentSeason = QStringLiteral("2008/2009");
    // The four cover the cases of the selection: a man born 1990, a woman without a birth date, a
    // woman born 2005, and a player born 1985 with no gender.
    put(QStringLiteral("p.SSL"), playerOf("1", "01.02.1990", "1") + playerOf("2", "", "0") + playerOf("3", "05.05.2005", "0")
                                     + playerOf("4", "01.01.1985", ""));
    open();
    press("btnSpieler");
    w->selectFile(QStringLiteral("p.SSL"));
    auto* sex = child<QGroupBox>(w.get(), "chkSpGeschlecht");
    auto* von = child<OptionalDateEdit>(w.get(), "edDatumVon");
    auto* bis = child<OptionalDateEdit>(w.get(), "edDatumBis");
    auto* age = child<QComboBox>(w.get(), "cmbAltersklasse");
    // Applies the current settings and returns the pass numbers left, so that each check states
    // one combination of settings.
    const auto show = [&] {
        press("btnSpAnzeige");
        return players(0);
    };
    // Index 1 keeps the men and index 2 the women. Player 4 has an empty gender and appears in
    // neither; index 0 sets no condition.
    ui::setRadioItemIndex(sex, 1);
    EXPECT_EQ(show(), QStringList({"1"}));
    ui::setRadioItemIndex(sex, 2);
    EXPECT_EQ(show(), QStringList({"2", "3"}));
    ui::setRadioItemIndex(sex, 0);

    age->setCurrentIndex(2);
    // A choice made in code does not emit activated, so the test sends it; the handler then fills
    // both date fields.
    emit age->activated(2);
    EXPECT_EQ(von->date(), QDate(1990, 1, 1));
    EXPECT_EQ(bis->date(), QDate(1991, 12, 31));
    EXPECT_EQ(show(), QStringList({"1", "2"})); // no birth date passes
    age->setCurrentIndex(1);
    emit age->activated(1);
    // The class at index 1 has no lower limit. It keeps player 4, born 1985, and again player 2,
    // whose missing birth date passes.
    EXPECT_FALSE(von->date().isValid());
    EXPECT_EQ(show(), QStringList({"2", "4"}));
    // Only "von": no date condition.
    bis->setDate({});
    von->setDate(QDate(2000, 1, 1));
    EXPECT_EQ(bis->date(), QDate(2000, 1, 1)); // follows an empty "bis"
    bis->setDate(QDate(1999, 1, 1));
    EXPECT_EQ(bis->date(), QDate(2000, 1, 1)); // never before "von"
    bis->setDate({});
    // With "bis" empty the date 01.01.2000 in "von" has no effect; otherwise players 1 and 4, both
    // born earlier, would be missing.
    EXPECT_EQ(show().size(), 4);

    // Every age class for a loaded season, junior windows two years each.
    for (int c = 2; c <= 8; ++c) {
        age->setCurrentIndex(c);
        emit age->activated(c);
        // Each class starts two years after the one before: index 2 gives 1990 to 1991 and index 8
        // gives 2002 to 2003.
        EXPECT_EQ(von->date(), QDate(1990 + 2 * (c - 2), 1, 1)) << c;
        EXPECT_EQ(bis->date(), QDate(1991 + 2 * (c - 2), 12, 31)) << c;
    }
}

TEST_F(ImportWindowTest, OptionsAreSavedAtEveryChange)
{
    open();
    // Setting the index is enough to run the window's handler, which changes the explanatory text
    // and stores the choice at once.
    ui::setRadioItemIndex(child<QGroupBox>(w.get(), "chkVAnschriften"), 1);
    EXPECT_TRUE(text("lblAnschriftText").startsWith(QStringLiteral("Vorhandene Anschriften werden überschrieben.")));
    child<QCheckBox>(w.get(), "chkPlatzname")->click();
    // The box's starting state is not assumed; the test notes what the click made of it.
    const bool pitch = child<QCheckBox>(w.get(), "chkPlatzname")->isChecked();
    // Both values in memory are set to the opposite of the choice. If they are right again after
    // loading, they must have been saved before.
    Global().ImportAddressMode = 0;
    Global().ImportKeepPitchNames = !pitch;
    LoadSettings();
    EXPECT_EQ(Global().ImportAddressMode, 1);
    EXPECT_EQ(Global().ImportKeepPitchNames, pitch);
}

TEST_F(ImportWindowTest, ClosingDeletesPayloadsAndAsksAfterAPlayerImport)
{
    // A leftover payload that this window did not create; closing has to remove it all the same.
    writeFile(Global().ExchangeDir + QStringLiteral("rest.epx"), "x");
    ScopedScriptedDialogs d;
    open();
    w->reject();
    EXPECT_FALSE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("rest.epx")));
    // Without a player import there is nothing to ask, so closing stays silent.
    EXPECT_TRUE(d.shown.empty());

    open();
    w->setPlayersImported(true);
    // The answer has to be queued before closing, because reject() asks the question and needs it
    // at once.
    d.answer(Answer::No);
    w->reject();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].title, QStringLiteral("Spielerdaten überprüfen"));
}

// The registration lists ask about a player check only when they stored players into the master
// data in this opening: a return file alone, or division rows, ask nothing.
TEST_F(ImportWindowTest, ClosingAsksOnlyAfterRegistrationListsStoredMasterPlayers)
{
    // One opening of the registration lists: how many players it reports as stored, and how often
    // closing must then ask.
    struct Case {
        int stored; // players the list window stored into the master data, 0 = none
        long questions;
    };
    for (const Case& c : {Case{0, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.stored);
        ScopedScriptedDialogs d;
        QStringList opened;
        // Takes the place of running the dialog. It notes the class that was opened and, while the
        // dialog still exists, emits the signal a real run would send; with 0 players it emits
        // nothing. The return value 0 is that of a closed dialog.
        ui::setModalRunner([&](QDialog* dialog) {
            opened << dialog->metaObject()->className();
            if (auto* lists = qobject_cast<ui::TMeldeImport*>(dialog); lists && c.stored > 0)
                emit lists->masterPlayersStored(c.stored);
            return 0;
        });
        open();
        press("btnSpielerMelde");
        EXPECT_EQ(opened, QStringList{"vnx::ui::TMeldeImport"});
        d.answer(Answer::No);
        w->reject();
        // Counts by title, so other messages on closing would not disturb the result.
        EXPECT_EQ(std::count_if(d.shown.begin(), d.shown.end(), [](const auto& m) { return m.title == QStringLiteral("Spielerdaten überprüfen"); }),
                  c.questions);
        // The runner holds references to this pass's variables, so it must be taken out before
        // they go out of scope.
        ui::setModalRunner({});
    }
}

} // namespace

namespace {

// The import button on each master-data page: the warning without marks, the message with the
// account, the lists emptied, the file archived under the kind's base word.
class ImportRunTest : public ImportWindowTest {
protected:
    // What one master-data page needs for its test: its button and page, the file with its
    // records, the name expected in the archive and the table that has to grow by one row.
    struct Page {
        const char* button;
        int page;
        const char* file;
        QByteArray records;
        const char* archived;
        const char* table;
    };
    // One entry for each page, with records that add exactly one row to its table. Apart from the
    // districts, each file also carries the club its record refers to. The order matters: other
    // tests take the player records from index 3.
    std::vector<Page> pages()
    {
        using M = MasterRecord;
        const QByteArray club = rec(M::V, {{1, "100"}, {2, "SV Nord"}});
        return {
            {"btnKreise", ImpDistricts, "k.SKR", rec(M::K, {{1, "9"}, {2, "Kreis"}}), "Kreise1.SKR", "Kreise"},
            {"btnVereine", ImpClubs, "v.SVR", club, "Vereine1.SVR", "Vereine"},
            {"btnWeitereAdressen", ImpOfficials, "a.SVA", club + rec(M::V2, {{1, "100"}, {3, "Lang"}, {4, "Uwe"}}), "VAnschrift1.SVA", "Vereine2"},
            {"btnSpieler", ImpPlayers, "s.SSL", club + rec(M::S, {{1, "P9"}, {2, "100"}, {3, "Neu"}}), "Spieler1.SSL", "Spieler"},
            {"btnSchiri", ImpReferees, "r.SSR", club + rec(M::SR, {{1, "S9"}, {3, "Pfiff"}, {15, "100"}}), "Schiri1.SSR", "Schiri"},
            {"btnPlatz", ImpPitches, "p.SPL", club + rec(M::P, {{1, "PL9"}, {2, "Platz"}, {3, "100"}}), "Platz1.SPL", "Platz"},
            {"btnAdressen", ImpAddresses, "d.SAD", club + rec(M::A, {{4, "100"}, {7, "Zeit"}, {8, "Ute"}}), "Adressen1.SAD", "Adressen"},
        };
    }
    // Adds an absence of referee S9. Absences are stored without a mark, so a file of any kind can
    // show that step on its own.
    QByteArray withAbsence(const QByteArray& records) { return records + rec(MasterRecord::SRA, {{1, "S9"}, {2, "01.03.2025"}, {3, "02.03.2025"}}); }
    // The table name is put into the statement itself, since SQL has no placeholder for names; it
    // has to come from the fixed lists here.
    qint64 rows(const char* table) { return db::scalar(masterDb(), QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(QLatin1String(table))).toLongLong(); }
    // A checksum of every master table and of the division player lists.
    QString checksum()
    {
        // Rows are read in rowid order, so equal content gives equal text. The bar after each
        // value keeps neighbours apart: "1" and "23" would otherwise read like "12" and "3".
        QString all;
        for (const char* t : {"Kreise", "Vereine", "Vereine2", "Spieler", "Schiri", "Platz", "Adressen", "SpielGem", "SR_Ausfall"}) {
            QSqlQuery q(masterDb());
            q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(QLatin1String(t)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    all += q.value(i).toString() + QLatin1Char('|');
        }
        QSqlQuery q(divisionDb());
        q.exec(QStringLiteral("SELECT * FROM StSpieler ORDER BY rowid"));
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                all += q.value(i).toString() + QLatin1Char('|');
        // The length stands beside the hash, so that two different contents with the same hash are
        // still told apart when their sizes differ. Both sums must come from the same run, as Qt
        // may seed qHash differently in the next.
        return QString::number(qHash(all)) + QLatin1Char(':') + QString::number(all.size());
    }
};

TEST_F(ImportRunTest, EveryPageWarnsWithoutMarksAndImportsItsMarkedRows)
{
    for (const Page& p : pages()) {
        SCOPED_TRACE(p.button);
        ScopedScriptedDialogs d;
        put(QString::fromLatin1(p.file), withAbsence(p.records));
        open();
        press(p.button);
        w->selectFile(QString::fromLatin1(p.file));
        const qint64 before = rows(p.table);
        // Removes the absence stored for the page before, so the single row found below comes from
        // this import.
        db::exec(masterDb(), QStringLiteral("DELETE FROM SR_Ausfall"));
        // Nothing is marked yet: the page's own table must stay as it was, while the absence in
        // the file is stored.
        press("btnImport");
        ASSERT_GE(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].kind, MsgKind::Warning);
        EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Es sind keine ")));
        EXPECT_EQ(rows(p.table), before);
        EXPECT_EQ(rows("SR_Ausfall"), 1); // the absence step runs alone
        // Even the import that only warned closes the file, so it has to be selected again below.
        EXPECT_FALSE(w->file().has_value());
        if (p.page == ImpPitches)
            EXPECT_EQ(grid("GPlatz")->cell(0, 1), QString());

        d.clear();
        w->selectFile(QString::fromLatin1(p.file));
        press("btnAllesMarkieren");
        press("btnImport");
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].kind, MsgKind::Information);
        EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral("wurden importiert.\n\n\nDie Import-Datei wurde unter dem Namen\n\n")
                                             + QString::fromLatin1(p.archived)));
        EXPECT_TRUE(d.shown[0].text.contains(QStringLiteral(": 1 neu, 0 geändert"))) << d.shown[0].text.toStdString();
        // One more row than before both attempts: the first added none and the second exactly one.
        EXPECT_EQ(rows(p.table), before + 1);
        EXPECT_TRUE(QFileInfo::exists(Global().ExchangeArchiveDir + QString::fromLatin1(p.archived)));
        EXPECT_TRUE(files().isEmpty());
        EXPECT_EQ(w->pageRecords(p.page).size(), 0u);
        // The flag that makes closing ask about the player data is set by the player page alone.
        EXPECT_EQ(w->playersImported(), p.page == ImpPlayers);
        d.answer(Answer::No);
        // The window has to go within the pass, while this pass's scripted dialogs still exist.
        w.reset();
    }
}

TEST_F(ImportRunTest, FromTheArchiveFolderTheFileStaysAndNoQuestionIsArmed)
{
    ScopedScriptedDialogs d;
    // Written directly into the archive, so the file never was in the exchange folder.
    writeFile(Global().ExchangeArchiveDir + QStringLiteral("alt.SSL"), archiveOf({{"x.EPX", payloadOf(pages()[3].records)}}));
    open();
    press("btnSpieler");
    w->chooseFolder(1);
    w->selectFile(QStringLiteral("alt.SSL"));
    press("btnAllesMarkieren");
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    // Nothing is moved, so the message has no part about the archive. A plan imported from the
    // archive differs: it is renamed there.
    EXPECT_FALSE(d.shown[0].text.contains(QStringLiteral("Archiv-Verzeichnis")));
    EXPECT_EQ(rows("Spieler"), 1);
    EXPECT_TRUE(QFileInfo::exists(Global().ExchangeArchiveDir + QStringLiteral("alt.SSL")));
    // The players were stored, yet closing will not ask, because the file came from the archive.
    EXPECT_FALSE(w->playersImported());
}

TEST_F(ImportRunTest, AFailureHalfWayLeavesBothDatabasesAndTheFile)
{
    ScopedScriptedDialogs d;
    // Pass P1 also stands in a division's player list. The checksum includes that table, so a
    // change left in either database would show.
    db::exec(divisionDb(), QStringLiteral("INSERT INTO StSpieler (PlanID, Passnummer) VALUES (1, 'P1')"));
    put(QStringLiteral("s.SSL"), rec(MasterRecord::V, {{1, "100"}, {2, "SV Nord"}}) + rec(MasterRecord::S, {{1, "P1"}, {2, "100"}, {3, "A"}, {5, "01.01.2000"}}) +
                                     rec(MasterRecord::S, {{1, "P2"}, {2, "100"}, {3, "B"}}));
    const QString sum = checksum();
    MasterImport::setBeforeStore([](const ExchangeRecord& r) {
        if (r.field(1) == QLatin1String("P2"))
            throw ImportError(QStringLiteral("Zeile %1, Tabelle Spieler: Testfehler").arg(r.line));
    });
    open();
    press("btnSpieler");
    w->selectFile(QStringLiteral("s.SSL"));
    press("btnAllesMarkieren");
    press("btnImport");
    // The hook is shared by all imports, so it is removed as soon as the button returns.
    MasterImport::setBeforeStore({});
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(d.shown[0].text, QStringLiteral("Zeile 5, Tabelle Spieler: Testfehler\n\nEs wurde nichts importiert."));
    EXPECT_EQ(checksum(), sum);
    // The file was not archived, so the import can be tried again.
    EXPECT_TRUE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("s.SSL")));

    // A locked category refuses before anything is written.
    d.clear();
    Global().LockedMasterPages = int(MasterDataLockBit::Spieler);
    // Pressed without a new selection, since the window keeps the file after a failure. The
    // checksum must still be the one from the start.
    press("btnImport");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_TRUE(d.shown[0].text.startsWith(QStringLiteral("Die Stammdaten sind gesperrt: Spieler.")));
    EXPECT_EQ(checksum(), sum);
    Global().LockedMasterPages = 0;
}

// "Abbrechen" in the progress rolls the whole import back, as a failure does, with its own note.
TEST_F(ImportRunTest, CancellingTheProgressImportsNothing)
{
    ScopedScriptedDialogs d;
    put(QStringLiteral("s.SSL"), rec(MasterRecord::V, {{1, "100"}, {2, "SV Nord"}}) + rec(MasterRecord::S, {{1, "P1"}, {2, "100"}, {3, "A"}}) +
                                     rec(MasterRecord::S, {{1, "P2"}, {2, "100"}, {3, "B"}}));
    const QString sum = checksum();
    open();
    // The progress dialog is a child of the window and exists while the import runs, so it is
    // looked up from inside the hook. Cancelling at P2 comes after the club and P1 were handled
    // and must undo them too.
    MasterImport::setBeforeStore([this](const ExchangeRecord& r) {
        if (r.field(1) == QLatin1String("P2"))
            if (auto* progress = w->findChild<QProgressDialog*>())
                progress->cancel();
    });
    press("btnSpieler");
    w->selectFile(QStringLiteral("s.SSL"));
    press("btnAllesMarkieren");
    press("btnImport");
    // The hook holds this test object, so it may not outlive the test.
    MasterImport::setBeforeStore({});
    ASSERT_EQ(d.shown.size(), 1u);
    // The user asked for the stop, so it is reported as information and not as an error like a
    // failure.
    EXPECT_EQ(d.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(d.shown[0].text, QStringLiteral("Der Import wurde abgebrochen.\n\nEs wurde nichts importiert."));
    EXPECT_EQ(checksum(), sum);
    EXPECT_TRUE(QFileInfo::exists(Global().ExchangeDir + QStringLiteral("s.SSL")));
}

// The reader's mutated files, marked whole and imported: refused by the reading with nothing
// changed, or imported whole.
TEST_F(ImportRunTest, MutatedFilesAreRefusedOrImportedWhole)
{
    // The player page's records, a second player and an absence, so that a mutation can hit
    // records of several kinds.
    const QByteArray base = withAbsence(pages()[3].records + rec(MasterRecord::S, {{1, "P8"}, {2, "100"}, {5, "02.02.2002"}}));
    // A fixed seed repeats the same 60 mutations in each run, so a failing number i can be
    // reproduced.
    QRandomGenerator rng(4711);
    ScopedScriptedDialogs d;
    open();
    press("btnSpieler");
    int imported = 0;
    for (int i = 0; i < 60; ++i) {
        QByteArray p = payloadOf(base);
        // Three kinds of damage: one byte replaced, the end cut off, or a line end pushed in. The
        // position runs from 0 to the last byte, so a cut can also leave an empty payload.
        const int kind = int(rng.bounded(3));
        const int at = int(rng.bounded(int(p.size())));
        if (kind == 0)
            p[at] = char(rng.bounded(256));
        else if (kind == 1)
            p.truncate(at);
        else
            p.insert(at, "\t\r\n");
        // The archive around the payload is built after the damage, so the mutation reaches the
        // reading of the records and not the unpacking.
        writeFile(Global().ExchangeDir + QStringLiteral("f.SSL"), archiveOf({{"f.EPX", p}}));
        const QString sum = checksum();
        // Choosing the folder again refreshes the list, since an import in the pass before moved
        // f.SSL into the archive.
        w->chooseFolder(0);
        d.clear();
        w->selectFile(QStringLiteral("f.SSL"));
        // No file after the selection means that the reading refused it, and then the databases
        // must be untouched.
        if (!w->file()) {
            EXPECT_EQ(checksum(), sum);
            continue;
        }
        press("btnAllesMarkieren");
        press("btnImport");
        if (w->file()) // nothing marked: absence step only
            continue;
        ++imported;
        // A file that was accepted must not fail half way: this sentence ends the message of an
        // import that was rolled back.
        EXPECT_FALSE(d.texts().join(QString()).contains(QStringLiteral("Es wurde nichts importiert."))) << i;
        // The next pass starts without the players of this one.
        db::exec(masterDb(), QStringLiteral("DELETE FROM Spieler"));
    }
    // Guards the test itself: if each mutated file were refused, the checks on imported files
    // would never have run.
    EXPECT_GT(imported, 0);
}

} // namespace
