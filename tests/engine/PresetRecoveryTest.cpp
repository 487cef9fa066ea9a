// What a preset the catalogue does not hold means to the program: nothing without the
// show-error flag, else the damaged-data question and the reset of the menus.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "engine/ContextMenu.h"
#include "engine/PresetRecovery.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// With the show-error flag false, a miss only sets notFound and returns an unallocated sheet. The
// menu file and the marked context-menu key set up first must both still stand afterwards, which
// shows that no reset ran.
TEST(PresetLookupMiss, WithoutShowErrorChangesNothing) {
    test::TempDir dir;
    // DataFolder is a global that the preset code reads. It is saved here and put back at the end
    // so that later tests see their own folder.
    std::u16string savedDataFolder = DataFolder;
    DataFolder = folders::FromPath(dir.path());
    test::WriteBytes(dir.path() / "Menu.INI", "[SYSTEM]\r\nCOUNT=0\r\n");
    // The marker value set on this key is the same one Register sets on Mine. In the Yes tests,
    // the marked entry is the one the reset removes.
    std::u16string key = std::u16string(kMenuExtKey) + u"\\Mine";
    ASSERT_EQ(registry::CreateKey(registry::Root::CurrentUser, key), registry::Status::Ok);
    registry::SetValue(registry::Root::CurrentUser, key, u"ByKestrelbay", registry::Value::Dword(0));

    bool notFound = false;
    StringGrid sheet = GetPresetSheet(u"無い", u"プリセット", notFound, false);
    EXPECT_TRUE(notFound);
    EXPECT_FALSE(sheet.IsAllocated());
    EXPECT_TRUE(fs::exists(dir.path() / "Menu.INI"));
    EXPECT_TRUE(registry::KeyExists(registry::Root::CurrentUser, key));

    registry::DeleteValue(registry::Root::CurrentUser, key, u"ByKestrelbay");
    registry::DeleteKey(registry::Root::CurrentUser, key);
    DataFolder = savedDataFolder;
}

// --- recovery -----------------------------------------------------------------------

class Recovery : public ::testing::Test {
protected:
    // Program folder, data folder and the record file all sit under one temporary root. Each data
    // menu file holds the same small content, so the .damaged copy can later be compared byte for
    // byte.
    void SetUp() override {
        root_ = dir_.path();
        programFolder_ = root_ / "program";
        dataFolder_ = root_ / "data";
        fs::create_directories(programFolder_);
        fs::create_directories(dataFolder_);
        app::SetProgramFolder(programFolder_);
        DataFolder = folders::FromPath(dataFolder_);
        test::WriteBytes(dataFolder_ / "Menu.INI", "[SYSTEM]\r\nCOUNT=1\r\n");
        test::WriteBytes(dataFolder_ / "MenuLauncher.INI", "[SYSTEM]\r\nCOUNT=1\r\n");
        // The program folder also gets a Menu.INI, with different content. This lets the Yes tests
        // check that only the data folder's menu file is moved aside.
        test::WriteBytes(programFolder_ / "Menu.INI", "not the program's menu\r\n");
        // Only Mine carries the marker value. The Yes tests expect Mine to be removed and Other,
        // without the marker, to stay.
        Register(u"Mine", true);
        Register(u"Other", false);
        // Both executable names are written because the title decides which one the restart
        // starts. The developer-edition title picks the second.
        for (const char* exe : {"Kesbay.exe", "KestrelbayVestrum.exe"}) WriteRecordingStub(programFolder_ / exe);
    }

    // For both names, each value Register may have written is removed and then the key, whether or
    // not the test already removed them. After that the title, program folder and global program
    // and settings state that the tests change are reset.
    void TearDown() override {
        for (std::u16string_view name : {u"Mine", u"Other"}) {
            std::u16string key = std::u16string(kMenuExtKey) + u"\\" + std::u16string(name);
            for (std::u16string_view value : {u"", u"ByKestrelbay", u"Contexts"})
                registry::DeleteValue(registry::Root::CurrentUser, key, value);
            registry::DeleteKey(registry::Root::CurrentUser, key);
        }
        test::Prompts().Clear();
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        ResetProgramState();
        ResetSettingsState();
    }

    // ASSERT_EQ inside a void helper returns only from this helper. A failed CreateKey therefore
    // leaves SetUp running, with that key missing.
    static void Register(std::u16string_view name, bool withMarker) {
        std::u16string key = std::u16string(kMenuExtKey) + u"\\" + std::u16string(name);
        ASSERT_EQ(registry::CreateKey(registry::Root::CurrentUser, key), registry::Status::Ok);
        registry::SetValue(registry::Root::CurrentUser, key, u"Contexts", registry::Value::Dword(0x10));
        if (withMarker)
            registry::SetValue(registry::Root::CurrentUser, key, u"ByKestrelbay", registry::Value::Dword(0));
    }

    static bool Registered(std::u16string_view name) {
        return registry::KeyExists(registry::Root::CurrentUser,
                                   std::u16string(kMenuExtKey) + u"\\" + std::u16string(name));
    }

    // A program that writes down how it was started and what it found at its start: which
    // menu files were there and whether the program's context-menu entry still was.
    void WriteRecordingStub(const fs::path& file) {
        // The script writes to record.tmp and then renames it, so WaitForRecord, which waits only
        // for the final name, never reads a half-written record. The grep looks for the Mine key
        // in the file that backs CurrentUser, so once the key is removed no registered=Mine line
        // appears.
        std::string record = (root_ / "record").string();
        std::string script =
            "#!/bin/sh\n{\n"
            "  echo \"exe=$(basename \"$0\")\"\n"
            "  echo \"args=$*\"\n"
            "  for f in Menu.INI MenuLauncher.INI; do [ -e \"" +
            dataFolder_.string() +
            "/$f\" ] && echo \"present=$f\"; done\n"
            "  grep -q 'MenuExt\\\\Mine' \"" +
            registry::RegistryFile(registry::Root::CurrentUser).string() +
            "\" && echo registered=Mine\n"
            "} > \"" +
            record + ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n";
        test::WriteBytes(file, script);
        ::chmod(file.c_str(), 0755);
    }

    // The stub's record, once it has written it.
    std::string WaitForRecord() {
        // Polls at most 500 times at 10 ms, about 5 seconds, then reads whatever stands at the
        // record path.
        for (int i = 0; i < 500 && !fs::exists(root_ / "record"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return test::ReadBytes(root_ / "record");
    }

    test::TempDir dir_;
    fs::path root_, programFolder_, dataFolder_;
};

// Answering No makes the call throw ProgramEnded instead of returning. Exactly one box is shown;
// in a YesNo box, default button 2 is No.
TEST_F(Recovery, AsksWithTheDamagedDataQuestion) {
    test::Prompts().SetNextAnswer(MsgResult::No);
    bool notFound = false;
    EXPECT_THROW(GetPresetSheet(u"無い", u"プリセット", notFound, true), app::ProgramEnded);
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = test::Prompts().Shown()[0];
    EXPECT_EQ(box.text,
              u"データが破損しています。インストールし直すか、Kestrelbayで設定したメニューを初期化して下さい。\r\n"
              u"Kestrelbayで設定したメニューを初期化しますか？");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.defaultButton, 2) << "No is the default";
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, app::Title());
}

TEST_F(Recovery, NoEndsTheProgramAndTouchesNothing) {
    test::Prompts().SetNextAnswer(MsgResult::No);
    bool notFound = false;
    try {
        GetPresetSheet(u"無い", u"プリセット", notFound, true);
        FAIL() << "the recovery returned";
    } catch (const app::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_TRUE(notFound);
    EXPECT_TRUE(fs::exists(dataFolder_ / "Menu.INI"));
    EXPECT_TRUE(Registered(u"Mine"));
    // The 200 ms pause gives a program started in the background time to write its record. A
    // missing record then means nothing was started, not that it has not written yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(root_ / "record")) << "nothing was started";
}

// A menu file that cannot be kept aside is not reset: it stays, as does the registration.
TEST_F(Recovery, YesWithAMenuFileThatCannotBeKeptAsideResetsNothing) {
    // A folder stands where Menu.INI should be, so the menu file cannot be kept aside. The reset
    // then stops before the registration is touched, a second box names the path, and the exit
    // code is 1.
    fs::remove(dataFolder_ / "Menu.INI");
    fs::create_directory(dataFolder_ / "Menu.INI");
    test::Prompts().SetNextAnswer(MsgResult::Yes);
    bool notFound = false;
    try {
        GetPresetSheet(u"無い", u"プリセット", notFound, true);
        ADD_FAILURE() << "the program goes on";
    } catch (const app::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 1) << "what was asked was not done";
    }

    ASSERT_EQ(test::Prompts().Shown().size(), 2u);
    const std::u16string& told = test::Prompts().Shown()[1].text;
    EXPECT_NE(told.find(folders::FromPath(dataFolder_ / "Menu.INI")), std::u16string::npos) << ToUtf8(told);
    EXPECT_NE(told.find(u"メニューは初期化していません。"), std::u16string::npos) << ToUtf8(told);
    EXPECT_TRUE(fs::is_directory(dataFolder_ / "Menu.INI"));
    EXPECT_TRUE(Registered(u"Mine"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(root_ / "record")) << "nothing was started";
}

// One row per edition and mode. launcher sets LauncherMode and title selects the edition;
// deletedFile is the menu file in use that ends up as .damaged, keptFile is the other one, and exe
// and args are what the restart must be started with.
struct Restart {
    const char* name;
    bool launcher;
    const char16_t* title;
    const char* deletedFile;
    const char* keptFile;
    const char* exe;
    const char* args;
};
void PrintTo(const Restart& restart, std::ostream* os) { *os << restart.name; }

class RecoveryYes : public Recovery, public ::testing::WithParamInterface<Restart> {};

// The recovery ends the process, so it runs in a child; the parent then sees what it left.
TEST_P(RecoveryYes, ResetsTheMenusInUseThenRestartsTheRunningEditionAndEnds) {
    // The fast style forks and runs the statement in the child without re-executing. The child
    // therefore inherits the temporary folders, the registry file and the answer queued below.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folders
    const Restart& restart = GetParam();
    LauncherMode = restart.launcher;
    app::SetTitle(restart.title);
    test::Prompts().SetNextAnswer(MsgResult::Yes);

    // In the child, endForReal turns the end of the program into a real exit, expected with code
    // 0. If GetPresetSheet returned instead, _Exit(99) would fail the expectation.
    EXPECT_EXIT(
        {
            test::Hosts().endForReal = true;
            bool notFound = false;
            GetPresetSheet(u"無い", u"プリセット", notFound, true);
            std::_Exit(99);  // only reached when the recovery returns
        },
        ::testing::ExitedWithCode(0), "");

    std::string record = WaitForRecord();
    EXPECT_NE(record.find(std::string("exe=") + restart.exe + "\n"), std::string::npos) << record;
    EXPECT_NE(record.find(std::string("args=") + restart.args + "\n"), std::string::npos) << record;
    // The restarted program starts after the reset: the menu file in use and the
    // program's own entry are gone by then.
    EXPECT_EQ(record.find(std::string("present=") + restart.deletedFile), std::string::npos) << record;
    EXPECT_NE(record.find(std::string("present=") + restart.keptFile), std::string::npos) << record;
    EXPECT_EQ(record.find("registered=Mine"), std::string::npos) << record;

    // These checks run in the parent after the child has exited, so they see what the reset left
    // on disk and in the registry.
    EXPECT_FALSE(fs::exists(dataFolder_ / restart.deletedFile));
    EXPECT_EQ(test::ReadBytes(dataFolder_ / (std::string(restart.deletedFile) + ".damaged")), "[SYSTEM]\r\nCOUNT=1\r\n")
        << "the menu is kept aside before the reset";
    EXPECT_TRUE(fs::exists(dataFolder_ / restart.keptFile));
    EXPECT_TRUE(fs::exists(programFolder_ / "Menu.INI")) << "a file of the program folder is not the menu";
    EXPECT_FALSE(Registered(u"Mine"));
    EXPECT_TRUE(Registered(u"Other")) << "another program's entry stays";
}

// Launcher row: LauncherMode true makes MenuLauncher.INI the file moved aside and /launcher the
// restart argument, while Menu.INI stays. The developer row differs from Normal only in its title,
// which selects the second executable.
INSTANTIATE_TEST_SUITE_P(, RecoveryYes,
                         ::testing::Values(Restart{"Normal", false, u"Kestrelbay", "Menu.INI", "MenuLauncher.INI",
                                                   "Kesbay.exe", ""},
                                           Restart{"Launcher", true, u"Kestrelbay", "MenuLauncher.INI", "Menu.INI",
                                                   "Kesbay.exe", "/launcher"},
                                           Restart{"DeveloperEdition", false, u"Kestrelbay Vestrum", "Menu.INI",
                                                   "MenuLauncher.INI", "KestrelbayVestrum.exe", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
