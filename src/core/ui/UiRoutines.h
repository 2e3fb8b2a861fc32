#pragma once
// Shared routines that need widgets: help topics, painting, dragging, grids, caption colours.
class QWidget;
class QLabel;
class QFrame;
class QTableWidget;

namespace vnx::ui {

void ShowHelpTopic(int contextNumber);
void SetRedraw(QWidget* control, bool suspend);
void DragWindow(QWidget* control);
void ClearAlignGrid(QTableWidget* grid);
void ApplyCaptionColorsToLabel(QLabel* label);
void ApplyCaptionColorsToPanel(QFrame* panel);

} // namespace vnx::ui
