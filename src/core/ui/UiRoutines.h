#pragma once
// Shared routines that need widgets: help topics, painting, dragging, grids, caption colours.
#include <QColor>
#include <QStringList>

class QWidget;
class QLabel;
class QFrame;
class QTableWidget;

namespace vnx::ui {

// At program start, before the first widget: German locale for every date, number and Qt
// dialog whatever the machine's language, Qt's German texts, the light-blue window colour
// with dark grey text in disabled fields, and the keys of every window (platform/ui/EnterAsTab).
void PrepareApplication();
// The text of a disabled field in the plain look: readable, and not the black of an open one.
inline const QColor kDisabledFieldText{0x6E, 0x6E, 0x6E};

// Shows the help page of the context number in the help window (nothing when there is none).
void ShowHelpTopic(int contextNumber);
// Suspends or resumes the painting of a control; resuming repaints it with its children.
void SetRedraw(QWidget* control, bool suspend);
// Moves the control's window with the mouse, as if its title bar were dragged.
void DragWindow(QWidget* control);
// Empties every cell below row 0 and leaves two rows (the header row and one empty row).
void ClearAlignGrid(QTableWidget* grid);
// A read-only pick list: one whole row chosen at a time, no row numbers, rows as tall as a
// line of text, the last column stretched.
void SetUpPickList(QTableWidget* grid, const QStringList& headings);
// Colour := CaptionColor, font colour := CaptionFontColor of the context.
void ApplyCaptionColorsToLabel(QLabel* label);
void ApplyCaptionColorsToPanel(QFrame* panel);
// A panel that lies over other controls: its own window background and a raised border, also
// under a skin whose frame rule has no background (it would be see-through). Needs its object name.
void MakeFloatingPanel(QFrame* panel);
// After a window switched the loaded plan: the main window shows its name and season and enables
// the results print for a division. from is any widget of that window, which may have been
// opened by another window than the main window.
void ShowLoadedPlanOnMainWindow(QWidget* from);

} // namespace vnx::ui
