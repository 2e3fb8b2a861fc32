/*
 * Reads the environment for looks at a real folder; without an input folder the output folder
 * counts as unset too.
 */
#include "common/ShotFolder.h"

#include "core/Global.h"
#include "core/Workspace.h"

namespace vnx::test {

QString shotOutput()
{
    if (qEnvironmentVariable("VNX_SHOT_FOLDER").isEmpty())
        return {};
    return qEnvironmentVariable("VNX_SHOT_OUT");
}

void openShotFolder()
{
    Global() = GlobalContext{};
    Global().setProgramDir(qEnvironmentVariable("VNX_SHOT_FOLDER"));
    InitWorkspace();
}

} // namespace vnx::test
