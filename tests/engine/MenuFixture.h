#pragma once
// A menu model built in a few lines: each node goes into the menu tree, and each
// "Context_" or "Batch_" node also gets its entry in Menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/WriteSteps.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb::test {

class MenuModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ResetMenuModel();
        Prompts().Clear();
    }
    void TearDown() override {
        ResetProgramState();
        ResetMenuModel();
    }

    static TreeModel& Tree() { return TreeMenu(); }
    static TreeNode* Node(std::u16string_view key) { return Tree().Find(key); }

    // Adds the node "Root".
    static TreeNode* AddRoot() { return Tree().Add(nullptr, TreeRelation::Last, u"Root", u"IEメニュー", 1, 1); }

    // Adds a node as the last child of `parent` (nullptr: under "Root") and, for an entry
    // or a group, its entry at the end of Menus.
    static TreeNode* AddNode(std::u16string key, std::u16string text, TreeNode* parent = nullptr) {
        TreeNode* node = Tree().Add(parent ? parent : Node(u"Root"), TreeRelation::Child, key, text);
        if (key.rfind(u"Context_", 0) == 0 || key.rfind(u"Batch_", 0) == 0) {
            MenuEntry entry;
            entry.Key = key;
            entry.Text = text;
            entry.Style = key.rfind(u"Batch_", 0) == 0 ? u"BAT" : u"URL";
            Menus.push_back(entry);
        }
        return node;
    }

    // "Context_" + the number in four digits.
    static std::u16string Key(const char16_t* head, int number) {
        std::string digits = std::to_string(10000 + number).substr(1);
        return head + std::u16string(digits.begin(), digits.end());
    }
};

// A host that writes the text of each box to `file` the moment it is answered, so that what a
// killed process told is seen after it; the process ends while its `endAtBox`-th box is up,
// unanswered (0: at none).
class BoxesToFileHost final : public TestHost {
public:
    BoxesToFileHost(std::filesystem::path file, int endAtBox) : file_(std::move(file)), endAtBox_(endAtBox) {}
    MsgResult ShowMessage(const MessageBoxRequest& request) override {
        if (++shown_ == endAtBox_) ::_exit(0);
        std::ofstream(file_, std::ios::binary | std::ios::app) << ToUtf8(request.text) << '\0';
        return TestHost::ShowMessage(request);
    }

private:
    std::filesystem::path file_;
    int endAtBox_;
    int shown_ = 0;
};

// Where a process of its own ends, as if killed: at its `step`-th write step, or while its
// `box`-th box is up (0: at none; it ends after its work).
struct KilledAt {
    int step = 0;
    int box = 0;
};

// Runs `work` in a process of its own that is killed at `at`; the texts of the boxes it
// answered until then go to `answered` when given.
inline void RunKilledAt(const std::function<void()>& work, KilledAt at,
                        std::vector<std::u16string>* answered = nullptr) {
    const std::filesystem::path boxes = TestRoot() / "boxes-of-a-killed-process";
    std::filesystem::remove(boxes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (answered || at.box > 0) InstallEditorHost(std::make_shared<BoxesToFileHost>(boxes, at.box));
        write_steps::Arm(at.step, write_steps::Fault::Stop);
        work();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (!answered) return;
    answered->clear();
    const std::string texts = std::filesystem::exists(boxes) ? ReadBytes(boxes) : std::string();
    for (size_t at = 0, end; (end = texts.find('\0', at)) != std::string::npos; at = end + 1)
        answered->push_back(FromUtf8(std::string_view(texts).substr(at, end - at)));
}

// A save in a process of its own that is killed at the k-th step (or ends after it); the texts
// of the boxes it showed until then go to `shown` when given.
inline void SaveKilledAtStep(int k, std::vector<std::u16string>* shown = nullptr) {
    RunKilledAt([] { SaveMenus(u""); }, {k, 0}, shown);
}

}  // namespace kb::test
