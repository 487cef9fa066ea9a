#pragma once
#include <memory>
#include <optional>

#include "platform/Prompt.h"

class QMessageBox;

namespace kb::editor {

// The box of a request, not shown yet: its buttons, its default and escape buttons, and a
// width that holds its title.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request);

// Message boxes as Qt dialogs.
class QtPrompt final : public PromptService {
public:
    MsgResult Show(const MessageBoxRequest& request) override;
};

// Creates the application object when none exists yet (a message in the request role).
void EnsureApplication();

// The program ends with `exitCode`: the running event loop is left; when none runs yet,
// the code is kept for the start of the loop, which then does not run.
void LeaveEventLoop(int exitCode);
// The code kept by LeaveEventLoop while no loop ran, and forgets it.
std::optional<int> TakePendingExit();

}  // namespace kb::editor
