/*
 * Links the engine to the window models through one static Models object that implements
 * WindowLink. Each override forwards an engine notification to main or developer window code.
 * ResetModuleState resets the engine, both windows and both trees, and reconnects that same object
 * last.
 */
#include "forms/WindowModels.h"

#include "engine/ModuleState.h"
#include "forms/FormDebugGrid.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainLoad.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPresetTree.h"
#include "forms/FormMainSettings.h"
#include "foundation/Math.h"
#include "platform/EditorHost.h"

namespace kb {
namespace {

class Models final : public WindowLink {
public:
    void LoadMainWindow() override { FormMain::LoadMainWindow(); }
    void MenuEdited() override { FormDebug::RefreshMenuGrid(); }
    void MenuLoaded() override {
        FormDebug::RefreshMenuGrid();
        FormMain::ShowMenuCount();
    }
    void DeveloperLogLine(const std::u16string& text) override {
        AppendToLogBox(FormDebug::TextCons(), text, 8192);
        // The host is told after the text is added, so the debug log view redraws with the new
        // line.
        Host().StateChanged(WindowPart::DebugLog);
    }
};

}  // namespace

WindowLink& WindowModels() {
    static Models models;
    return models;
}

void ResetModuleState() {
    ResetEngineState();
    FormMain::ResetWindowState();
    FormMain::ResetTrees();
    FormDebug::ResetWindowState();
    // Connecting comes after every reset, so the engine starts each test linked to the window
    // models.
    ConnectWindow(&WindowModels());
}

}  // namespace kb
