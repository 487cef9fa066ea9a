#pragma once
// The folder chooser. The editor installs the Qt one; without a display nobody can choose,
// and the chooser answers as if cancelled; tests install a scripted one.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kb {

class FolderChooserService {
public:
    virtual ~FolderChooserService() = default;
    // The chosen folder's path, or nothing when cancelled. Only file-system folders can
    // be chosen.
    virtual std::optional<std::u16string> ChooseFolder(const std::u16string& title) = 0;
};

class NoFolderChooser final : public FolderChooserService {
public:
    std::optional<std::u16string> ChooseFolder(const std::u16string&) override { return std::nullopt; }
};

// For tests: records each title; answers with the next queued answer, else cancels.
class ScriptedFolderChooser final : public FolderChooserService {
public:
    std::optional<std::u16string> ChooseFolder(const std::u16string& title) override {
        titles_.push_back(title);
        if (answers_.empty()) return std::nullopt;
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void SetNextAnswer(std::optional<std::u16string> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<std::u16string>& Titles() const { return titles_; }

private:
    std::vector<std::u16string> titles_;
    std::deque<std::optional<std::u16string>> answers_;
};

// The chooser in use: unless one was installed, the editor's when a display is available
// and the editor library loads, else NoFolderChooser.
FolderChooserService& FolderChooser();
void SetFolderChooser(std::shared_ptr<FolderChooserService> chooser);

}  // namespace kb
