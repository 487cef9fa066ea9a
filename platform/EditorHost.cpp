#include "platform/EditorHost.h"

#include <chrono>
#include <thread>

#include "platform/EditorLibrary.h"

namespace kb {
namespace {

// Without an installed host: notifications go nowhere, and only a box or the folder
// chooser loads the editor library (when a display is there), so a request that shows
// nothing never pays for loading Qt.
class DefaultHost final : public ConsoleHost {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        if (EditorHost* qt = Dialogs()) return qt->ShowMessage(request);
        return ConsoleHost::ShowMessage(request);
    }
    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override {
        if (EditorHost* qt = Dialogs()) return qt->ChooseFolder(title);
        return std::nullopt;
    }

private:
    EditorHost* Dialogs() {
        if (!asked_) {
            asked_ = true;
            dialogs_ = editor_library::QtHost();
        }
        return dialogs_.get();
    }
    bool asked_ = false;
    std::shared_ptr<EditorHost> dialogs_;
};

std::shared_ptr<EditorHost> g_host;

}  // namespace

void EditorHost::WaitWithEvents(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

MsgResult ConsoleHost::ShowMessage(const MessageBoxRequest& request) { return ConsolePrompt().Show(request); }

EditorHost& Host() {
    if (!g_host) g_host = std::make_shared<DefaultHost>();
    return *g_host;
}

void InstallEditorHost(std::shared_ptr<EditorHost> host) { g_host = std::move(host); }

}  // namespace kb
