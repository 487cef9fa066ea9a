#pragma once
#include <optional>

#include "platform/Prompt.h"

namespace kb::editor {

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
