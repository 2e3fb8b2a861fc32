#pragma once
// The program's table of window openers: every window that is part of the program. It sits at
// the top of the layers, so no subsystem includes the windows of a later one.
#include "core/ui/WindowOpeners.h"

namespace vnx::ui {

// The table as the program starts with it (tests put it back with this).
WindowOpeners defaultWindowOpeners();

} // namespace vnx::ui
