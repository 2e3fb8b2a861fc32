// The old-format export window through its controls: seasons and plans, the marks, the
// overwrite question, what is counted, and the button of the export window that opens it.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "common/Controls.h"
#include "core/Global.h"
#include "core/ui/THelpViewer.h"
#include "exchange/ui/TFrmExport.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using vnx::test::child;
using vnx::test::insertRow;
using vnx::test::readFile;
using vnx::test::writeFile;

namespace {

// Drives the export window as a user would: seed() or plan() fills the database, open() builds the
// window, then clicks and key presses mark plans and start the export. Results are read from three
// places: the messages caught by box(), the label and marks of the window, and the files in the
// exchange folder. Seeding has to come before open(), because the window loads its seasons and
// plans while it is built. box() gathers messages over the whole test, so a test with several
// exports clears it between them.
class OldFormatWindowTest : public test::ExchangeTest {
protected:
    std::unique_ptr<ui::TFrmExport> w;

    void plan(const char* name, const char* season, const char* kind = "S")
    {
        insertRow(divisionDb(), "PlanID", {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", kind}});
    }
    void seed()
    {
        // The plans are inserted out of name order, so that a sorted list can be told from a
        // stored one. Season 2009/2010 has an F plan and nothing else, which keeps it out of the
        // season box.
        plan("Kreisliga B", "2008/2009");
        plan("Freundschaftsspiele", "2008/2009", "F");
        plan("Kreisliga A", "2008/2009");
        plan("Alt", "2007/2008", "P");
        plan("Nur F", "2009/2010", "F");
    }
    void open() { w = std::make_unique<ui::TFrmExport>(); }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    TStringAlignGrid* grid() { return child<TStringAlignGrid>(w.get(), "lstStaffel"); }
    QStringList names()
    {
        QStringList out;
        // Row 0 is the header, so plans start at row 1. cell() takes the column first and the row
        // second.
        for (int r = 1; r < grid()->rowCount(); ++r)
            out << grid()->cell(1, r);
        return out;
    }
    // Marks of the rows below the header, as 'x' (marked) and '.'.
    QString marks()
    {
        QString out;
        for (int r = 1; r < grid()->rowCount(); ++r)
            out += grid()->isRowMarked(r) ? QLatin1Char('x') : QLatin1Char('.');
        return out;
    }
    // The signal takes the row first, the other way round from cell(). It is emitted directly, so
    // no window has to be shown for a click.
    void click(int row) { emit grid()->cellClicked(row, 1); }
    QString progress() { return child<QLabel>(w.get(), "Label3")->text(); }
    QString archive(const char* stem) { return Global().ExchangeDir + QString::fromLatin1(stem) + QStringLiteral(".PSE"); }
    // Lists files but not folders, sorted by name. A folder put in the way of an export does not
    // show up here.
    QStringList files() { return QDir(Global().ExchangeDir).entryList(QDir::Files, QDir::Name); }
};

TEST_F(OldFormatWindowTest, NoPlanOfAnotherKindThanFGivesTheErrorAndEmptyLists)
{
    // The first pass has no plan at all, the second an F plan alone; both must end in the same
    // error. The second pass keeps the database of the first and opens a new window.
    for (bool withF : {false, true}) {
        if (withF)
            plan("Nur F", "2009/2010", "F");
        box().clear();
        open();
        EXPECT_EQ(box().texts(), QStringList{"Es wurden noch keine Spielpläne erfasst !\n\nKein Daten-Export möglich !!"});
        EXPECT_EQ(box().shown.at(0).kind, MsgKind::Error);
        EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Spielplan exportieren"));
        EXPECT_EQ(child<QComboBox>(w.get(), "cmbSaison")->count(), 0);
        // An empty grid still has one blank row below the header, so the list holds one empty
        // string.
        EXPECT_EQ(names(), QStringList{QString()});
        EXPECT_FALSE(child<QPushButton>(w.get(), "btnExport")->isEnabled());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Spielplan exportieren - VORNIX 4 / MATORA 6"));
    }
}

TEST_F(OldFormatWindowTest, SeasonsPlansAndMarks)
{
    seed();
    copyShipped(QStringLiteral("Hilfe/310.html"));
    open();
    EXPECT_TRUE(box().shown.empty());
    auto* seasons = child<QComboBox>(w.get(), "cmbSaison");
    ASSERT_EQ(seasons->count(), 2);
    // The newest season comes first and is the one shown on opening.
    EXPECT_EQ(seasons->itemText(0), QStringLiteral("2008/2009"));
    EXPECT_EQ(seasons->itemText(1), QStringLiteral("2007/2008"));
    // Every plan of the season, "F" too, by name.
    EXPECT_EQ(names(), (QStringList{"Freundschaftsspiele", "Kreisliga A", "Kreisliga B"}));
    EXPECT_EQ(grid()->cell(1, 0), QStringLiteral("Bezeichnung"));
    EXPECT_TRUE(grid()->isColumnHidden(0));
    // The hidden column 0 holds the plan's IDNr; row 2 is Kreisliga A in name order.
    EXPECT_EQ(grid()->cell(0, 2), db::scalar(divisionDb(), "SELECT \"IDNr\" FROM \"PlanID\" WHERE \"Bezeichnung\" = 'Kreisliga A'").toString());
    EXPECT_EQ(marks(), QStringLiteral("..."));
    EXPECT_FALSE(child<QCheckBox>(w.get(), "chkUeberschreiben")->isChecked());
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExport")->isEnabled());

    click(2);
    EXPECT_EQ(marks(), QStringLiteral(".x."));
    // Space on the current plan toggles it as a click does; the keys alone mark nothing.
    w->show();
    grid()->setFocus();
    // Ctrl+Home goes to the first plan and Down to the second, which the click above has marked,
    // so Space clears it. The next Down moves to the third plan and leaves the marks alone until
    // Space is pressed again.
    QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Space);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(marks(), QStringLiteral("..."));
    QTest::keyClick(grid(), Qt::Key_Space);
    EXPECT_EQ(marks(), QStringLiteral("..x"));
    press("btnAllesMarkieren");
    EXPECT_EQ(marks(), QStringLiteral("xxx"));
    press("btnMarkLoesch");
    EXPECT_EQ(marks(), QStringLiteral("..."));

    // A mark is set just before the season changes, to show that it does not carry over to row 1
    // of the new list.
    click(1);
    seasons->setCurrentIndex(1);
    EXPECT_EQ(names(), QStringList{"Alt"});
    EXPECT_EQ(marks(), QStringLiteral("."));
    press("btnHilfe");
    ASSERT_TRUE(THelpViewer::instance());
    EXPECT_EQ(THelpViewer::instance()->currentTopic(), 310);
    // The viewer is reached through a static accessor and not through the window, so it is deleted
    // here rather than left for the next test.
    delete THelpViewer::instance();
}

TEST_F(OldFormatWindowTest, NothingMarkedWarnsAndWritesNothing)
{
    seed();
    open();
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Staffeln markiert !"});
    EXPECT_EQ(box().shown.at(0).kind, MsgKind::Warning);
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Spielplan exportieren"));
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(OldFormatWindowTest, ExportAndTheOverwriteQuestion)
{
    seed();
    open();
    const QString info = QStringLiteral("Die Exportdatei(en) wurde(n) gespeichert.");
    const auto question = [this](const char* stem) {
        return QStringLiteral("Eine Export-Datei mit dem Namen\n\n") + archive(stem)
            + QStringLiteral("\n\nexistiert bereits!\n\n\nSoll diese Datei überschrieben werden ?");
    };
    const QString declined = QStringLiteral("Der Spielplan wurde nicht exportiert !");
    // Rows 2 and 3 are Kreisliga A and B in name order.
    click(2);
    click(3);
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{info});
    EXPECT_EQ(progress(), QStringLiteral("2 von 2 Spielplänen exportiert"));
    EXPECT_EQ(marks(), QStringLiteral("..."));
    EXPECT_EQ(files(), (QStringList{"KREISLIGA_A_-_2008-2009.PSE", "KREISLIGA_B_-_2008-2009.PSE"}));

    // Yes replaces, No keeps the archive and is not counted.
    writeFile(archive("KREISLIGA_B_-_2008-2009"), "alt");
    writeFile(archive("KREISLIGA_A_-_2008-2009"), "alt");
    box().clear();
    // The answers are used in the order of the questions, which follows the rows: Yes for
    // Kreisliga A, No for Kreisliga B. Freundschaftsspiele has no archive yet and asks nothing.
    box().answer(Answer::Yes);
    box().answer(Answer::No);
    press("btnAllesMarkieren");
    press("btnExport");
    EXPECT_EQ(box().texts(), (QStringList{question("KREISLIGA_A_-_2008-2009"), question("KREISLIGA_B_-_2008-2009"), declined, info}));
    ASSERT_EQ(box().shown.size(), 4u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Question);
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(box().shown[2].kind, MsgKind::Warning);
    // Freundschaftsspiele and Kreisliga A count, the declined Kreisliga B does not. It loses its
    // mark all the same, as the next check shows.
    EXPECT_EQ(progress(), QStringLiteral("2 von 3 Spielplänen exportiert"));
    EXPECT_EQ(marks(), QStringLiteral("..."));
    EXPECT_NE(readFile(archive("KREISLIGA_A_-_2008-2009")), QByteArray("alt"));
    EXPECT_EQ(readFile(archive("KREISLIGA_B_-_2008-2009")), QByteArray("alt"));
    EXPECT_TRUE(QFile::exists(archive("FREUNDSCHAFTSSPIELE_-_2008-2009")));

    // All declined: no success message.
    box().clear();
    box().answer(Answer::No);
    click(3);
    press("btnExport");
    EXPECT_EQ(box().texts(), (QStringList{question("KREISLIGA_B_-_2008-2009"), declined}));
    EXPECT_EQ(progress(), QStringLiteral("0 von 1 Spielplänen exportiert"));

    // The ticked box asks nothing.
    box().clear();
    child<QCheckBox>(w.get(), "chkUeberschreiben")->setChecked(true);
    // A click toggles, so this marks the plan only because the declined export before it has
    // cleared the mark. Were it still set, the click would remove it and the export would warn
    // that nothing is marked.
    click(3);
    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{info});
    EXPECT_NE(readFile(archive("KREISLIGA_B_-_2008-2009")), QByteArray("alt"));
}

TEST_F(OldFormatWindowTest, AFailedPlanIsNotCountedAndStopsTheExport)
{
    seed();
    open();
    // A folder under the payload's name keeps Kreisliga A, the second of the three plans, from
    // being written.
    QDir(Global().ExchangeDir).mkdir(QStringLiteral("KREISLIGA_A_-_2008-2009.psx"));
    press("btnAllesMarkieren");
    press("btnExport");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_TRUE(box().texts()[0].contains(archive("KREISLIGA_A_-_2008-2009")));
    EXPECT_EQ(progress(), QStringLiteral("1 von 3 Spielplänen exportiert"));
    // Freundschaftsspiele was written and lost its mark. The failed plan and the one not reached
    // keep theirs, so another press of the button would take up just these two.
    EXPECT_EQ(marks(), QStringLiteral(".xx"));
    EXPECT_EQ(files(), QStringList{"FREUNDSCHAFTSSPIELE_-_2008-2009.PSE"});
}

TEST_F(OldFormatWindowTest, TheExportWindowsButtonOpensIt)
{
    seed();
    QString opened;
    // The runner stands in for showing the dialog: it notes the class name and returns at once, so
    // click() does not wait for someone to close a window.
    ui::setModalRunner([&](QDialog* d) {
        opened = QString::fromLatin1(d->metaObject()->className());
        return 0;
    });
    ui::TfrmDatenexport exportWindow;
    auto* button = child<QPushButton>(&exportWindow, "btnExportVORNIX4");
    EXPECT_TRUE(button->isEnabled());
    button->click();
    // The runner holds a reference to the local variable opened, so it must be taken out before
    // the test ends; a later dialog would otherwise write to a variable that is gone.
    ui::setModalRunner({});
    EXPECT_EQ(opened, QStringLiteral("vnx::ui::TFrmExport"));
}

} // namespace
