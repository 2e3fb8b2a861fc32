#pragma once
// A folder or file path shown in a label. A window's width must not follow the length of a path
// (the program's folder differs from one installation to the next): the label takes the width
// its layout gives it, shows the path shortened in its middle where it is longer ("/home/…/Export/"),
// so that its start and its last part stay in sight, and names it whole in its tool-tip.
#include <QString>

class QLabel;

namespace vnx::ui {

void showPath(QLabel* label, const QString& path);
// The whole path the label stands for.
QString shownPath(const QLabel* label);

} // namespace vnx::ui
