#include "core/Settings.h"

namespace vnx {

// Placeholder bodies until the settings routines are built.
void LoadSettings() {}
void SaveSettings() {}

} // namespace vnx
