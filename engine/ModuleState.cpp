/*
 * Puts all engine-level module state back to its start-up values in one call, lower layers first,
 * then shows the menu tree again with its start-up background colour.
 */
#include "engine/ModuleState.h"

#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "foundation/Settings.h"
#include "foundation/TreeModel.h"

namespace kb {

void ResetEngineState() {
    ResetSettingsState();
    ResetProgramState();
    SetCommandLineText({});
    ResetMenuModel();
    TreeMenu().SetVisible(true);
    TreeMenu().SetBackColor(kSystemWindowBackground);
    ResetMenuSaveState();
    ResetCurrentPreset();
}

}  // namespace kb
