#pragma once
#include "platform/Prompt.h"

namespace kb::editor {

// Message boxes as Qt dialogs.
class QtPrompt final : public PromptService {
public:
    MsgResult Show(const MessageBoxRequest& request) override;
};

// Creates the application object when none exists yet (a message in the request role).
void EnsureApplication();

}  // namespace kb::editor
