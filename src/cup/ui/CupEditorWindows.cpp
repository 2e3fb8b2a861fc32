#include "cup/ui/CupEditorHost.h"
#include "cup/ui/TPokalAnstoss.h"
#include "cup/ui/TPokalPlanen.h"

namespace vnx::ui {

CupEditorWindows defaultCupEditorWindows()
{
    CupEditorWindows w;
    // One line per window, added as each window is built.
    w.TPokalPlanen = [](CupEditorHost& e, QWidget* p) { return new TPokalPlanen(e, p); };
    w.TPokalAnstoss = [](CupEditorHost& e, QWidget* p) { return new TPokalAnstoss(e, p); };
    return w;
}

CupEditorWindows& cupEditorWindows()
{
    static CupEditorWindows table = defaultCupEditorWindows();
    return table;
}

} // namespace vnx::ui
