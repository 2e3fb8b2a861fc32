#pragma once
// Moving the settings row between its table and the context.

namespace vnx {

void LoadSettings();
void SaveSettings();

} // namespace vnx
