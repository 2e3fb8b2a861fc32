/*
 * Lets tests drive the main window and its logic without a dialog ever waiting for a user. The
 * context, the window openers and the modal runner are shared by the whole process, so SetUp sets
 * them afresh for each test. A test fills the division database with addPlan and addMatch, makes a
 * plan current with loadPlan, supplies windows with provide, and then reads from opened which of
 * them were run.
 */
#pragma once
// A program folder with the default skin, the main window's windows replaced by named stand-ins
// and the modal loop replaced by a recorder.
#include "common/ProgramFolder.h"
#include "app/WindowOpeners.h"
#include "core/MainWindowLogic.h"
#include "core/ui/TForm1.h"
#include "platform/db/Database.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <functional>
#include <memory>

namespace vnx::test {

class MainWindowTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MainContext() = MainWindowContext{};
        ui::windowOpeners() = ui::defaultWindowOpeners();
        // The dialog is not executed: its name is noted, onOpen may act on it, and the caller is
        // told it was accepted.
        ui::setModalRunner([this](QDialog* d) {
            opened << d->objectName();
            if (onOpen)
                onOpen(d);
            return int(QDialog::Accepted);
        });
        copyShipped(QStringLiteral("Skin/mxskin24.skn"));
    }
    void TearDown() override
    {
        // The runner captures this fixture, so it must not outlive the test.
        ui::setModalRunner({});
        ui::windowOpeners() = ui::defaultWindowOpeners();
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<ui::TForm1> makeWindow()
    {
        auto w = std::make_unique<ui::TForm1>(programDir());
        // A fixed width keeps the layout independent of the screen the tests run on.
        w->screenWidth = [] { return 1024; };
        return w;
    }

    // Makes the window of the member available as an empty stand-in with the class's name.
    void provide(ui::WindowFactory ui::WindowOpeners::*member, const QString& name)
    {
        ui::windowOpeners().*member = [name](QWidget* parent) {
            auto* d = new QDialog(parent);
            d->setObjectName(name);
            return d;
        };
    }

    int addPlan(const QString& name, const QString& season, const QString& type)
    {
        db::exec(divisionDb(),
                 "INSERT INTO PlanID (Bezeichnung, Spielzeit, PlanTyp, StaffelTyp, Vereine, Spieltage) VALUES (?, ?, ?, ?, 4, 6)",
                 {name, season, type, type == "S" ? "S" : "0"});
        // Relies on the row just inserted having the highest IDNr.
        return db::scalar(divisionDb(), "SELECT MAX(IDNr) FROM PlanID").toInt();
    }

    // The plan as the settings row and the context name it.
    void loadPlan(int id)
    {
        const QSqlDatabase d = divisionDb();
        const QString name = db::scalar(d, "SELECT Bezeichnung FROM PlanID WHERE IDNr = ?", {id}).toString();
        const QString season = db::scalar(d, "SELECT Spielzeit FROM PlanID WHERE IDNr = ?", {id}).toString();
        const QString type = db::scalar(d, "SELECT PlanTyp FROM PlanID WHERE IDNr = ?", {id}).toString();
        // Without a WHERE this sets every row of Ini. The row and the global context are kept
        // equal because code may read the plan from either.
        db::exec(masterDb(), "UPDATE Ini SET StaffelPlanID = ?, StaffelPlantyp = ?, Staffelname = ?, StaffelSpielzeit = ?",
                 {id, type, name, season});
        GlobalContext& g = Global();
        g.CurrentPlanID = id;
        g.CurrentPlanType = type;
        g.CurrentPlanName = name;
        g.CurrentSeason = season;
    }

    // Left out, text is an invalid QVariant and is stored as NULL, which differs from "".
    void addMatch(int planId, int day, int home, int away, const QVariant& text = {})
    {
        db::exec(divisionDb(), "INSERT INTO Spielplan (PlanID, Spieltag, ToreV1, ToreV2, ErgText) VALUES (?, ?, ?, ?, ?)",
                 {planId, day, home, away, text});
    }

    template <class T>
    static T* child(QObject* w, const char* name)
    {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        // ASSERT cannot be used in a function that returns a value, so after a miss the caller
        // still receives null.
        EXPECT_TRUE(c) << name;
        return c;
    }
    static QString labelText(QObject* w, const char* name) { return child<QLabel>(w, name)->text(); }

    QStringList opened;
    std::function<void(QDialog*)> onOpen;
};

} // namespace vnx::test
