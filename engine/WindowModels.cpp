/*
 * Forwards the engine's WindowLink calls to the window models. The editor's load goes to
 * LoadMainWindow, a menu edit refreshes the grid, a finished load also shows the menu count, and a
 * log line goes to the developer window. ResetModuleState clears engine and window state and then
 * connects this one instance.
 */
#include "engine/WindowModels.h"

#include "engine/DebugWindowModel.h"
#include "engine/MainWindowLoad.h"
#include "engine/MainWindowModel.h"
#include "engine/MainWindowTrees.h"
#include "engine/MenuGrid.h"
#include "engine/ModuleState.h"
#include "engine/WindowSettings.h"
#include "foundation/Math.h"
#include "platform/EditorHost.h"

namespace kb {
namespace {

class Models final : public WindowLink {
public:
    void LoadMainWindow() override { kb::LoadMainWindow(); }
    void MenuEdited() override { RefreshMenuGrid(); }
    void MenuLoaded() override {
        RefreshMenuGrid();
        ShowMenuCount();
    }
    void DeveloperLogLine(const std::u16string& text) override {
        AppendToLogBox(FormDebug::TextCons(), text, 8192);
        Host().StateChanged(WindowPart::DebugLog);
    }
};

}  // namespace

WindowLink& WindowModels() {
    // The function-local static is built on the first call, and every call returns that same
    // object.
    static Models models;
    return models;
}

// The new state is cleared before the models are connected, so no notice can reach window state
// that is about to be reset.
void ResetModuleState() {
    ResetEngineState();
    FormMain::ResetWindowState();
    FormMain::ResetTrees();
    FormDebug::ResetWindowState();
    ConnectWindow(&WindowModels());
}

}  // namespace kb
