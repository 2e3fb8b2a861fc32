#pragma once
// The plan and club lists of the registration-list windows, filled the same way in each.
#include "core/ui/TVLComboBox.h"
#include "registration/RegistrationList.h"

namespace vnx::ui {

// Plans by name with their ids; selects the plan `select` when listed, else the first.
inline void FillPlanList(TVLComboBox* c, const std::vector<registration::PlanEntry>& plans, int select = 0)
{
    c->clear();
    int index = 0;
    for (const registration::PlanEntry& p : plans) {
        if (p.id == select)
            index = c->count();
        c->addItem(p.name);
        c->valueList() << QString::number(p.id);
    }
    c->setCurrentIndex(c->count() > 0 ? index : -1);
}

// The slots 1..count of the shared state with their names, the first selected; false when the
// plan has no club slots (the list stays empty).
inline bool FillClubSlots(TVLComboBox* c)
{
    const registration::RegistrationListState& s = registration::registrationState();
    c->clear();
    c->setMaxVisibleItems(std::max(1, s.RegistrationClubCount));
    if (s.RegistrationClubCount <= 0)
        return false;
    for (int slot = 1; slot <= s.RegistrationClubCount; ++slot) {
        c->addItem(s.RegistrationClubs[std::size_t(slot)].name);
        c->valueList() << QString::number(slot);
    }
    c->setCurrentIndex(0);
    return true;
}

} // namespace vnx::ui
