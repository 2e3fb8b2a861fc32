// The text module window through its controls.
#include "publishing/ui/TTxtMod.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/TStringAlignGrid.h"
#include "results/ResultCodes.h"
#include "results/Standings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

namespace vnx::test {
namespace {

// Each test puts small divisions into the fixture's databases, opens the window on them and works
// its controls by object name. The checks then read the document's text, the buttons' state, the
// recorded message boxes or the settings row. The window chooses its season and division while it
// is constructed, so the plans and the values in Global() have to be in place before a TTxtMod is
// created.
class TextWindowTest : public ProgramFolderTest {
protected:
    // Adds a division with two teams and three matchdays of one match each and returns its id. The
    // sides swap daily: team 1 is at home on days 1 and 3, team 2 on day 2. The dates run from
    // 2026-08-01 to 2026-08-03 whatever season is passed, so the text checks can name a day by its
    // date.
    int plan(const QString& name, const QString& season, const QString& typ)
    {
        insertRow(divisionDb(), "PlanID", {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", typ}, {"StaffelTyp", "S"}, {"Vereine", 2},
                                           {"Spieltage", 2}, {"Dreipunkte", 1}, {"Tordifferenz", 1}});
        // The id is read back as the highest one, so no other plan may be inserted in between; the
        // team, date and match rows below all hang on it.
        const int id = db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
        // Braces and backslash are control characters in RTF, and the second name mixes ß, € and a
        // Chinese character. Both names must reach the document unchanged.
        insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", 1}, {"StammNr", "1"}, {"Name", "Alpha {\\\"}"}});
        insertRow(divisionDb(), "StVereine", {{"PlanID", id}, {"StaffNr", 2}, {"StammNr", "2"}, {"Name", QStringLiteral("Beta ß € 中")}});
        for (int day = 1; day <= 3; ++day) {
            insertRow(divisionDb(), "Termine", {{"PlanID", id}, {"Spieltag", day}, {"Typ", "S"}, {"Datum", QString("2026-08-0%1").arg(day)}});
            insertRow(divisionDb(), "Spielplan", {{"PlanID", id}, {"Spieltag", day}, {"Verein1", day % 2 ? 1 : 2}, {"Verein2", day % 2 ? 2 : 1},
                                                  {"SpielNr", day}, {"SpielNrAnzeige", day}, {"ToreV1", -1}, {"ToreV2", -1}});
            // Goals of -1 stand for a match without a result. Days 1 and 2 get a score here while
            // day 3 stays open, which makes 2 the current matchday.
            if (day <= 2)
                StoreResult(id, day, ResultCopies::forState(ResultState::Score, 3, day, 0));
        }
        // Runs after the results are stored, because the standings are worked out from them.
        CalcStandings(id, 1, 3);
        return id;
    }
    // One entry per paragraph, since toPlainText separates blocks by a newline. An empty document
    // gives a single empty entry, not an empty list.
    QStringList lines(ui::TTxtMod& w) { return w.document()->toPlainText().split('\n'); }
    void selectRows(ui::TTxtMod& w, std::initializer_list<int> rows)
    {
        // Row 0 holds no matchday, so row r is matchday r for these plans. The old selection has
        // to go first because Select only adds rows; an empty row list therefore leaves nothing
        // marked.
        auto* list = child<TStringAlignGrid>(&w, "LstPlan");
        list->clearSelection();
        for (int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(TextWindowTest, OpensOnTheNewestSeasonAndItsFirstPlan)
{
    plan("Altliga", "2025/2026", "S");
    const int cup = plan("Bezirkspokal", "2026/2027", "P");
    plan("Kreisliga", "2026/2027", "S");
    // No division has this id, so there is no loaded one to open on and the window falls back to
    // the newest season.
    Global().CurrentPlanID = 4711;
    ui::TTxtMod w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Textmodul"));
    EXPECT_EQ(child<QComboBox>(&w, "SaisonCombo")->currentText(), QStringLiteral("2026/2027"));
    EXPECT_EQ(child<TVLComboBox>(&w, "StaffelCombo")->currentText(), QStringLiteral("Bezirkspokal"));
    EXPECT_EQ(w.plan().planId, cup);
    // Three matchdays below the top row make four rows.
    EXPECT_EQ(child<TStringAlignGrid>(&w, "LstPlan")->rowCount(), 4);
    EXPECT_EQ(child<QLabel>(&w, "lblSpieltag")->text(), QStringLiteral("Aktueller Spieltag: 2"));
    EXPECT_EQ(child<QLabel>(&w, "lblTextverarbeitung")->text(), QStringLiteral("keine Textverarbeitung konfiguriert !!!"));
    // A plan of type P has no tables to offer, so these buttons are off while the plain results
    // stay available. Index 1 below picks the S division Kreisliga, which turns the tables on.
    for (const char* name : {"btnVorrunde", "btnRueckrunde", "btnTabellen", "btnHeimtabelle", "btnAuswaertstabelle", "btnErgTab", "btnErgTabSpiele"})
        EXPECT_FALSE(child<QPushButton>(&w, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QPushButton>(&w, "btnErgebnisse")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(&w, "btnGrafik")->isEnabled());
    auto* staffel = child<TVLComboBox>(&w, "StaffelCombo");
    staffel->setCurrentIndex(1);
    // setCurrentIndex does not emit activated as a user's pick would, so the handler is called
    // directly.
    w.StaffelComboClick();
    EXPECT_TRUE(child<QPushButton>(&w, "btnTabellen")->isEnabled());
    EXPECT_EQ(Global().CurrentPlanID, 4711); // the program's plan stays
}

// The loaded division opens on the day the results entry would show, that day marked; without a
// marked day the data buttons wait and say what to mark.
TEST_F(TextWindowTest, OpensOnTheLoadedDivisionsCurrentMatchdayMarked)
{
    plan("Altliga", "2025/2026", "S");
    const int loaded = plan("Zonenliga", "2025/2026", "S");
    plan("Kreisliga", "2026/2027", "S");
    auto* none = "UPDATE Spielplan SET ToreV1 = -1, ToreV2 = -1 WHERE PlanID = ?";
    struct Case {
        const char* played; // statement that leaves the played days
        int markedDay;
    };
    // The statements run in turn on the same rows. Untouched, days 1 and 2 are played and 2 is
    // marked; with every day played it is the last one, 3; with none played it is 1. The SELECT
    // changes nothing but takes the one bound id, so a single exec call serves all three cases.
    for (const Case& c : {Case{"SELECT 1 WHERE ? > 0", 2}, Case{"UPDATE Spielplan SET ToreV1 = 1, ToreV2 = 0 WHERE PlanID = ?", 3}, Case{none, 1}}) {
        SCOPED_TRACE(c.played);
        db::exec(divisionDb(), c.played, {loaded});
        Global().CurrentPlanID = loaded;
        Global().CurrentSeason = "2025/2026";
        Global().CurrentMatchdayCount = 3;
        ui::TTxtMod w;
        EXPECT_EQ(child<QComboBox>(&w, "SaisonCombo")->currentText(), QStringLiteral("2025/2026"));
        EXPECT_EQ(child<TVLComboBox>(&w, "StaffelCombo")->currentText(), QStringLiteral("Zonenliga"));
        EXPECT_EQ(w.plan().planId, loaded);
        auto* list = child<TStringAlignGrid>(&w, "LstPlan");
        const QModelIndexList marked = list->selectionModel()->selectedRows();
        ASSERT_EQ(marked.size(), 1);
        EXPECT_EQ(list->cell(0, marked[0].row()), QString::number(c.markedDay));
        for (const char* name : {"btnErgebnisse", "btnSpielplan", "btnTabellen", "btnHeimtabelle", "btnAuswaertstabelle", "btnErgTab", "btnErgTabSpiele"})
            EXPECT_TRUE(child<QPushButton>(&w, name)->isEnabled()) << name;
    }
    // The marked day is what a button inserts at once.
    ui::TTxtMod w;
    // The last case left no match played and the globals still name Zonenliga, so this new window
    // opens with day 1 marked and the click needs no selection first.
    child<QPushButton>(&w, "btnSpielplan")->click();
    EXPECT_TRUE(lines(w).contains(QStringLiteral("1. Spieltag, 01.08.2026"))) << w.document()->toPlainText().toStdString();

    // Nothing marked: the data buttons wait and say what to mark; the half-season tables need no day.
    selectRows(w, {});
    for (const char* name : {"btnErgebnisse", "btnSpielplan", "btnTabellen", "btnErgTab", "btnErgTabSpiele"}) {
        EXPECT_FALSE(child<QPushButton>(&w, name)->isEnabled()) << name;
        EXPECT_EQ(child<QPushButton>(&w, name)->toolTip(), QStringLiteral("Markieren Sie zuerst einen Spieltag in der Liste.")) << name;
    }
    EXPECT_TRUE(child<QPushButton>(&w, "btnVorrunde")->isEnabled());
    // No match has a result at this point, yet marking day 3 is enough: the button depends on the
    // mark alone, and the hint goes away with it.
    selectRows(w, {3});
    EXPECT_TRUE(child<QPushButton>(&w, "btnErgebnisse")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "btnErgebnisse")->toolTip().isEmpty());
}

TEST_F(TextWindowTest, ResultsAndStandingsPerRowThenTitledStandings)
{
    plan("Kreisliga", "2026/2027", "S");
    ui::TTxtMod w;
    selectRows(w, {1, 2});
    // Two marked rows give results and standings of day 1, then those of day 2, in one click.
    child<QPushButton>(&w, "btnErgTab")->click();
    QStringList text = lines(w);
    EXPECT_EQ(text.count(QStringLiteral("1. Spieltag, 01.08.2026")), 1);
    EXPECT_EQ(text.count(QStringLiteral("2. Spieltag, 02.08.2026")), 1); // standings without their own heading
    EXPECT_TRUE(text.indexOf(QStringLiteral("1. Spieltag, 01.08.2026")) < text.indexOf(QStringLiteral("2. Spieltag, 02.08.2026")));
    EXPECT_TRUE(w.document()->toPlainText().contains(QStringLiteral("Alpha {\\\"}")));
    EXPECT_TRUE(w.document()->toPlainText().contains(QStringLiteral("Beta ß € 中")));
    selectRows(w, {2});
    child<QPushButton>(&w, "btnTabellen")->click();
    // The document grows with each insert: one heading is left from the combined click and the
    // standings button adds its own, which makes 2.
    EXPECT_EQ(lines(w).count(QStringLiteral("2. Spieltag, 02.08.2026")), 2);

    // Name, season and separator in their formats.
    w.document()->clear();
    child<QPushButton>(&w, "btnBezeichnung")->click();
    child<QPushButton>(&w, "btnSpielzeit")->click();
    child<QPushButton>(&w, "btnTrennlinie")->click();
    // The separator is as wide as the wider of the two layouts; lengths of 60 and 72 would give 72
    // dashes.
    EXPECT_EQ(lines(w), (QStringList{"Kreisliga", "Spielzeit 2026/2027", QString(std::max(w.lengths().results, w.lengths().table), '-')}));
    const QTextDocument* doc = w.document()->document();
    // The format is read from the first fragment of a block. Block 0 is the name and block 2 the
    // separator, which holds only because the document was cleared before the three clicks.
    EXPECT_EQ(doc->findBlockByNumber(0).begin().fragment().charFormat().fontPointSize(), 10);
    EXPECT_EQ(doc->findBlockByNumber(2).begin().fragment().charFormat().fontPointSize(), 8);
    EXPECT_TRUE(doc->findBlockByNumber(2).begin().fragment().charFormat().font().bold());

    child<QToolButton>(&w, "btnLoeschen")->click();
    EXPECT_TRUE(w.document()->toPlainText().isEmpty());

    // The composite block wants exactly one row.
    selectRows(w, {1, 2});
    // The document was emptied just before, so its empty text afterwards proves that the refused
    // click inserted nothing.
    child<QPushButton>(&w, "btnErgTabSpiele")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Markieren Sie EINEN Spieltag !"));
    EXPECT_TRUE(w.document()->toPlainText().isEmpty());
}

TEST_F(TextWindowTest, SettingsSavedWithoutTheWordProcessorAndMissingProcessor)
{
    // The path names a program that does not exist. Building the window is enough to empty the
    // global path and to show the same text as with no program set.
    Global().WordProcessorPath = programDir() + "gibtsnicht";
    plan("Kreisliga", "2026/2027", "S");
    ui::TTxtMod w;
    EXPECT_EQ(child<QLabel>(&w, "lblTextverarbeitung")->text(), QStringLiteral("keine Textverarbeitung konfiguriert !!!"));
    EXPECT_TRUE(Global().WordProcessorPath.isEmpty());
    const int before = w.lengths().results;
    child<QCheckBox>(&w, "C1")->setChecked(true);
    EXPECT_EQ(w.lengths().results, before + 14); // recomputed at once
    child<QComboBox>(&w, "cmbLaenge")->setCurrentIndex(5);
    // The choices reach the Ini row although no word processor is set, and the missing program's
    // path must not turn up there. COALESCE lets NULL and an empty text count alike.
    child<QPushButton>(&w, "btnEinstellungenSpeichern")->click();
    EXPECT_EQ(db::scalar(masterDb(), "SELECT TextLIndex FROM Ini").toInt(), 5);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT TextSpielNr FROM Ini").toInt(), 1);
    EXPECT_EQ(db::scalar(masterDb(), "SELECT COALESCE(StandardTextverarbeitung, '') FROM Ini").toString(), QString());
}

TEST_F(TextWindowTest, PictureThroughTheSeamAndAnUnreadableOne)
{
    plan("Kreisliga", "2026/2027", "S");
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString good = programDir() + "bild.bmp";
    ASSERT_TRUE(img.save(good));
    const QString bad = programDir() + "kaputt.jpg";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name says JPEG but the bytes are no image, so reading the picture has to fail on the
    // content.
    f.write("kein Bild");
    f.close();
    QString pick = good;
    // Takes the place of the file dialog. The lambda refers to pick itself, so assigning another
    // path changes what the next click receives.
    ui::TTxtMod::setPictureChooser([&](QWidget*, const QString& folder) {
        EXPECT_EQ(folder, programDir());
        return pick;
    });
    ui::TTxtMod w;
    child<QToolButton>(&w, "btnBild")->click();
    const QTextDocument* doc = w.document()->document();
    // An empty document already has one block, so the picture adds two.
    EXPECT_EQ(doc->blockCount(), 3);
    EXPECT_TRUE(doc->toHtml().contains("<img"));
    pick = bad;
    // Earlier messages are dropped so that the count of 1 belongs to this click. The block count
    // still being 3 shows that a failed picture leaves the document as it was.
    box().clear();
    child<QToolButton>(&w, "btnBild")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(doc->blockCount(), 3);
    // The chooser is static and outlives the window, while the lambda refers to a local of this
    // test; it has to be taken out before the test returns.
    ui::TTxtMod::setPictureChooser({});
}

} // namespace
} // namespace vnx::test
