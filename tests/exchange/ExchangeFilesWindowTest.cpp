// The file manager through its controls: the listing in the grid, the folder buttons, delete and
// both moves with their boxes, and the three places that open it.
#include "ExchangeFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "core/ui/TForm1.h"
#include "core/ui/WindowOpeners.h"
#include "exchange/ui/TfrmDatImport.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "exchange/ui/TfrmExportDateien.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vnx;
using vnx::test::child;
using vnx::test::readFile;
using vnx::test::writeFile;
using vnx::test::received::archiveOf;

namespace {

class ExchangeFilesWindowTest : public test::ExchangeTest {
protected:
    QString dir() const { return Global().ExchangeDir; }
    QString archive() const { return Global().ExchangeArchiveDir; }
    // Joins file, kind and description of each row, the header in row 0 included. Column 2, the
    // date, is left out because the files written here carry the time of the test run.
    static QStringList rowsOf(const TStringAlignGrid* g)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << QStringList{g->cell(0, r), g->cell(1, r), g->cell(3, r)}.join(QLatin1Char('|'));
        return out;
    }
    // The grid takes column before row in cell() but row before column in setCurrentCell(). The
    // closing assertion catches a file that is not listed; it leaves only this helper, and the
    // test itself goes on.
    static void select(TStringAlignGrid* g, const QString& file)
    {
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == file)
                g->setCurrentCell(r, 0);
        ASSERT_EQ(g->cell(0, g->currentRow()), file);
    }
    // A disabled button ignores click(), so a test that clicks one sees no effect and gets no
    // error.
    static void click(const QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }
};

TEST_F(ExchangeFilesWindowTest, EmptyFolderShowsTheHeaderAndOneEmptyRow)
{
    ui::TfrmExportDateien w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Exportdateien verwalten"));
    auto* g = child<TStringAlignGrid>(&w, "G");
    // The grid keeps one empty row after the last file, which appears here as "||": three empty
    // cells joined by two bars.
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "||"}));
    EXPECT_EQ(g->cell(2, 0), QStringLiteral("Datum"));
    // The window opens on the export folder, so only the move to the archive is enabled.
    EXPECT_TRUE(child<QToolButton>(&w, "btnExportVerz")->isChecked());
    EXPECT_TRUE(child<QPushButton>(&w, "btnArchivVerschieben")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&w, "btnExportVerschieben")->isEnabled());

    // Nothing happens on the empty last row.
    g->setCurrentCell(1, 0);
    click(&w, "btnLoeschen");
    click(&w, "btnArchivVerschieben");
    EXPECT_TRUE(box().shown.empty());
}

TEST_F(ExchangeFilesWindowTest, ListingWithHintsAndTheEmptyLastRow)
{
    writeFile(dir() + QStringLiteral("Spieler1.SSL"), archiveOf({{"x.epx", "p"}}, "Spieler des SV Nord mit einer langen Beschreibung"));
    writeFile(dir() + QStringLiteral("fremd.txt"), "x");
    writeFile(dir() + QStringLiteral("Kaputt.SKR"), "x");
    ui::TfrmExportDateien w;
    // Checked right after construction: creating the window already lists the folder, and the
    // damaged archive reports itself then.
    EXPECT_EQ(box().shown.size(), 1u); // the unreadable archive
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "fremd.txt|keine Importdatei|", "Kaputt.SKR|Kreise (Stammdaten)|",
                                      "Spieler1.SSL|Spieler (Stammdaten)|Spieler des SV Nord mit einer langen Beschreibung", "||"}));
    EXPECT_EQ(g->currentRow(), 1);
    // Each cell repeats its text as its hint, the date column and the empty last row included, so
    // a long description can be read in full.
    for (int r = 1; r < g->rowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(g->cellHint(c, r), g->cell(c, r)) << r << "," << c;
    // Row 1 is fremd.txt, which is no import file and so has no date; row 3 is the readable
    // archive.
    EXPECT_TRUE(g->cell(2, 1).isEmpty());
    EXPECT_EQ(g->cell(2, 3).size(), 8); // dd.mm.yy
}

TEST_F(ExchangeFilesWindowTest, DeleteAsksWithNoPreselected)
{
    writeFile(dir() + QStringLiteral("Spieler1.SSL"), archiveOf({{"x.epx", "p"}}, "Spieler"));
    ui::TfrmExportDateien w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    select(g, QStringLiteral("Spieler1.SSL"));
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is being handled.
    box().answer(Answer::No);
    click(&w, "btnLoeschen");
    ASSERT_EQ(box().shown.size(), 1u);
    // This reference points into the list of shown boxes, so it is used only up to the next click,
    // whose question adds an entry and may move the others.
    const ScriptedDialogs::Shown& q = box().shown[0];
    EXPECT_EQ(q.kind, MsgKind::Question);
    EXPECT_EQ(q.defaultAnswer, Answer::No);
    EXPECT_EQ(q.title, QStringLiteral("Datei löschen"));
    EXPECT_EQ(q.text, QStringLiteral("Datei\n\nSpieler (Stammdaten)\nSpieler\n\nlöschen ?"));
    EXPECT_TRUE(QFileInfo::exists(dir() + QStringLiteral("Spieler1.SSL")));

    box().answer(Answer::Yes);
    click(&w, "btnLoeschen");
    EXPECT_FALSE(QFileInfo::exists(dir() + QStringLiteral("Spieler1.SSL")));
    // The grid is filled again after the delete, leaving just the header and the empty row.
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "||"}));
}

TEST_F(ExchangeFilesWindowTest, MovesToTheArchiveAndBack)
{
    writeFile(dir() + QStringLiteral("Kreise1.SKR"), archiveOf({{"x.epx", "neu"}}, "neu"));
    // The archive already has this name in lower case, so the moved file must become Kreise11.SKR.
    writeFile(archive() + QStringLiteral("kreise1.skr"), archiveOf({{"x.epx", "alt"}}, "alt"));
    ui::TfrmExportDateien w;
    auto* g = child<TStringAlignGrid>(&w, "G");
    select(g, QStringLiteral("Kreise1.SKR"));
    click(&w, "btnArchivVerschieben");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Datei in Archivverzeichnis verschieben"));
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Die Datei wurde unter dem Namen\n\nKreise11.SKR\n\nin das Archivverzeichnis verschoben."));
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "||"}));

    // The archive folder: the move back is the one enabled.
    click(&w, "btnArchivVerz");
    EXPECT_FALSE(child<QPushButton>(&w, "btnArchivVerschieben")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "btnExportVerschieben")->isEnabled());
    // Both files stand side by side after the move. At the eighth character "." sorts before "1",
    // so kreise1.skr comes ahead of Kreise11.SKR.
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "kreise1.skr|Kreise (Stammdaten)|alt",
                                      "Kreise11.SKR|Kreise (Stammdaten)|neu", "||"}));
    box().clear();
    select(g, QStringLiteral("Kreise11.SKR"));
    click(&w, "btnExportVerschieben");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Datei in Exportverzeichnis verschieben"));
    // Nothing in the export folder is called Kreise11.SKR, so the file goes back without a new
    // name. It keeps the number it got in the archive and does not become Kreise1.SKR again.
    EXPECT_EQ(box().shown[0].text, QStringLiteral("Die Datei wurde in das Exportverzeichnis verschoben."));
    EXPECT_EQ(rowsOf(g), (QStringList{"Datei|Typ|Beschreibung", "kreise1.skr|Kreise (Stammdaten)|alt", "||"}));
    // The same input always gives the same archive bytes, so the content can be compared with a
    // freshly built one after both moves.
    EXPECT_EQ(readFile(dir() + QStringLiteral("Kreise11.SKR")), archiveOf({{"x.epx", "neu"}}, "neu"));

    // A move that fails says so and leaves the file.
    click(&w, "btnExportVerz");
    box().clear();
    QDir(archive()).removeRecursively();
    // A file takes the place of the archive folder, so the move has nowhere to go.
    writeFile(archive().chopped(1), "kein Ordner");
    select(g, QStringLiteral("Kreise11.SKR"));
    click(&w, "btnArchivVerschieben");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("Die Datei konnte nicht verschoben werden.\n\n")));
    EXPECT_TRUE(QFileInfo::exists(dir() + QStringLiteral("Kreise11.SKR")));
}

// The main window's menu item and the buttons of the import and export windows open it.
TEST_F(ExchangeFilesWindowTest, OpenedFromThreeWindows)
{
    ui::windowOpeners().TfrmExportDateien = [](QWidget* parent) { return new ui::TfrmExportDateien(parent); };
    QStringList opened;
    // Notes the class of each dialog and returns at once, since a dialog really run would wait for
    // a user. The lambda holds a reference to the local list, so it must be taken out again before
    // the test ends.
    ui::setModalRunner([&](QDialog* d) {
        opened << QString::fromLatin1(d->metaObject()->className());
        return 0;
    });
    {
        // Declared before the two windows that have it as parent: locals are destroyed in reverse
        // order, so both are gone before their parent would delete them. The inner block ends all
        // three while the opener and the runner are still in place.
        ui::TForm1 main(programDir());
        auto* item = main.findChild<QAction*>(QStringLiteral("Exportdateienverwalten1"));
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        ui::TfrmDatImport import(&main);
        EXPECT_TRUE(child<QPushButton>(&import, "btnExportDatei")->isEnabled());
        click(&import, "btnExportDatei");
        ui::TfrmDatenexport exportWindow(&main);
        EXPECT_TRUE(child<QPushButton>(&exportWindow, "btnExportDatei")->isEnabled());
        click(&exportWindow, "btnExportDatei");
    }
    ui::setModalRunner({});
    ui::windowOpeners().TfrmExportDateien = {};
    // One entry each for the menu item, the import window and the export window, all of the same
    // class.
    EXPECT_EQ(opened, QStringList(3, QStringLiteral("vnx::ui::TfrmExportDateien")));
}

} // namespace
