#pragma once
// A folder or file path, or a name of data, shown in a label whose width the window sets. A
// window's width must not follow the length of a path (the program's folder differs from one
// installation to the next) nor of a name (a club's name in a row of fixed columns): the label
// takes the width it is given and names the text whole in its tool-tip. A path is shortened in
// its middle ("/home/…/Export/"), so that its start and its last part stay in sight; a name at
// its end ("Sportfreunde Kirch…").
#include <QString>

class QLabel;

namespace vnx::ui {

void showPath(QLabel* label, const QString& path);
// The whole path the label stands for.
QString shownPath(const QLabel* label);

void showName(QLabel* label, const QString& name);
// The whole name the label stands for.
inline QString shownName(const QLabel* label)
{
    return shownPath(label);
}

} // namespace vnx::ui
