/*
 * Checks how the main window behaves when a data folder or database is unusable: it reports one
 * error, keeps running and leaves the unusable database untouched. Each round of the main test
 * rebuilds the fixture, does one kind of damage, activates the window and clicks its buttons, then
 * compares the recorded messages and opened windows. The write check is a replaceable hook that
 * stays in force until it is reset, so it must not outlive a test.
 */
#include "MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace vnx;
using vnx::test::MainWindowTest;

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The fixed seed gives the same damage in every run, and Truncate drops the old content so that
// nothing of a valid database remains.
void fillWithRandomBytes(const QString& file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QRandomGenerator random(12);
    QByteArray bytes(8192, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    f.write(bytes);
}

// A file that is missing or cannot be opened gives an empty array, which the main test takes as a
// sign that no database exists.
QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every path below the folder counts as write-protected (the tests may run as root, who
// writes everywhere).
void protect(const QString& folder)
{
    const QString root = QDir::cleanPath(folder);
    // The added slash keeps siblings out: with root /a/data, the path /a/data/x is protected but
    // /a/database is not. The lambda is used after this call returns, so it holds its own copy of
    // root.
    db::setWritableTest([root](const QString& path) {
        const QString p = QDir::cleanPath(path);
        return !(p == root || p.startsWith(root + QLatin1Char('/')));
    });
}

} // namespace

class DataFolderProblem : public MainWindowTest {
protected:
    void TearDown() override
    {
        // Reset before the base class cleans up, so that neither its work nor the next test meets
        // a protected folder.
        db::setWritableTest({});
        MainWindowTest::TearDown();
    }
};

// A folder or database the program cannot use is told once, in words that name it; the program
// goes on, and the master-data command tells the same when it needs that database.
TEST_F(DataFolderProblem, IsToldOnceAtStartAndAgainByTheMasterDataCommand)
{
    struct Case {
        const char* what;
        // Kept as functions so that the paths in Global() are read during the round, after SetUp()
        // has run, and not when the table is built.
        std::function<void()> damage;
        std::function<QString()> expected; // the start of the one message
        bool masterDataOpens;
    };
    const GlobalContext& g = Global();
    const Case cases[] = {
        {"damaged master database", [&] { fillWithRandomBytes(db::databaseFile(g.MasterDataDir)); },
         [&] { return QStringLiteral("Die Datei \"%1\" ist keine Datenbank").arg(native(db::databaseFile(g.MasterDataDir))); }, false},
        {"damaged division database", [&] { fillWithRandomBytes(db::databaseFile(g.DivisionDataDir)); },
         [&] { return QStringLiteral("Die Datei \"%1\" ist keine Datenbank").arg(native(db::databaseFile(g.DivisionDataDir))); }, true},
        {"write-protected master folder", [&] { protect(g.MasterDataDir); },
         [&] { return QStringLiteral("Der Datenordner \"%1\" ist schreibgeschützt").arg(native(g.MasterDataDir)); }, false},
        {"write-protected program folder of a fresh installation",
         [&] {
             for (const QString& dir : {g.MasterDataDir, g.DivisionDataDir})
                 ASSERT_TRUE(QDir(dir).removeRecursively());
             protect(g.ProgramDir);
         },
         [&] {
             return QStringLiteral("Der Datenordner \"%1\" fehlt und kann nicht angelegt werden: der Ordner \"%2\" ist schreibgeschützt.")
                 .arg(native(g.MasterDataDir), native(g.ProgramDir));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest calls SetUp() once per test, not per table row, so each round ends the
        // previous state and starts a fresh one by hand. The framework's own TearDown() then
        // covers the last round.
        TearDown();
        SetUp();
        // Files are about to be overwritten or removed, and a connection still open on them could
        // hide the damage.
        db::closeAllConnections();
        c.damage();
        const QByteArray masterBefore = contents(db::databaseFile(g.MasterDataDir));
        const QByteArray divisionBefore = contents(db::databaseFile(g.DivisionDataDir));
        box().clear();

        auto w = makeWindow();
        w->activation();
        ASSERT_EQ(box().shown.size(), 1u) << box().texts().join(" | ").toStdString();
        EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
        const QString text = box().shown[0].text;
        EXPECT_TRUE(text.startsWith(c.expected())) << text.toStdString();
        EXPECT_FALSE(text.contains("SELECT") || text.contains("CREATE") || text.contains("PRAGMA")) << text.toStdString();
        EXPECT_EQ(labelText(w.get(), "StaffelLabel"), QString::fromLatin1(kNoPlanLoaded));

        // Told once: the next activation (after any window) stays quiet.
        w->activation();
        EXPECT_EQ(box().shown.size(), 1u);

        child<QAbstractButton>(w.get(), "btnM6")->click();
        if (c.masterDataOpens) {
            EXPECT_EQ(opened, QStringList{"TStammStart"});
            EXPECT_EQ(box().shown.size(), 1u);
        } else {
            EXPECT_TRUE(opened.isEmpty());
            ASSERT_EQ(box().shown.size(), 2u);
            EXPECT_EQ(box().shown[1].text, text);
        }
        opened.clear();
        EXPECT_FALSE(MainContext().MasterDataWindowOpen);

        // Loading a plan needs both databases: the same words, no load window.
        const size_t before = box().shown.size();
        child<QAbstractButton>(w.get(), "btnM1")->click();
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_EQ(box().shown.size(), before + 1);
        EXPECT_EQ(box().shown.back().text, text);

        // Nothing was written to a database that could not be used.
        if (!c.masterDataOpens)
            EXPECT_EQ(contents(db::databaseFile(g.MasterDataDir)), masterBefore);
        EXPECT_EQ(contents(db::databaseFile(g.DivisionDataDir)), divisionBefore);
        // In the fresh-installation case both folders were removed, so masterBefore is empty and
        // the folder must not have been created. In the other cases the file has content and the
        // folder must still be there.
        EXPECT_EQ(QDir(g.MasterDataDir).exists(), !masterBefore.isEmpty());
        db::setWritableTest({});
    }
}

TEST_F(DataFolderProblem, WriteProtectedMasterFolderKeepsTheChosenSkinWithoutWritingIt)
{
    // The choice has to be written before the folder is protected; the window must then read it
    // without storing it again.
    writeSkinChoiceFile(Global().MasterDataDir, Global().SkinDir + "mxskin24.skn", false);
    const QByteArray before = contents(Global().MasterDataDir + QLatin1String(kSkinChoiceFile));
    protect(Global().MasterDataDir);
    box().clear();
    auto w = makeWindow();
    EXPECT_TRUE(box().shown.empty()) << box().texts().join(" | ").toStdString();
    EXPECT_EQ(MainContext().SkinFileName, "mxskin24.skn");
    EXPECT_EQ(contents(Global().MasterDataDir + QLatin1String(kSkinChoiceFile)), before);
}
