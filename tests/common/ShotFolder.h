#pragma once
// Looks at windows on a real district folder (made by vnx_district): VNX_SHOT_FOLDER names the
// folder, VNX_SHOT_OUT where the pictures go. Tests skip when either is not set.
#include <QString>

namespace vnx::test {

// The output folder, or empty when the look is not asked for.
QString shotOutput();

// Opens VNX_SHOT_FOLDER as the program folder (fresh context, workspace); the test main has
// prepared the application as the program does.
void openShotFolder();

} // namespace vnx::test
