#include "platform/EditorHost.h"

#include <chrono>
#include <thread>

#include "platform/EditorLibrary.h"

namespace kb {
namespace {
std::shared_ptr<EditorHost> g_host;
}

void EditorHost::WaitWithEvents(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

MsgResult ConsoleHost::ShowMessage(const MessageBoxRequest& request) { return ConsolePrompt().Show(request); }

EditorHost& Host() {
    if (!g_host) {
        g_host = editor_library::QtHost();
        if (!g_host) g_host = std::make_shared<ConsoleHost>();
    }
    return *g_host;
}

void InstallEditorHost(std::shared_ptr<EditorHost> host) { g_host = std::move(host); }

}  // namespace kb
