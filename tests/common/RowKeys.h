#pragma once
// What a user does in a list or grid to choose a row: keys, or a mouse click on a row.
#include <QAbstractItemView>
#include <QHash>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace vnx::test {

// Steps: "Down", "Up", "Home" (Ctrl+Home), "Ctrl+End", "PgDn", "Space", "Enter", or "click <row>"
// (a left click on that row, in column `column`).
inline void pressInView(QAbstractItemView* v, const QStringList& steps, int column = 1)
{
    static const QHash<QString, QKeyCombination> keys{
        {"Down", Qt::Key_Down},         {"Up", Qt::Key_Up},       {"Home", Qt::ControlModifier | Qt::Key_Home},
        {"Ctrl+End", Qt::ControlModifier | Qt::Key_End}, {"PgDn", Qt::Key_PageDown}, {"Space", Qt::Key_Space},
        {"Enter", Qt::Key_Return}};
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("click "))) {
            const QModelIndex at = v->model()->index(step.mid(6).toInt(), column);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(at).center());
        } else {
            ASSERT_TRUE(keys.contains(step)) << step.toStdString();
            QTest::keyClick(v, keys[step].key(), keys[step].keyboardModifiers());
        }
    }
}

} // namespace vnx::test
