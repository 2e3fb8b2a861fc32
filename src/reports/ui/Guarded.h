#pragma once
// A command of a report window: a database failure is shown as an error box and the window goes on.
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

namespace vnx::ui {

template <typename F>
void guarded(F&& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace vnx::ui
