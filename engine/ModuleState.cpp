#include "engine/ModuleState.h"

#include "engine/CommandLine.h"
#include "engine/DebugWindowModel.h"
#include "engine/IeMenu.h"
#include "engine/MainWindowModel.h"
#include "engine/MainWindowTrees.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "foundation/Settings.h"

namespace kb {

void ResetModuleState() {
    ResetSettingsState();
    ResetProgramState();
    SetCommandLineText({});
    FormMain::ResetWindowState();
    FormMain::ResetTrees();
    FormDebug::ResetWindowState();
    ResetMenuModel();
    ResetMenuSaveState();
    ResetCurrentPreset();
}

}  // namespace kb
