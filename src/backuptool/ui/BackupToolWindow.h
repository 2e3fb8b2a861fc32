#pragma once
// VNX_SICHERUNG's window: the backup window with its standalone switch on this program's folders,
// after the start's checks and the skin.
#include "backup/ui/TSicherStart.h"

#include <memory>

namespace vnx::ui {

class SkinData;

// Runs the start on the program folder `base`: the installation check (its message, then
// nullptr: the program ends before anything is written), Skin.txt renewed, the skin and the
// heading colours, then the reduced backup window on the pack page.
std::unique_ptr<TSicherStart> StartBackupTool(const QString& base, SkinData& skin);

} // namespace vnx::ui
