#pragma once
#include "platform/FolderChooser.h"

namespace kb::editor {

// The folder chooser as a Qt dialog over the active window.
class QtFolderChooser final : public FolderChooserService {
public:
    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override;
};

}  // namespace kb::editor
