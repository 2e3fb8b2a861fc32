#pragma once
// A list's row chosen by the keys as well as by the mouse.
#include <functional>

class QAbstractItemView;
class QTableWidget;

namespace vnx::ui {

// A list whose click takes a row into something: Enter and Space on the current row take it as
// well (Space as a click, Enter through take, which gets the row); a double click stays the one
// click's take, and Enter presses no default button besides.
void takeOnEnterOrSpace(QAbstractItemView* view, const std::function<void(int row)>& take);

// A grid whose window shows or marks its current row: act whenever another row becomes current,
// by the keys or by a click.
void onCurrentRow(QTableWidget* grid, const std::function<void(int row)>& act);

} // namespace vnx::ui
