/*
 * Treats the radio buttons of a group box as a list numbered from 0, finding each by its object
 * name. The loops end at the first missing number, so the names must run without a gap.
 */
#include "platform/ui/RadioGroup.h"

namespace vnx::ui {

namespace {

QString itemName(const QGroupBox* group, int index)
{
    return group->objectName() + QLatin1Char('_') + QString::number(index);
}

} // namespace

QRadioButton* radioItem(const QGroupBox* group, int index)
{
    return index < 0 ? nullptr : group->findChild<QRadioButton*>(itemName(group, index));
}

int radioItemIndex(const QGroupBox* group)
{
    for (int i = 0;; ++i) {
        const QRadioButton* b = radioItem(group, i);
        if (!b)
            return -1;
        if (b->isChecked())
            return i;
    }
}

void setRadioItemIndex(QGroupBox* group, int index)
{
    if (QRadioButton* b = radioItem(group, index)) {
        b->setChecked(true);
        return;
    }
    // No item: uncheck the group (auto-exclusive buttons refuse an unchecked state otherwise).
    for (int i = 0; QRadioButton* b = radioItem(group, i); ++i) {
        // Exclusivity goes off first and comes back per button, so later clicks exclude each other
        // again.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void onRadioItemChosen(QGroupBox* group, QObject* context, const std::function<void(int)>& onChosen)
{
    // Reaches only the buttons that exist at this call.
    for (int i = 0; QRadioButton* b = radioItem(group, i); ++i)
        QObject::connect(b, &QRadioButton::toggled, context, [i, onChosen](bool on) {
            // Going from item 0 to 2 toggles both buttons; only the one switched on reports, so
            // onChosen gets 2 once.
            if (on)
                onChosen(i);
        });
}

} // namespace vnx::ui
