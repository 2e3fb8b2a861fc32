// The pack page of the backup window through its controls.
#include "backup/TableRepair.h"
#include "backup/ui/TSicherStart.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <sqlite3.h>

using namespace vnx::backup;
using vnx::Global;
using vnx::test::child;
namespace db = vnx::db;

namespace {

const QColor kLime(Qt::green);

class TSicherStartPackTest : public vnx::test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        for (int i = 1; i <= 12; ++i)
            db::exec(divisionDb(), "INSERT INTO Termine (PlanID, Spieltag) VALUES (?, ?)", {i, i});
        db::exec(divisionDb(), "INSERT INTO PlanID (IDNr) VALUES (1)");
        db::exec(masterDb(), "INSERT INTO Vereine (VNr, VereinName) VALUES ('1', 'SV Ärger')");
    }
    void TearDown() override
    {
        TableRepair::setRebuildFault(nullptr);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<vnx::ui::TSicherStart> window()
    {
        return std::make_unique<vnx::ui::TSicherStart>(vnx::ui::TSicherStart::programFolders(), false);
    }
    static TStringAlignGrid* grid(QWidget* w) { return child<TStringAlignGrid>(w, "Grid"); }
    static QStringList column(QWidget* w, int c)
    {
        QStringList out;
        for (int r = 1; r < grid(w)->rowCount(); ++r)
            out << grid(w)->cell(c, r);
        return out;
    }
    static int rowOf(QWidget* w, const QString& name) { return int(column(w, 0).indexOf(name)) + 1; }
    void damageTermineIndex()
    {
        const QString folder = Global().DivisionDataDir;
        const QSqlDatabase d = db::connection(folder);
        const qint64 page = db::scalar(d, "SELECT rootpage FROM sqlite_schema WHERE type = 'index' AND tbl_name = 'Termine' LIMIT 1").toLongLong();
        const qint64 size = db::scalar(d, "PRAGMA page_size").toLongLong();
        db::closeConnection(folder);
        QFile f(db::databaseFile(folder));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes(int(size), '\0');
        bytes[0] = 0x0A;
        bytes[5] = char((size >> 8) & 0xff);
        bytes[6] = char(size & 0xff);
        f.seek((page - 1) * size);
        f.write(bytes);
    }
};

TEST_F(TSicherStartPackTest, OpensOnThePackPageWithTheDivisionTables)
{
    auto w = window();
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PageControl1")->currentWidget()->objectName(), "TabSheet3");
    EXPECT_EQ(w->property("helpContext").toInt(), 500);
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnStaffelKomp")->isChecked());
    EXPECT_EQ(grid(w.get())->columnCount(), 7);
    EXPECT_EQ(grid(w.get())->cell(0, 0), "Datenbank");
    EXPECT_EQ(grid(w.get())->cell(3, 0), "Differenz");
    EXPECT_EQ(column(w.get(), 0), (QStringList{"PlanID", "Termine", "Spielplan.sqlite"}));

    child<QPushButton>(w.get(), "btnStammKomp")->click();
    const QStringList master = column(w.get(), 0);
    EXPECT_EQ(master.last(), "Stammdaten.sqlite");
    EXPECT_TRUE(master.contains("Vereine"));
    EXPECT_FALSE(master.contains("Termine"));

    // The restore page's delete button goes with the toolbar's pack command.
    child<QToolButton>(w.get(), "btnRestore")->click();
    child<QToolButton>(w.get(), "btnCompress")->click();
    EXPECT_TRUE(child<QToolButton>(w.get(), "btnLoeschen")->isHidden());
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PageControl1")->currentWidget()->objectName(), "TabSheet3");
    EXPECT_EQ(column(w.get(), 0), master);
}

TEST_F(TSicherStartPackTest, PackingFreesTheRoomOfDeletedRows)
{
    const QSqlDatabase d = divisionDb();
    {
        db::Transaction t(d);
        for (int i = 0; i < 4000; ++i)
            db::exec(d, "INSERT INTO Verlegungen (PlanID, Bemerkung) VALUES (2, ?)", {QString(200, QChar('x'))});
        t.commit();
    }
    db::exec(d, "DELETE FROM Verlegungen");
    const qint64 before = QFileInfo(db::databaseFile(Global().DivisionDataDir)).size();
    auto w = window();
    child<QPushButton>(w.get(), "btnKomprimieren")->click();
    EXPECT_EQ(box().texts(), QStringList{"Komprimierung beendet"});
    EXPECT_EQ(box().shown[0].title, "Daten komprimieren");
    const int file = rowOf(w.get(), "Spielplan.sqlite");
    TStringAlignGrid* g = grid(w.get());
    EXPECT_EQ(g->cell(1, file).toLongLong(), before);
    EXPECT_EQ(g->cell(1, 0), "vorher");
    const qint64 after = QFileInfo(db::databaseFile(Global().DivisionDataDir)).size();
    EXPECT_LT(after, before);
    EXPECT_EQ(g->cell(2, file).toLongLong(), after);
    EXPECT_EQ(g->cell(3, file).toLongLong(), before - after);
    EXPECT_EQ(g->cellColor(3, file), kLime);
    for (int r = 1; r < g->rowCount(); ++r) {
        EXPECT_EQ(g->cellColor(6, r), kLime);
        const qint64 diff = g->cell(3, r).toLongLong();
        EXPECT_EQ(g->cellColor(3, r), diff < 0 ? QColor(Qt::red) : diff == 0 ? QColor(Qt::yellow) : kLime) << r;
    }
    EXPECT_EQ(db::rowCount(divisionDb(), "Termine"), 12);
}

TEST_F(TSicherStartPackTest, AFailedPackSaysSoInEveryRow)
{
    auto w = window();
    db::exec(divisionDb(), "BEGIN");
    child<QPushButton>(w.get(), "btnKomprimieren")->click();
    db::exec(divisionDb(), "ROLLBACK");
    EXPECT_EQ(column(w.get(), 2), QStringList(3, "Fehler"));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, vnx::MsgKind::Error);
    EXPECT_TRUE(box().shown[0].text.contains("konnte nicht komprimiert werden")) << box().shown[0].text.toStdString();
    for (int r = 1; r < grid(w.get())->rowCount(); ++r)
        EXPECT_NE(grid(w.get())->cellColor(6, r), kLime);
}

TEST_F(TSicherStartPackTest, CheckAndRebuildWriteTheirResultsIntoTheTablesRows)
{
    auto w = window();
    child<QPushButton>(w.get(), "btnReparatur")->click();
    EXPECT_EQ(column(w.get(), 1), (QStringList{"OK", "OK", ""}));
    // The check's own heads over its findings; the pack puts its own back.
    const auto heads = [&] {
        QStringList out;
        for (int c = 0; c < 4; ++c)
            out << grid(w.get())->cell(c, 0);
        return out;
    };
    EXPECT_EQ(heads(), (QStringList{"Tabelle", "Prüfung", "Reparatur", ""}));

    damageTermineIndex();
    child<QPushButton>(w.get(), "btnReparatur")->click();
    const int termine = rowOf(w.get(), "Termine");
    EXPECT_EQ(grid(w.get())->cell(1, termine), "defekt");
    EXPECT_EQ(grid(w.get())->cell(2, termine), "repariert");
    EXPECT_EQ(db::scalar(divisionDb(), "PRAGMA integrity_check").toString(), "ok");

    damageTermineIndex();
    TableRepair::setRebuildFault([](const QString&) { return true; });
    child<QPushButton>(w.get(), "btnReparatur")->click();
    EXPECT_EQ(grid(w.get())->cell(1, termine), "defekt");
    EXPECT_EQ(grid(w.get())->cell(2, termine), "fehlgeschlagen");
    EXPECT_TRUE(box().shown.empty());

    child<QPushButton>(w.get(), "btnKomprimieren")->click();
    EXPECT_EQ(heads(), (QStringList{"Datenbank", "vorher", "nachher", "Differenz"}));
}

TEST_F(TSicherStartPackTest, ATableInUseStopsTheCheck)
{
    TableRepair names;
    names.DatabaseName = Global().DivisionDataDir;
    const QString first = names.tableNames().first();
    if (first != "Termine" && first != "PlanID")
        db::exec(divisionDb(), QString("INSERT INTO \"%1\" (PlanID) VALUES (1)").arg(first));
    auto w = window();
    ASSERT_GT(rowOf(w.get(), first), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db::databaseFile(Global().DivisionDataDir)).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; DELETE FROM Termine;", nullptr, nullptr, nullptr), SQLITE_OK);
    child<QPushButton>(w.get(), "btnReparatur")->click();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The first table checked is in use, and nothing is checked after it.
    const QStringList results = column(w.get(), 1);
    EXPECT_EQ(grid(w.get())->cell(1, rowOf(w.get(), first)), "benutzt");
    EXPECT_EQ(results.count("benutzt"), 1);
    EXPECT_EQ(results.count("OK"), 0);
}

// The clean-up deletes the rows of vanished plans for good: it asks first, "Nein" the default
// and the answer that keeps them; "Ja" cleans up and says so.
TEST_F(TSicherStartPackTest, CleanUpAsksFirstAndShowsItsMessage)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        db::exec(divisionDb(), "DELETE FROM Spielplan");
        db::exec(divisionDb(), "INSERT INTO PlanID (IDNr) VALUES (3)");
        db::exec(divisionDb(), "INSERT INTO Spielplan (PlanID) VALUES (2)");
        box().clear();
        if (yes)
            box().answer(vnx::Answer::Yes);
        auto w = window();
        auto* clean = child<QToolButton>(w.get(), "btnBereinigen");
        EXPECT_TRUE(vnx::ui::isNamedCommand(clean));
        w->show();
        clean->setFocus(Qt::TabFocusReason);
        QTest::keyClick(clean, Qt::Key_Space);
        ASSERT_EQ(box().shown.size(), yes ? 2u : 1u);
        EXPECT_EQ(box().shown[0].kind, vnx::MsgKind::Question);
        EXPECT_EQ(box().shown[0].defaultAnswer, vnx::Answer::No);
        EXPECT_EQ(box().shown[0].title, "Staffeldaten bereinigen");
        EXPECT_EQ(db::rowCount(divisionDb(), "Spielplan"), yes ? 0 : 1);
        EXPECT_EQ(db::rowCount(divisionDb(), "Termine"), yes ? 11 : 12);
        if (yes)
            EXPECT_EQ(box().shown[1].text, "Die Bereinigung der Staffeldaten ist beendet!\n\nFühren Sie eine Komprimierung der Staffeldaten durch.");
        db::exec(divisionDb(), "DELETE FROM PlanID WHERE IDNr = 3");
    }
}

} // namespace
