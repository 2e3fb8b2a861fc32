#pragma once
// A page in a scroll area that scrolls up and down only: the area is kept as wide as its page
// needs, in every look, so nothing on the page is cut at the side.
class QBoxLayout;
class QScrollArea;

namespace vnx::ui {

void scrollVerticallyOnly(QScrollArea* area);
// Moves a column that lies in a box layout into such a scroll area, in its place: panels that
// commands show in the column make it scroll instead of growing the window off the screen.
QScrollArea* scrollColumn(QBoxLayout* column);

} // namespace vnx::ui
