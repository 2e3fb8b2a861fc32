#pragma once
// The small builders of the referee windows whose controls are made in code.
#include <QString>
#include <QStringList>
#include <initializer_list>

class QLabel;
class QPushButton;
class QWidget;
class TStringAlignGrid;

namespace vnx::ui {

template <class T>
T* named(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A push button that Enter in a field does not press.
QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QString& hint = {});
// A panel heading in the skin's caption colours.
QLabel* heading(QWidget* parent, const QString& text);
// A read-only list with a header row (row 0) and whole rows chosen.
TStringAlignGrid* makeGrid(QWidget* parent, const QString& name, const QStringList& headers, std::initializer_list<int> hidden = {});

} // namespace vnx::ui
