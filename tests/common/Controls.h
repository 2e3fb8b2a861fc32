#pragma once
// Window tests find controls by their object names, as the forms name them.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QObject>
#include <QTest>
#include <functional>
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

// The frame's close, as the X or Alt+F4 gives it: a close event to the window, which the window
// system then hides where it was taken. True where the window took it.
inline bool closeByFrame(QWidget* window)
{
    QCloseEvent e;
    QApplication::sendEvent(window, &e);
    if (e.isAccepted() && window->isVisible())
        window->hide();
    return e.isAccepted();
}

// Leaves a window as the user does: Escape in the control that has the keys, or the frame's close.
inline void leaveByEscapeOrFrame(QWidget* window, bool byFrame)
{
    if (byFrame)
        closeByFrame(window);
    else
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
}

// Replaces a field's text as the user would type it.
inline void typeText(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Types into a field that has the focus in its shown, active window, key by key, the field
// painted after each key as the user sees it.
inline void typePainted(QLineEdit* e, const QString& text)
{
    EXPECT_TRUE(e->window()->isActiveWindow() && e->hasFocus()) << e->objectName().toStdString();
    for (const QChar ch : text) {
        QTest::keyClicks(e, QString(ch));
        e->repaint();
    }
}

// Types a name on a closed list that has the focus in its shown, active window, key by key, the
// events processed after each key as while the user types.
inline void typeIntoList(QComboBox* box, const QString& text)
{
    EXPECT_TRUE(box->window()->isActiveWindow() && box->hasFocus()) << box->objectName().toStdString();
    for (const QChar ch : text) {
        QTest::keyClicks(box, QString(ch));
        QApplication::processEvents();
    }
}

// A time field that stores when it is left, left by the keys: Tab goes to the control named
// after, Shift+Tab to before, Enter to onEnter, and each time typed is stored (mark chooses the
// row before each key, stored reads the row's time back).
inline void expectKeysLeaveTheTime(QWidget* window, QLineEdit* time, const char* after, const char* before, const char* onEnter,
                                   const std::function<void()>& mark, const std::function<QString()>& stored)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        const char* typed;
    } cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, after, "16:45"},
        {Qt::Key_Backtab, Qt::ShiftModifier, before, "17:00"},
        {Qt::Key_Return, Qt::NoModifier, onEnter, "17:15"},
    };
    for (const auto& c : cases) {
        mark();
        time->setFocus();
        time->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(time, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), child(window, c.to)) << c.typed;
        EXPECT_EQ(stored(), QString::fromLatin1(c.typed));
    }
}

} // namespace vnx::test
