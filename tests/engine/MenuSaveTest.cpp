#include "engine/MenuSave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ContextMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MainWindowClose.h"
#include "engine/MenuFile.h"
#include "engine/Project.h"
#include "engine/Script.h"
#include "foundation/Settings.h"
#include "foundation/WindowsAPI.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/WriteSteps.h"
#include "tests/engine/MenuFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using registry::Root;
using test::Prompts;

// A top-level entry (no members) or a batch group with its members, by their texts.
struct Top {
    std::u16string text;
    std::vector<std::u16string> members;
};
using Menu = std::vector<Top>;

// Texts in registry order (the top level of a browser-mode load is listed by name).
const Menu kOldMenu = {{u"Alpha", {}}, {u"Beta", {}}, {u"Group", {u"Gamma", u"Kappa"}}};
const Menu kNewMenu = {{u"Alpha", {}}, {u"Delta", {}}, {u"Epsilon", {}}, {u"Zeta", {u"Eta"}}};

// The tree as its texts: "Alpha,Group[Gamma,Kappa]".
std::string Shown(const std::vector<TreeNode*>& nodes) {
    std::string out;
    for (const TreeNode* node : nodes) {
        if (!out.empty()) out.push_back(',');
        out.append(ToUtf8(node->Text()));
        if (node->Children().empty()) continue;
        out.push_back('[');
        out.append(Shown(node->Children()));
        out.push_back(']');
    }
    return out;
}
std::string Shown(const Menu& menu) {
    std::string out;
    for (const Top& top : menu) {
        if (!out.empty()) out.push_back(',');
        out.append(ToUtf8(top.text));
        for (size_t i = 0; i < top.members.size(); ++i) {
            out.push_back(i == 0 ? '[' : ',');
            out.append(ToUtf8(top.members[i]));
        }
        if (!top.members.empty()) out.push_back(']');
    }
    return out;
}

class MenuSaveTest : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        write_steps::Disarm();
        DataFolder = folders::FromPath(Data());
        fs::create_directories(Data() / "Script");
        TempFolder = folders::FromPath(dir_.path() / "Temp");
        fs::remove_all(RegistryFolder());
    }
    void TearDown() override {
        write_steps::Disarm();
        ResetMenuSaveState();
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    fs::path Data() const { return dir_.path() / "Kestrelbay"; }
    static fs::path RegistryFolder() { return registry::RegistryFile(Root::CurrentUser).parent_path(); }
    fs::path MenuPath() const { return Data() / (LauncherMode ? "MenuLauncher.INI" : "Menu.INI"); }

    // Builds the menu as the editor holds it before a save: the tree and Menus in step.
    static void Build(const Menu& menu) {
        ResetMenuModel();
        ResetMenuTree();
        int number = 0;
        auto add = [&](TreeNode* parent, const std::u16string& head, const std::u16string& text, bool group) {
            MenuEntry entry;
            entry.Key = Key(head.c_str(), number++);
            entry.Text = text;
            entry.Style = group ? u"BAT" : u"URL";
            if (!group) {
                entry.Group = u"任意サイト";
                entry.Title = u"UTF-8";
                entry.Version = GetBuiltInPresetVersion(entry.Group, entry.Title);
                entry.Context = 16;
            }
            Menus.push_back(entry);
            return Tree().Add(parent, TreeRelation::Child, entry.Key, text);
        };
        for (const Top& top : menu) {
            TreeNode* node =
                add(Node(u"Root"), top.members.empty() ? u"Context_" : u"Batch_", top.text, !top.members.empty());
            for (const auto& member : top.members) add(node, u"Context_", member, false);
        }
    }

    // What the editor's next start shows, as texts.
    std::string NextStart() {
        ResetMenuSaveState();
        FinishInterruptedSave();
        LoadMenus(u"", 0);
        return Shown(Node(u"Root")->Children());
    }

    // The registered entries' texts; every one has a marker naming an entry whose script
    // is the one registered.
    static std::vector<std::u16string> Registered() {
        std::vector<std::u16string> texts;
        for (const std::u16string& name : GetMenuExtNames()) {
            bool failed = false;
            const int32_t marker = RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(name), kMenuExtMarker, failed);
            EXPECT_FALSE(failed) << ToUtf8(name) << " has no marker";
            if (failed) continue;
            const auto script = registry::QueryValue(Root::CurrentUser, MenuExtSubkey(name), u"");
            EXPECT_EQ(script, registry::Value::String(MenuScriptPath(static_cast<int16_t>(marker))));
            EXPECT_TRUE(fs::exists(folders::ToPath(MenuScriptPath(static_cast<int16_t>(marker)))));
            texts.push_back(name);
        }
        return texts;
    }
    static std::vector<std::u16string> TopTexts() {
        std::vector<std::u16string> texts;
        for (const TreeNode* node : Node(u"Root")->Children()) texts.push_back(node->Text());
        return texts;
    }

    // The temporary files and journals left in the folders a save writes.
    std::vector<std::string> LeftOvers() const {
        std::vector<std::string> found;
        for (const fs::path& folder : {Data(), Data() / "Script", RegistryFolder()}) {
            std::error_code ec;
            for (const auto& item : fs::directory_iterator(folder, ec)) {
                const std::string name = item.path().filename().string();
                if (name.starts_with(".") || name.ends_with(".journal")) found.push_back(name);
            }
        }
        return found;
    }
    // A save in a process of its own that is killed at the k-th step (or ends after it).
    static void SaveKilledAtStep(int k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write_steps::Arm(k, write_steps::Fault::Stop);
            SaveMenus(u"");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
    }
    // As if they had been written an hour ago.
    void AgeEverything() const {
        for (const fs::path& folder : {Data(), Data() / "Script", RegistryFolder()}) {
            std::error_code ec;
            for (const auto& item : fs::directory_iterator(folder, ec))
                fs::last_write_time(item.path(), fs::file_time_type::clock::now() - std::chrono::hours(1), ec);
        }
    }

    // The folders as a save of `menu` leaves them, and the menu model then holding `next`.
    void StartFrom(const Menu& menu, const Menu& next) {
        fs::remove_all(Data());
        fs::create_directories(Data() / "Script");
        fs::remove_all(RegistryFolder());
        Build(menu);
        ASSERT_TRUE(SaveMenus(u""));
        Build(next);
        Prompts().Clear();
    }

    test::TempDir dir_;
};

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

TEST_F(MenuSaveTest, AFailedSaveSaysWhichFileAndWhyAndTheWindowStaysOpen) {
    Build(kOldMenu);
    write_steps::Arm(1, write_steps::Fault::Fail, ENOSPC);
    EXPECT_TRUE(FormMain::QueryUnload(true));  // the window stays
    write_steps::Disarm();
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = Prompts().Shown()[0];
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_TRUE(box.text.starts_with(u"#System Error for Write " + folders::FromPath(MenuPath()) + u"!(28)"))
        << ToUtf8(box.text);
    EXPECT_NE(box.text.find(FromUtf8(std::strerror(ENOSPC))), std::u16string::npos);
    EXPECT_NE(box.text.find(u"メニューは保存されていません。"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(MenuPath()));

    // Closing without saving after that is no success.
    Prompts().SetNextAnswer(MsgResult::No);
    try {
        FormMain::QueryUnload(false);
        ADD_FAILURE() << "the program goes on";
    } catch (const app::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 1);
    }
    // A save that succeeds afterwards ends as usual.
    ResetMenuSaveState();
    try {
        FormMain::QueryUnload(true);
        ADD_FAILURE() << "the program goes on";
    } catch (const app::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    EXPECT_TRUE(fs::exists(MenuPath()));
}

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
