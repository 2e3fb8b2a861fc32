#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vnx;

// An error that leaves an event handler is shown as a box and the event loop goes on.
TEST(ApplicationNet, ErrorsLeavingAnEventHandlerAreShownAndTheLoopGoesOn)
{
    ScopedScriptedDialogs box;
    bool laterEventRan = false;
    QTimer::singleShot(0, [] { throw db::DbError(QStringLiteral("Die Datei \"x.sqlite\" ist beschädigt.")); });
    QTimer::singleShot(0, [] { throw std::runtime_error("kaputt"); });
    QTimer::singleShot(0, [&] { laterEventRan = true; });
    for (int i = 0; i < 5 && !laterEventRan; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(box.shown.size(), 2u);
    EXPECT_EQ(box.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box.shown[0].text, "Die Datei \"x.sqlite\" ist beschädigt.");
    EXPECT_TRUE(box.shown[1].text.contains("kaputt"));
    EXPECT_TRUE(laterEventRan);
}
