#pragma once
// The radio groups of the old forms: a QGroupBox named after the group whose radio buttons are
// named <group>_<index>. The item index is read and set here, one way for every window.
#include <QGroupBox>
#include <QRadioButton>
#include <functional>

namespace vnx::ui {

// The button of item index, or nullptr.
QRadioButton* radioItem(const QGroupBox* group, int index);
// The index of the checked item; -1 when none is checked.
int radioItemIndex(const QGroupBox* group);
// Checks item index (no item for -1 or an index outside the group).
void setRadioItemIndex(QGroupBox* group, int index);
// Calls onChosen(index) whenever an item becomes checked, by the user or by setRadioItemIndex.
void onRadioItemChosen(QGroupBox* group, QObject* context, const std::function<void(int)>& onChosen);

} // namespace vnx::ui
