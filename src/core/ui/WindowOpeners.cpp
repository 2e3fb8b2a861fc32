/*
 * Holds the program's one opener table, created on first use.
 */
#include "core/ui/WindowOpeners.h"

namespace vnx::ui {

WindowOpeners& windowOpeners()
{
    static WindowOpeners o;
    return o;
}

} // namespace vnx::ui
