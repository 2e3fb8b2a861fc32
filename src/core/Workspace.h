#pragma once
// Preparing the workspace below the program folder.

namespace vnx {

// Creates the data folders that are missing, one level each, in their fixed order.
void CreateWorkspaceFolders();

} // namespace vnx
