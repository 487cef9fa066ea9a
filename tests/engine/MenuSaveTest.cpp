#include "engine/MenuSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ContextMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/Project.h"
#include "engine/Script.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/WriteSteps.h"
#include "tests/engine/MenuFixture.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using registry::Root;
using test::Prompts;

using test::kNewMenu;
using test::kOldMenu;
using test::Menu;
using test::MenuSaveTest;
using test::Shown;

struct FaultCase {
    const char* name;
    bool launcher;
    write_steps::Fault fault;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public MenuSaveTest, public ::testing::WithParamInterface<FaultCase> {};

// The save is cut at each of its steps in turn: by a kill (the process ends there) or by a
// failing disk (the step fails). The next start shows the whole old menu or the whole new
// one, and its save registers exactly what it shows.
TEST_P(InterruptedSave, LeavesTheWholeOldOrTheWholeNewMenu) {
    const FaultCase& c = GetParam();
    LauncherMode = c.launcher;
    StartFrom(kOldMenu, kNewMenu);
    write_steps::Disarm();
    ASSERT_TRUE(SaveMenus(u""));
    const int steps = write_steps::Count();
    ASSERT_GT(steps, 3);
    const std::string newShown = NextStart();
    StartFrom(kOldMenu, kOldMenu);
    const std::string oldShown = NextStart();
    if (!c.launcher) {
        ASSERT_EQ(oldShown, Shown(kOldMenu));
        ASSERT_EQ(newShown, Shown(kNewMenu));
    }

    for (int k = 1; k <= steps + 1; ++k) {
        SCOPED_TRACE("interrupted at step " + std::to_string(k) + " of " + std::to_string(steps));
        StartFrom(kOldMenu, kNewMenu);
        bool saved = false;
        if (c.fault == write_steps::Fault::Stop) {
            SaveKilledAtStep(k);
            AgeEverything();
        } else {
            write_steps::Arm(k, write_steps::Fault::Fail, ENOSPC);
            saved = SaveMenus(u"");
            write_steps::Disarm();
            EXPECT_EQ(saved, k > steps);
            EXPECT_EQ(Prompts().Shown().size(), saved ? 0u : 1u);
            EXPECT_EQ(LastSaveFailed(), !saved);
        }

        const std::string shown = NextStart();
        EXPECT_TRUE(shown == oldShown || shown == newShown) << shown;
        if (saved) {
            EXPECT_EQ(shown, newShown);
        }
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
        // Nothing of the interrupted save stays behind in what the next save registers.
        ASSERT_TRUE(SaveMenus(u""));
        if (!c.launcher) {
            EXPECT_EQ(Registered(), TopTexts());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Save, InterruptedSave,
                         ::testing::Values(FaultCase{"KilledInBrowserMode", false, write_steps::Fault::Stop},
                                           FaultCase{"DiskFailsInBrowserMode", false, write_steps::Fault::Fail},
                                           FaultCase{"KilledInLauncherMode", true, write_steps::Fault::Stop},
                                           FaultCase{"DiskFailsInLauncherMode", true, write_steps::Fault::Fail}),
                         [](const auto& info) { return std::string(info.param.name); });

// What stands in a file's place, and what the editor makes of it.
struct UnreadableCase {
    const char* name;
    bool registryFile;  // else the menu file
    void (*plant)(const fs::path& file);
    const char16_t* reason;  // in the box
    bool saveRefused;        // else the save goes through (a damaged file copied aside)
};
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

void PlantFolder(const fs::path& file) { fs::create_directory(file); }
void PlantFifo(const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
void PlantOversized(const fs::path& file) {
    test::WriteBytes(file, "[SYSTEM]\r\nCOUNT=1\r\n");
    fs::resize_file(file, 33u * 1024 * 1024);
}
void PlantGarbage(const fs::path& file) { test::WriteBytes(file, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }

class UnreadableFile : public MenuSaveTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, IsToldAndNeverWrittenOver) {
    const UnreadableCase& c = GetParam();
    StartFrom(kOldMenu, kOldMenu);
    const fs::path file = c.registryFile ? registry::RegistryFile(Root::CurrentUser) : MenuPath();
    const std::string menuBefore = test::ReadBytes(MenuPath());
    const std::string registryBefore = test::ReadBytes(registry::RegistryFile(Root::CurrentUser));
    fs::remove(file);
    c.plant(file);
    const auto planted = fs::status(file).type();
    const auto plantedSize = fs::is_regular_file(file) ? fs::file_size(file) : 0;

    const std::string shown = NextStart();
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    EXPECT_NE(told.find(folders::FromPath(file)), std::u16string::npos) << ToUtf8(told);
    EXPECT_NE(told.find(c.reason), std::u16string::npos) << ToUtf8(told);
    // A registry file that cannot list the entries loses none of them: the menu file does.
    if (c.registryFile) {
        EXPECT_EQ(shown, "Alpha,Beta,Group[Gamma,Kappa]");
    }

    Prompts().Clear();
    EXPECT_EQ(SaveMenus(u""), !c.saveRefused);
    if (c.saveRefused) {
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(file)), std::u16string::npos);
        EXPECT_EQ(fs::status(file).type(), planted);
        if (plantedSize) {
            EXPECT_EQ(fs::file_size(file), plantedSize);
        }
        if (c.registryFile)
            EXPECT_EQ(test::ReadBytes(MenuPath()), menuBefore);
        else
            EXPECT_EQ(test::ReadBytes(registry::RegistryFile(Root::CurrentUser)), registryBefore);
    } else {
        auto aside = file;
        aside += ".damaged";
        EXPECT_EQ(test::ReadBytes(aside).size(), 16u);
        EXPECT_EQ(Registered(), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Group"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Load, UnreadableFile,
    ::testing::Values(UnreadableCase{"MenuFileIsAFolder", false, PlantFolder, u"Is a directory", true},
                      UnreadableCase{"MenuFileIsAFifo", false, PlantFifo, u"Invalid argument", true},
                      UnreadableCase{"MenuFileIsOversized", false, PlantOversized, u"File too large", true},
                      UnreadableCase{"MenuFileIsNoMenuFile", false, PlantGarbage, u"メニューファイルではありません",
                                     true},
                      UnreadableCase{"RegistryFileIsAFolder", true, PlantFolder, u"Is a directory", true},
                      UnreadableCase{"RegistryFileIsOversized", true, PlantOversized, u"File too large", true},
                      UnreadableCase{"RegistryFileIsGarbage", true, PlantGarbage, u".damaged", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSaveTest, OneEditorPerDataFolder) {
    int error = 0;
    {
        auto other = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        ASSERT_TRUE(other);
        EXPECT_FALSE(TakeDataFolderForEditor());
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(u"既に開いています"), std::u16string::npos);
    }
    // A killed editor's lock goes with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(TakeDataFolderForEditor());
    EXPECT_TRUE(TakeDataFolderForEditor());  // the same editor asking again
}

// A journal that an editor at work may still be carrying out is left to it; with no
// editor, a request finishes it before it reads the menu.
TEST_F(MenuSaveTest, ARequestFinishesAnInterruptedSaveOnlyWhenNoEditorIsAtWork) {
    // A save killed right after its journal is in place: it took effect, nothing is renamed.
    const fs::path journal = folders::ToPath(SaveJournalFile());
    for (int k = 1; !fs::exists(journal) && k < 200; ++k) {
        StartFrom(kOldMenu, kNewMenu);
        SaveKilledAtStep(k);
    }
    ASSERT_TRUE(fs::exists(journal));
    const std::string before = test::ReadBytes(MenuPath());
    {
        int error = 0;
        auto editor = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        ASSERT_TRUE(editor);
        FinishInterruptedSaveForRequest();
        EXPECT_EQ(test::ReadBytes(MenuPath()), before);
        EXPECT_TRUE(fs::exists(journal));
    }
    FinishInterruptedSaveForRequest();
    EXPECT_NE(test::ReadBytes(MenuPath()), before);
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
}

TEST_F(MenuSaveTest, AStartRemovesOnlyItsOwnOldTemporaryFiles) {
    const std::vector<fs::path> stale = {Data() / ".Menu.INI.a1B2c3", Data() / ".SYSTEM.INI.zzzzzz",
                                         Data() / "Script" / ".Script_007.htm.Q9q9Q9",
                                         RegistryFolder() / ".HKEY_CURRENT_USER.reg.abcdef"};
    const std::vector<fs::path> kept = {Data() / ".notes.txt.abcdef", Data() / "Menu.INI.abcdef",
                                        Data() / ".Menu.INI.toolong1", Data() / "Script" / ".Script_007.htm"};
    fs::create_directories(RegistryFolder());
    for (const auto& file : stale) test::WriteBytes(file, "left by a kill");
    for (const auto& file : kept) test::WriteBytes(file, "someone else's");
    AgeEverything();
    const fs::path young = Data() / ".Menu.INI.young1";  // a writer may still be at work on it
    test::WriteBytes(young, "being written");

    FinishInterruptedSave();
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(young));
}

}  // namespace
}  // namespace kb
