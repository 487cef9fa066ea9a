// From the moment a save's journal is in place until the registration is written again, a
// right-click runs only the entry that was clicked, or refuses with a word. A save is killed,
// failing or blocked by a folder at each of its steps; then every item the browser lists is
// clicked as a browser runs its script, a batch group's members one after another, each
// request on the disk the ones before it left: with the editor of that save still open, after
// it ended, at the next start and after it, and after the save of that start.
#include <gtest/gtest.h>

#include <algorithm>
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

// The starts of the program the script registered for the item `name` makes, in order: a
// batch group's script starts it once for each member; none when there is no such script.
// Read when the item is clicked, as the browser reads it.
std::vector<ScriptStart> ScriptStartsOf(const std::u16string& name) {
    const auto script = registry::QueryValue(registry::Root::CurrentUser, MenuExtSubkey(name), u"");
    if (!script || !fs::is_regular_file(script->data)) return {};
    return ScriptStarts(test::ReadBytes(script->data));
}

// The entry a click on the item `name` runs with its script's `i`-th number: the entry
// itself, or the group's `i`-th member, in the menu that has that item.
std::optional<std::u16string> Meant(const std::u16string& name, size_t i) {
    for (const test::Menu* menu : {&kOldMenu, &kNewMenu})
        for (const test::Top& top : *menu) {
            if (top.text != name) continue;
            if (top.members.empty()) return i == 0 ? std::optional(name) : std::nullopt;
            return i < top.members.size() ? std::optional(top.members[i]) : std::nullopt;
        }
    return std::nullopt;
}

class SaveCutRequest : public test::MenuSaveTest {
protected:
    // A right-click on every item the browser lists now, as it runs the item's script: each
    // start in turn, each request on the disk the ones before it left. Every request serves
    // the entry its start meant when the browser listed the item, or refuses; a click that
    // refuses shows one box that says what is true (with the editor open, never to open it),
    // and once one member of a group's click is refused, the later ones run nothing either.
    // Gives how many served. `mustServe`: none may refuse.
    int ClickEveryItem(const char* when, bool editorOpen, bool mustServe = false) {
        SCOPED_TRACE(when);
        int served = 0;
        const StringArray listed = GetMenuExtNames();
        for (const std::u16string& name : listed) {
            SCOPED_TRACE("a click on " + ToUtf8(name));
            const std::vector<ScriptStart> starts = ScriptStartsOf(name);
            Prompts().Clear();
            bool refused = false;
            for (size_t i = 0; i < starts.size(); ++i) {
                const int16_t number = static_cast<int16_t>(starts[i].number);
                SCOPED_TRACE("/m " + std::to_string(number));
                if (!RequestMayServe(starts[i])) {
                    EXPECT_FALSE(mustServe);
                    refused = true;
                    continue;
                }
                EXPECT_FALSE(refused) << "a member after a refused one";
                ++served;
                if (static_cast<size_t>(number) >= Menus.size()) {
                    ADD_FAILURE() << "served an entry the menu file does not hold";
                    continue;
                }
                const std::optional<std::u16string> meant = Meant(name, i);
                EXPECT_EQ(ToUtf8(Menus[number].Text), meant ? ToUtf8(*meant) : "(nothing)") << "the entry served";
            }
            EXPECT_EQ(Prompts().Shown().size(), refused ? 1u : 0u) << "a refused click says why, once";
            if (!Prompts().Shown().empty()) {
                const std::u16string& told = Prompts().Shown()[0].text;
                EXPECT_EQ(told.find(u"エディタを開") == std::u16string::npos, editorOpen) << ToUtf8(told);
            }
        }
        return served;
    }

    static int Requests() {
        int requests = 0;
        for (const std::u16string& name : GetMenuExtNames()) requests += static_cast<int>(ScriptStartsOf(name).size());
        return requests;
    }

    // The editor's next start, then its save once nothing is in its way: every click is then
    // served.
    void NextStartAndItsSave(const fs::path& inTheWay) {
        {
            int error = 0;
            auto editor = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
            NextStart();
            ClickEveryItem("the next start's editor open", true);
        }
        ClickEveryItem("the next start's editor ended", false);
        if (!inTheWay.empty()) fs::remove_all(inTheWay);
        NextStart();
        ASSERT_TRUE(SaveMenus(u""));
        EXPECT_EQ(ClickEveryItem("after its save", false, true), Requests());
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
                refused += Requests() - ClickEveryItem("the editor of the save open", true);
            }
            ClickEveryItem("the editor of the save ended", false);
            NextStartAndItsSave({});
        }
    }
    EXPECT_GT(refused, 0) << "some cuts leave a journal the open editor keeps";
}

// A folder appears where a script goes once the save's journal is in place: the menu file is
// the new one while the registration stays the old, and no request may serve by its number.
TEST_F(SaveCutRequest, AFolderThatBlocksTheSaveAfterItsCommitServesNoOtherEntry) {
    StartFrom(kOldMenu, kNewMenu);
    const fs::path journal = SaveJournal();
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
        EXPECT_EQ(ClickEveryItem("the editor of the save open", true), 0);
    }
    EXPECT_EQ(ClickEveryItem("the editor of the save ended", false), 0);
    NextStartAndItsSave(script);
}

// A save of the launcher's menu changes nothing the browser lists: cut short after its commit,
// it stops no right-click on the browser's menu.
TEST_F(SaveCutRequest, ALauncherSaveCutAfterItsCommitStopsNoBrowserClick) {
    StartFrom(kOldMenu, kOldMenu);
    const int requests = Requests();
    LauncherMode = true;
    Build(kNewMenu);
    for (int k = 1; !fs::exists(SaveJournal()) && k < 200; ++k) test::SaveKilledAtStep(k);
    LauncherMode = false;
    ASSERT_TRUE(fs::exists(SaveJournal()));
    EXPECT_EQ(ClickEveryItem("the launcher's save cut short", false, true), requests);
}

}  // namespace
}  // namespace kb
