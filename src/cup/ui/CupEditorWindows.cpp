#include "cup/ui/CupEditorHost.h"

namespace vnx::ui {

CupEditorWindows defaultCupEditorWindows()
{
    CupEditorWindows w;
    // One line per window, added as each window is built.
    return w;
}

CupEditorWindows& cupEditorWindows()
{
    static CupEditorWindows table = defaultCupEditorWindows();
    return table;
}

} // namespace vnx::ui
