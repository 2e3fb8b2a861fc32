#pragma once
// Fixture and lookups the results window tests share.
#include "common/ProgramFolder.h"
#include "platform/ui/Modal.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>
#include <gtest/gtest.h>

namespace vnx::test {

// The child of w with that object name; a missing one fails the test.
template <typename T = QWidget>
T* child(QObject* w, const QString& name)
{
    auto* x = w->findChild<T*>(name);
    EXPECT_TRUE(x) << name.toStdString();
    return x;
}

// How many windows of type D a click on b opens; every window opened is rejected.
template <typename D>
int windowsOpenedBy(QAbstractButton* b)
{
    int opened = 0;
    ui::setModalRunner([&](QDialog* d) {
        opened += qobject_cast<D*>(d) != nullptr;
        return 0;
    });
    b->click();
    ui::setModalRunner({});
    return opened;
}

// A window test in a program folder: the report folder and the modal runner are reset afterwards.
class ReportWindowTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
};

} // namespace vnx::test
