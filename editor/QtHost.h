#pragma once
// The editor library's host: how the core reaches the windows.
#include "platform/EditorHost.h"

namespace kb::editor {

class FormMainWindow;

class QtHost final : public EditorHost {
public:
    enum class Role {
        DialogsOnly,  // boxes and dialogs for a run without the main window
        Editor,       // the editor role: the main window and its event loop
    };
    explicit QtHost(Role role, FormMainWindow* window = nullptr) : role_(role), window_(window) {}

    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override;
    std::optional<std::u16string> ChooseFile(const FileChooserRequest& request) override;
    WebView* WebMain() override;
    void ProcessPendingEvents() override;
    void WaitWithEvents(int milliseconds) override;
    bool Transfer(const HttpRequest& request, HttpResponse& response) override;
    void EndProgram(int exitCode) override;
    void StateChanged(WindowPart part) override;
    void WindowLoadStep(kb::WindowLoadStep step) override;

private:
    Role role_;
    FormMainWindow* window_;
};

// kb_editor_start and kb_editor_run.
bool StartEditorRole(int argc, char** argv);
int RunEditorRole();
// Takes the window and the application down (RunEditorRole does it at its end); the
// window program's process ends here with `exitCode`.
void EndEditorRole(int exitCode);

}  // namespace kb::editor
