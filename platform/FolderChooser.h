#pragma once
// Folder choosers, as editor hosts answer with them (platform/EditorHost.h): the editor's
// Qt dialog, and the tests' scripted one. Without a display nobody can choose, and the
// answer is "cancelled".
#include <deque>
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
    void Clear() {
        titles_.clear();
        answers_.clear();
    }

private:
    std::vector<std::u16string> titles_;
    std::deque<std::optional<std::u16string>> answers_;
};

}  // namespace kb
