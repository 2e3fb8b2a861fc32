#include "core/ui/UiRoutines.h"

namespace vnx::ui {

// Placeholder bodies until the shared routines are built.
void ShowHelpTopic(int) {}
void SetRedraw(QWidget*, bool) {}
void DragWindow(QWidget*) {}
void ClearAlignGrid(QTableWidget*) {}
void ApplyCaptionColorsToLabel(QLabel*) {}
void ApplyCaptionColorsToPanel(QFrame*) {}

} // namespace vnx::ui
