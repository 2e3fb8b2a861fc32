#include "core/ui/UiRoutines.h"
#include "platform/ui/Application.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The program's own net, so a test sees an escaped error as the user would: as a box.
    vnx::ui::Application app(argc, argv);
    // The programs' start: German locale and texts, palette, the keys, so a test sees
    // what a user sees whatever the machine's locale; a test of a foreign locale sets it itself.
    vnx::ui::PrepareApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
