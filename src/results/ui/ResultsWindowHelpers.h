#pragma once
// Pieces several results windows share.
#include "platform/ui/WaitCursor.h"

#include <QString>

#include <functional>

class QComboBox;
class TVLComboBox;

namespace vnx::ui {

// The seasons of league plans, the first chosen; a read error is shown.
void FillSeasonChooser(QComboBox* seasons);
// The divisions of a season with their plan ids as values, the first chosen; a read error is shown.
void FillDivisionChooser(TVLComboBox* divisions, const QString& season);
// Runs drop when the scratch database exists; a failure is left for the next opening.
void DropScratchQuietly(const std::function<void()>& drop);

} // namespace vnx::ui
