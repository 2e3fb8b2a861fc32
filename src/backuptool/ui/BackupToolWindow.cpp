/*
 * Turns a program folder into a ready backup window, or into an error dialog and nullptr. The
 * installation check comes first because renewing the skin choice already writes to the
 * master-data folder.
 */
#include "backuptool/ui/BackupToolWindow.h"

#include "backuptool/BackupToolStart.h"
#include "core/ui/SkinData.h"
#include "platform/Dialogs.h"
#include "platform/ui/EnterAsTab.h"

namespace vnx::ui {

std::unique_ptr<TSicherStart> StartBackupTool(const QString& base, SkinData& skin)
{
    const QString problem = backuptool::InstallationProblem(base);
    if (!problem.isEmpty()) {
        dialogs().error(problem, QStringLiteral("VORNIX 4 PLUS - Datensicherung"));
        return nullptr;
    }
    SkinChoice choice;
    // When the renewal throws, choice keeps its default values, and ApplySkinChoice still runs
    // with them.
    try {
        choice = backuptool::RenewToolSkinChoice(base);
    } catch (const FileError& e) {
        // The program goes on in the standard look.
        dialogs().error(e.message(), QStringLiteral("VORNIX 4 PLUS - Design"));
    }
    ApplySkinChoice(skin, backuptool::ToolSkinDir(base), choice.fileName, choice.offTitleBar);
    auto window = std::make_unique<TSicherStart>(backuptool::ToolFolders(base), true);
    prepareForm(window.get());
    return window;
}

} // namespace vnx::ui
