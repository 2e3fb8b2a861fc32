#pragma once
// Lookups the results window tests share.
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

} // namespace vnx::test
