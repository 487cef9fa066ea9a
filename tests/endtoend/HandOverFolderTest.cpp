// The hand-over folder on the right-click road, without the root override, under a home of
// the test's own: the scripts a save writes name it, and a request started in any later
// session hands over there and nowhere else, whatever that session says about temporary
// folders (XDG_RUNTIME_DIR, TMPDIR).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/Main.h"
#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "tests/endtoend/ScopedProgram.h"
#include "tests/endtoend/StandIn.h"
#include "tests/engine/MenuFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::Record;
using test::ScopedEnv;

// What a session tells the program about temporary folders: folders under the test's home.
struct Session {
    const char* runtime;  // XDG_RUNTIME_DIR; nullptr: unset
    const char* tmp;      // TMPDIR
};

class HandOverFolderRoad : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        program_.emplace();
        // Each as private as an earlier build required of its temporary folder.
        for (const char* folder : {"run-a", "run-b", "tmp-a", "tmp-b"})
            ASSERT_FALSE(folders::CreatePrivateFolders(home_.path() / folder));
    }
    void TearDown() override {
        session_.clear();
        LetGoOfDataFolder();
        SetCommandLineText(u"");
        program_.reset();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    // The session's variables, until the next one.
    void Enter(const Session& session) {
        session_.clear();
        const fs::path runtime = session.runtime ? home_.path() / session.runtime : fs::path();
        session_.push_back(std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", session.runtime ? runtime.c_str() : nullptr));
        session_.push_back(std::make_unique<ScopedEnv>("TMPDIR", (home_.path() / session.tmp).c_str()));
    }

    // The editor started in the current session saves one any-site entry, "Search".
    void SaveFromTheEditor() {
        ResetProgramState();
        SetCommandLineText(u"");
        ReadLauncherSwitch();
        InitializeApplication();
        ResetMenuModel();
        AddRoot();
        AddNode(u"Context_0000", u"Search");
        MenuEntry& entry = Menus[0];
        entry.Group = u"任意サイト";
        entry.Title = u"UTF-8";
        entry.Parameter[0] = u"http://s.example/?q=";
        entry.FlagUse[0] = entry.FlagUse[1] = entry.FlagUse[2] = true;
        entry.InsertPosition = 1;
        entry.Context = ContextBit::TextSelect;
        ASSERT_TRUE(SaveMenus(u""));
        LetGoOfDataFolder();  // the editor closes
    }

    // Right-clicks "Search" on the selection "a": the addresses opened.
    static std::vector<Record> RightClickSearch(int* exitCode) {
        test::PageClick click;
        click.event = "MenuExtTextSelect";
        click.selection = u"a";
        click.url = u"http://page.example/";
        std::vector<Record> opened;
        for (const Record& r : test::RightClick(u"Search", click, exitCode))
            if (!r.empty() && r[0] == u"open") opened.push_back(r);
        return opened;
    }

    // Every hand-over file of entry 0 anywhere under the home.
    std::vector<fs::path> HandOverFiles() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::recursive_directory_iterator(home_.path()))
            if (item.path().filename() == "Temp_0000.Txt") found.push_back(item.path());
        return found;
    }
    fs::path DataTemp() const { return home_.path() / ".local" / "share" / "Kestrelbay" / "Temp" / "Kestrelbay"; }
    // The folder an earlier build made under the shared temporary folder `tmp`.
    fs::path EarlierOwn(const char* tmp) const {
        return home_.path() / tmp / ("kestrelbay-" + std::to_string(::geteuid())) / "Kestrelbay";
    }

    test::TempDir home_;

private:
    ScopedEnv noRoot_{"KESTRELBAY_ROOT", nullptr};
    ScopedEnv homeEnv_{"HOME", home_.path().c_str()};
    ScopedEnv noData_{"XDG_DATA_HOME", nullptr};
    ScopedEnv noConfig_{"XDG_CONFIG_HOME", nullptr};
    std::vector<std::unique_ptr<ScopedEnv>> session_;
    std::optional<test::ScopedProgram> program_;
};

struct SessionCase {
    const char* name;
    Session save;
    Session request;
};
void PrintTo(const SessionCase& c, std::ostream* os) { *os << c.name; }

class HandOverInAnotherSession : public HandOverFolderRoad, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(HandOverInAnotherSession, TheRequestHandsOverWhereTheSavedScriptReads) {
    const SessionCase& c = GetParam();
    Enter(c.save);
    SaveFromTheEditor();

    Enter(c.request);
    int exitCode = -1;
    const std::vector<Record> opened = RightClickSearch(&exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(opened, (std::vector<Record>{{u"open", u"http://s.example/?q=a\r\n", u"_blank"}}));
    EXPECT_EQ(HandOverFiles(), std::vector<fs::path>{DataTemp() / "Temp_0000.Txt"}) << "and nowhere else";
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, HandOverInAnotherSession,
    ::testing::Values(SessionCase{"RuntimeFolderAtTheSaveOnly", {"run-a", "tmp-a"}, {nullptr, "tmp-a"}},
                      SessionCase{"RuntimeFolderAtTheRequestOnly", {nullptr, "tmp-a"}, {"run-a", "tmp-a"}},
                      SessionCase{"AnotherRuntimeFolder", {"run-a", "tmp-a"}, {"run-b", "tmp-a"}},
                      SessionCase{"AnotherTemporaryFolder", {nullptr, "tmp-a"}, {nullptr, "tmp-b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A script saved by an earlier build reads the hand-over file in the temporary folder of
// its session, which requests no longer write: the file an earlier request left there goes,
// so that such a script finds no address rather than an old one. Only from a folder of the
// user's alone, and only the request's own.
TEST_F(HandOverFolderRoad, AnEarlierBuildsHandOverFileGoesFromAFolderOfTheUsersAlone) {
    const fs::path runtime = home_.path() / "run-a" / "Kestrelbay";
    ASSERT_FALSE(folders::CreatePrivateFolders(runtime));
    ASSERT_FALSE(folders::CreatePrivateFolders(EarlierOwn("tmp-a")));
    fs::permissions(EarlierOwn("tmp-a"), fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
    for (const fs::path& file :
         {runtime / "Temp_0000.Txt", runtime / "Temp_0001.Txt", EarlierOwn("tmp-a") / "Temp_0000.Txt"})
        test::WriteBytes(file, "http://old.example/\r\n");
    Enter({"run-a", "tmp-a"});
    SaveFromTheEditor();

    int exitCode = -1;
    EXPECT_EQ(RightClickSearch(&exitCode), (std::vector<Record>{{u"open", u"http://s.example/?q=a\r\n", u"_blank"}}));

    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(fs::exists(runtime / "Temp_0000.Txt"));
    EXPECT_EQ(test::ReadBytes(runtime / "Temp_0001.Txt"), "http://old.example/\r\n") << "another entry's";
    EXPECT_EQ(test::ReadBytes(EarlierOwn("tmp-a") / "Temp_0000.Txt"), "http://old.example/\r\n")
        << "a folder others may enter";
}

}  // namespace
}  // namespace kb
