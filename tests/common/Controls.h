#pragma once
// Window tests find controls by their object names, as the forms name them.
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

namespace vnx::test {

// The control of that name below the window; a missing one fails the test.
template <typename T = QWidget>
T* child(const QObject* window, const char* name)
{
    T* c = window->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// The texts of a list's rows, in order.
inline QStringList listTexts(const QObject* window, const char* name)
{
    QStringList out;
    if (auto* l = child<QListWidget>(window, name))
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    return out;
}

// Replaces a field's text as the user would type it.
inline void typeText(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

} // namespace vnx::test
