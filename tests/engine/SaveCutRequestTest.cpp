// From the moment a save's journal is in place until the registration is written again, a
// right-click serves only the entry that was clicked, or refuses with a word: a save killed,
// failing or blocked by a folder at each of its steps, then a click on every entry the
// browser lists — with the editor of that save still open, after it ended, after the next
// start, and after the save of that start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/MenuSession.h"
#include "engine/Request.h"
#include "platform/FolderLock.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::kNewMenu;
using test::kOldMenu;
using test::Prompts;

// The numbers the script the browser runs for the entry listed as `name` starts the program
// with ("/m N"): a batch group's script starts it once for each member; none when there is
// no such script.
std::vector<int16_t> ScriptNumbers(const std::u16string& name) {
    std::vector<int16_t> numbers;
    const auto script = registry::QueryValue(registry::Root::CurrentUser, MenuExtSubkey(name), u"");
    if (!script || !fs::is_regular_file(script->data)) return numbers;
    const std::string text = test::ReadBytes(script->data);
    for (size_t at = text.find("/m "); at != std::string::npos; at = text.find("/m ", at + 1)) {
        const auto number = static_cast<int16_t>(std::atoi(text.c_str() + at + 3));
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) numbers.push_back(number);
    }
    return numbers;
}

// The members of the group `name` in either menu; none for an entry.
std::vector<std::u16string> MembersOf(const std::u16string& name) {
    for (const test::Menu* menu : {&kOldMenu, &kNewMenu})
        for (const test::Top& top : *menu)
            if (top.text == name) return top.members;
    return {};
}

class SaveCutRequest : public test::MenuSaveTest {
protected:
    void SetUp() override {
        MenuSaveTest::SetUp();
        fs::create_directories(folders::ToPath(TempFolder));
    }

    // A right-click on every entry the browser lists now, each request seeing the disk the one
    // before left: a request's start as the program runs it, in this process. Every request
    // serves the entry clicked (for a group, one of its members) or refuses with a box; gives
    // how many served. `mustServe`: none may refuse.
    //
    // A request may finish the save's journal itself: then each click is made on the disk as
    // the phase found it (`eachFromTheSameDisk`), as the browser showed its menu before the
    // first request changed it.
    int ClickEveryEntry(const char* when, bool mustServe = false, bool eachFromTheSameDisk = false) {
        SCOPED_TRACE(when);
        int served = 0;
        if (eachFromTheSameDisk) KeepFolders();
        std::vector<std::pair<std::u16string, std::vector<int16_t>>> listed;
        for (const std::u16string& name : GetMenuExtNames()) listed.emplace_back(name, ScriptNumbers(name));
        for (const auto& [name, numbers] : listed) {
            const std::vector<std::u16string> members = MembersOf(name);
            for (const int16_t number : numbers) {
                SCOPED_TRACE("a click on " + ToUtf8(name) + ", /m " + std::to_string(number));
                if (eachFromTheSameDisk) PutBackFolders();
                // The request's own process starts with nothing of the editor's.
                ResetMenuSaveState();
                Prompts().Clear();
                const SaveFoundAtStart save = LookForSaveAtStart(number);
                FinishInterruptedSaveForRequest();
                const int error = ReadMenuFileForRequest(MenuFileName(), number);
                if (!MenuMayServeRequest(number, error, save)) {
                    EXPECT_FALSE(mustServe);
                    EXPECT_EQ(Prompts().Shown().size(), 1u) << "a refusal says why";
                    continue;
                }
                ++served;
                if (static_cast<size_t>(number) >= Menus.size()) {
                    ADD_FAILURE() << "served an entry the menu file does not hold";
                    continue;
                }
                const std::u16string& text = Menus[number].Text;
                if (members.empty())
                    EXPECT_EQ(ToUtf8(text), ToUtf8(name)) << "the entry served";
                else
                    EXPECT_NE(std::find(members.begin(), members.end(), text), members.end())
                        << ToUtf8(text) << " served, which is no member of the group";
            }
        }
        return served;
    }

    static int Requests() {
        int requests = 0;
        for (const std::u16string& name : GetMenuExtNames()) requests += static_cast<int>(ScriptNumbers(name).size());
        return requests;
    }

    // The editor's next start, then its save once nothing is in its way: every click is then
    // served.
    void NextStartAndItsSave(const fs::path& inTheWay) {
        {
            int error = 0;
            auto editor = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
            NextStart();
            ClickEveryEntry("the next start's editor open");
        }
        ClickEveryEntry("the next start's editor ended");
        if (!inTheWay.empty()) fs::remove_all(inTheWay);
        NextStart();
        ASSERT_TRUE(SaveMenus(u""));
        EXPECT_EQ(ClickEveryEntry("after its save", true), Requests());
    }
};

TEST_F(SaveCutRequest, KilledOrFailingAtAnyStepNeverServesAnotherEntry) {
    StartFrom(kOldMenu, kNewMenu);
    write_steps::Disarm();
    ASSERT_TRUE(SaveMenus(u""));
    const int steps = write_steps::Count();
    ASSERT_GT(steps, 5);
    int refused = 0;
    for (write_steps::Fault fault : {write_steps::Fault::Stop, write_steps::Fault::Fail}) {
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(std::string(fault == write_steps::Fault::Stop ? "killed" : "failing") + " at step " +
                         std::to_string(k) + " of " + std::to_string(steps));
            StartFrom(kOldMenu, kNewMenu);
            {
                // The editor of the save holds the data folder until it ends.
                int error = 0;
                auto editor = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
                ASSERT_TRUE(editor);
                if (fault == write_steps::Fault::Stop) {
                    test::SaveKilledAtStep(k);
                } else {
                    write_steps::Arm(k, fault, EIO);
                    SaveMenus(u"");
                    write_steps::Disarm();
                }
                const int requests = Requests();
                refused += requests - ClickEveryEntry("the editor of the save open");
            }
            ClickEveryEntry("the editor of the save ended", false, true);
            NextStartAndItsSave({});
        }
    }
    EXPECT_GT(refused, 0) << "some cuts leave a journal the open editor keeps";
}

// A folder appears where a script goes once the save's journal is in place: the menu file is
// the new one while the registration stays the old, and no request may serve by its number.
TEST_F(SaveCutRequest, AFolderThatBlocksTheSaveAfterItsCommitServesNoOtherEntry) {
    StartFrom(kOldMenu, kNewMenu);
    const fs::path journal = folders::ToPath(SaveJournalFile());
    const fs::path script = folders::ToPath(MenuScriptPath(1));
    write_steps::Watch([&](const write_steps::Done& done) {
        if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == journal) {
            fs::remove(script);
            fs::create_directories(script);
        }
    });
    {
        int error = 0;
        auto editor = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        EXPECT_FALSE(SaveMenus(u""));
        write_steps::Watch(nullptr);
        ASSERT_TRUE(fs::exists(journal));
        EXPECT_EQ(ClickEveryEntry("the editor of the save open"), 0);
    }
    EXPECT_EQ(ClickEveryEntry("the editor of the save ended"), 0);
    NextStartAndItsSave(script);
}

}  // namespace
}  // namespace kb
