// The menu file has one reader at two depths: the full load builds every entry whole, a
// request only what it needs. What the request builds must be what the full load gives:
// the requested entry and a requested group's members whole, every other entry's preset,
// key and style. A request speaks of a preset that is gone only when the entry clicked
// names it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuRegistration.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/Request.h"
#include "engine/Script.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "platform/CodePage.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "tests/engine/MenuFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

std::vector<MenuEntry> FullLoad(const std::u16string& file) {
    Menus.clear();
    ReadMenuFile(file);
    return Menus;
}

// The indexes a request for `index` builds whole.
std::set<size_t> WholeEntries(const std::vector<MenuEntry>& full, int16_t index) {
    std::set<size_t> whole;
    if (index < 0 || static_cast<size_t>(index) >= full.size()) return whole;
    whole.insert(static_cast<size_t>(index));
    if (full[index].Style != u"BAT") return whole;
    Menus = full;
    for (int k = 0; k < kParameterSlots; ++k) {
        if (!full[index].FlagUse[k]) continue;
        const int16_t member = FindMenuIndex(u"Context_" + full[index].Parameter[k]);
        if (member >= 0) whole.insert(static_cast<size_t>(member));
    }
    return whole;
}

void ExpectSameAsFullLoad(const std::u16string& file, int16_t index) {
    const std::vector<MenuEntry> full = FullLoad(file);
    const std::set<size_t> whole = WholeEntries(full, index);
    ReadMenuFileForRequest(file, index);
    ASSERT_EQ(Menus.size(), full.size()) << "index " << index;
    for (size_t i = 0; i < full.size(); ++i) {
        if (whole.count(i)) {
            EXPECT_EQ(Menus[i], full[i]) << "entry " << i << " for index " << index;
            continue;
        }
        EXPECT_EQ(Menus[i].Group, full[i].Group) << "entry " << i;
        EXPECT_EQ(Menus[i].Title, full[i].Title) << "entry " << i;
        EXPECT_EQ(Menus[i].Key, full[i].Key) << "entry " << i;
        EXPECT_EQ(Menus[i].Style, full[i].Style) << "entry " << i;
    }
}

// Every index of the file's entries, and one beyond either end.
std::vector<int16_t> IndexesOf(const std::u16string& file) {
    std::vector<int16_t> indexes;
    for (int i = -1; i <= static_cast<int>(FullLoad(file).size()); ++i) indexes.push_back(static_cast<int16_t>(i));
    return indexes;
}

class RequestMenu : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        DataFolder = folders::FromPath(dir_.path() / "Kestrelbay");
        fs::create_directories(dir_.path() / "Kestrelbay" / "Script");
        std::error_code ignored;
        fs::remove(registry::RegistryFile(registry::Root::CurrentUser), ignored);
    }
    void TearDown() override {
        ResetSettingsState();
        MenuModelTest::TearDown();
    }
    test::TempDir dir_;
};

TEST_F(RequestMenu, EveryDamagedFixtureReadsAsTheFullLoadReadsIt) {
    int files = 0;
    for (const auto& item : fs::directory_iterator(test::DataFile(""))) {
        const std::string name = item.path().filename().string();
        if (!name.starts_with("menu_") || item.path().extension() != ".ini") continue;
        ++files;
        const std::u16string file = folders::FromPath(item.path());
        for (int16_t index : IndexesOf(file)) {
            SCOPED_TRACE(name);
            ExpectSameAsFullLoad(file, index);
        }
    }
    EXPECT_GT(files, 10);
}

TEST_F(RequestMenu, AThousandEntriesWithBatchGroupsReadAsTheFullLoadReadsThem) {
    // One plain entry, then 31 groups sharing the other 968 entries; long values and
    // quoted ones on the way.
    Menus.clear();
    auto entry = [](int n) {
        MenuEntry e;
        e.Text = u"任意サイト UTF-8 " + PadLeftFixed(n, u"0", 4);
        e.Group = u"任意サイト";
        e.Title = u"UTF-8";
        e.Key = u"Context_" + PadLeftFixed(n, u"0", 4);
        e.Parameter[0] = n % 7 == 0 ? std::u16string(700, u'長') : u"http://s.example/search?q=";
        e.Parameter[2] = n % 5 == 0 ? u"\"&lang=ja\"" : u"&lang=ja";
        e.FlagUse[0] = e.FlagUse[1] = e.FlagUse[2] = true;
        e.InsertPosition = 1;
        e.Context = 0x10;
        e.OpenMode = n % 3;
        e.Style = u"URL";
        return e;
    };
    int number = 0;
    Menus.push_back(entry(number++));
    for (int g = 0; g < 31; ++g) {
        MenuEntry group;
        group.Text = u"グループ " + PadLeftFixed(g, u"0", 2);
        group.Group = u"SYSTEM";
        group.Title = u"BatchGroup";
        group.Key = u"Batch_" + PadLeftFixed(number++, u"0", 4);
        group.Style = u"BAT";
        const size_t at = Menus.size();
        Menus.push_back(group);
        const int members = (1000 - number) / (31 - g);
        for (int slot = 0; slot < members && slot < kParameterSlots; ++slot) {
            Menus[at].Parameter[slot] = PadLeftFixed(number, u"0", 4);
            Menus[at].FlagUse[slot] = true;
            Menus.push_back(entry(number++));
        }
    }
    ASSERT_EQ(Menus.size(), 1000u);
    const std::u16string file = folders::FromPath(dir_.path() / "Menu.INI");
    // A save takes the groups' slots from the menu tree: the groups and their members
    // as nodes.
    TreeModel& tree = TreeMenu();
    TreeNode* root = tree.Find(u"Root") ? tree.Find(u"Root") : tree.Add(nullptr, TreeRelation::Last, u"Root", u"", 0, 0);
    TreeNode* group = nullptr;
    for (const MenuEntry& e : Menus) {
        if (e.Style == u"BAT")
            group = tree.Add(root, TreeRelation::Child, e.Key, e.Text, 0, 0);
        else
            tree.Add(group ? group : root, TreeRelation::Child, e.Key, e.Text, 0, 0);
    }
    ASSERT_TRUE(WriteMenuFile(file));
    for (int16_t index : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{500}, int16_t{998}, int16_t{999}})
        ExpectSameAsFullLoad(file, index);
}

// A request for an entry whose preset is gone says that it does not run it, and that the
// editor's next start removes it; a request for a sound entry says nothing of the others.
// A batch group clicked speaks of its members.
MenuEntry EntryOf(const char16_t* group, const char16_t* title, const char16_t* key) {
    MenuEntry e;
    e.Text = std::u16string(u"名前 ") + key;
    e.Group = group;
    e.Title = title;
    e.Key = key;
    e.Style = u"URL";
    return e;
}
MenuEntry GroupOf(const char16_t* key, std::vector<std::u16string> members) {
    MenuEntry e;
    e.Text = std::u16string(u"名前 ") + key;
    e.Group = u"SYSTEM";
    e.Title = u"BatchGroup";
    e.Key = key;
    e.Style = u"BAT";
    for (size_t k = 0; k < members.size(); ++k) {
        e.Parameter[k] = members[k];
        e.FlagUse[k] = true;
    }
    return e;
}

struct NoticeCase {
    const char* name;
    std::vector<MenuEntry> menu;
    int16_t clicked;
    const char16_t* told;  // the box; nullptr: none
    bool runs;             // whether the request may go on
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class RequestNotice : public RequestMenu, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(RequestNotice, SpeaksOfTheEntryClickedAlone) {
    const NoticeCase& c = GetParam();
    for (bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher" : "browser");
        LauncherMode = launcher;
        const std::u16string file = folders::FromPath(dir_.path() / "Menu.INI");
        // A save takes the groups' slots from the menu tree.
        ResetMenuTree();
        Menus = c.menu;
        TreeModel& tree = TreeMenu();
        for (const MenuEntry& e : c.menu) {
            if (e.Style != u"BAT") continue;
            TreeNode* group = tree.Add(tree.Find(u"Root"), TreeRelation::Child, e.Key, e.Text, 0, 0);
            for (int k = 0; k < kParameterSlots; ++k)
                if (e.FlagUse[k]) tree.Add(group, TreeRelation::Child, u"Context_" + e.Parameter[k], u"", 0, 0);
        }
        ASSERT_TRUE(WriteMenuFile(file));
        const std::string written = test::ReadBytes(folders::ToPath(file));
        test::Prompts().Clear();

        ASSERT_EQ(ReadMenuFileForRequest(file, c.clicked), 0);
        EXPECT_EQ(ShowVanishedPresetNotice(c.clicked), c.runs);

        const std::vector<MessageBoxRequest>& shown = test::Prompts().Shown();
        if (!c.told) {
            EXPECT_TRUE(shown.empty()) << ToUtf8(shown[0].text);
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.told);
            EXPECT_EQ(shown[0].icon, MsgIcon::Exclamation);
        }
        EXPECT_EQ(test::ReadBytes(folders::ToPath(file)), written) << "a request changes no file";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Request, RequestNotice,
    ::testing::Values(
        NoticeCase{
            "ASoundEntryWhileAnotherPresetIsMistyped",
            {EntryOf(u"任意サイト", u"UTF-8", u"Context_0000"), EntryOf(u"任意サイトx", u"UTF-8", u"Context_0001")},
            0,
            nullptr,
            true},
        NoticeCase{
            "TheMistypedEntry",
            {EntryOf(u"任意サイト", u"UTF-8", u"Context_0000"), EntryOf(u"任意サイトx", u"UTF-8", u"Context_0001")},
            1,
            u"\"任意サイトx UTF-8\" プリセットは存在しません(或いは無くなりました)ので、次の項目は実行しません。\r\n"
            u"「名前 Context_0001」\r\n"
            u"次にエディタを開いたときに、メニューから削除されます。",
            false},
        NoticeCase{
            "AGroupWithAMemberGone",
            {GroupOf(u"Batch_0000", {u"0001", u"0002", u"0003"}), EntryOf(u"任意サイト", u"UTF-8", u"Context_0001"),
             EntryOf(u"Gone", u"Away", u"Context_0002"), EntryOf(u"Gone", u"Away", u"Context_0003")},
            0,
            u"\"Gone Away\" プリセットは存在しません(或いは無くなりました)ので、次の項目は実行しません。\r\n"
            u"「名前 Context_0002」\r\n「名前 Context_0003」\r\n"
            u"次にエディタを開いたときに、メニューから削除されます。",
            true},
        NoticeCase{"ASoundMemberOfThatGroup",
                   {GroupOf(u"Batch_0000", {u"0001", u"0002"}), EntryOf(u"任意サイト", u"UTF-8", u"Context_0001"),
                    EntryOf(u"Gone", u"Away", u"Context_0002")},
                   1,
                   nullptr,
                   true},
        NoticeCase{"AnIndexTheMenuDoesNotHold", {EntryOf(u"Gone", u"Away", u"Context_0000")}, 1, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu file that is there but cannot be read is told apart from none: the request reads
// no entry from it either way, but says why (MenuMayServeRequest) rather than serve nothing
// in silence.
struct UnreadCase {
    const char* name;
    void (*plant)(const fs::path&);
    int error;  // what ReadMenuFileForRequest gives
};
void PrintTo(const UnreadCase& c, std::ostream* os) { *os << c.name; }

class RequestMenuFile : public RequestMenu, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(RequestMenuFile, ThatCannotBeReadGivesWhyAndNoEntry) {
    const UnreadCase& c = GetParam();
    const fs::path file = dir_.path() / "Menu.INI";
    c.plant(file);
    Menus = {MenuEntry{}};
    EXPECT_EQ(ReadMenuFileForRequest(folders::FromPath(file), 0), c.error);
    EXPECT_TRUE(Menus.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Request, RequestMenuFile,
    ::testing::Values(
        UnreadCase{"OneByteOverTheLimit",
                   [](const fs::path& file) {
                       test::WriteBytes(file, "[SYSTEM]\r\nCOUNT=1\r\n");
                       fs::resize_file(file, kReadLimitBytes + 1);  // sparse
                   },
                   EFBIG},
        UnreadCase{"Folder", [](const fs::path& file) { fs::create_directories(file / "inside"); }, EISDIR},
        UnreadCase{"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, EINVAL},
        UnreadCase{"LinkToItself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }, ELOOP},
        UnreadCase{"Missing", [](const fs::path&) {}, 0},
        UnreadCase{"LinkToNothing", [](const fs::path& file) { fs::create_symlink("gone.INI", file); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a request may serve an entry at all: not while the disk says the browser's
// registration may be out of step with the menu file — a save's journal or the record of its
// set-aside still in place, or the mark of a start that could not finish one — since the
// script that ran may be another entry's; the launcher's menu has nothing to do with either.
// Nor from a menu file that cannot be read, nor for a batch group's own number. A refused
// request says what is true (with the editor open, never to open it) and hands over an empty
// file.
struct ServeCase {
    const char* name;
    const char* lying;  // a file of that name lies in the data folder, or nothing
    bool launcher;
    bool editorOpen;
    int menuFileError;     // as ReadMenuFileForRequest gave it
    bool group;            // the number names a batch group
    const char16_t* told;  // part of the box; nullptr: served without a box
};
void PrintTo(const ServeCase& c, std::ostream* os) { *os << c.name; }

class RequestServed : public RequestMenu, public ::testing::WithParamInterface<ServeCase> {};

TEST_P(RequestServed, OnlyFromAMenuFileReadAndInStepWithTheRegistration) {
    const ServeCase& c = GetParam();
    LauncherMode = c.launcher;
    TempFolder = folders::FromPath(dir_.path() / "Temp");
    fs::create_directories(dir_.path() / "Temp");
    const fs::path handOver = folders::ToPath(HandOverFileName(3));
    test::WriteBytes(handOver, "http://old.example/\r\n");
    if (c.lying) test::WriteBytes(folders::ToPath(DataFolder) / c.lying, "");
    Menus.assign(4, MenuEntry{});
    Menus[3].Text = u"Group";
    Menus[3].Style = c.group ? u"BAT" : u"URL";
    int error = 0;
    std::optional<FolderLock> editor;
    if (c.editorOpen) editor = FolderLock::Take(folders::ToPath(DataFolder), std::chrono::milliseconds(0), error);
    test::Prompts().Clear();

    EXPECT_EQ(MenuMayServeRequest(3, c.menuFileError), c.told == nullptr);
    if (!c.told) {
        EXPECT_TRUE(test::Prompts().Shown().empty());
        EXPECT_EQ(test::ReadBytes(handOver), "http://old.example/\r\n") << "left to the request";
        return;
    }
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const std::u16string& told = test::Prompts().Shown()[0].text;
    EXPECT_NE(told.find(c.told), std::u16string::npos) << ToUtf8(told);
    if (c.editorOpen) {
        EXPECT_EQ(told.find(u"エディタを開"), std::u16string::npos) << ToUtf8(told);
    }
    EXPECT_EQ(test::ReadBytes(handOver), "") << "nothing for the script to open";
}

constexpr const char16_t* kSaveOnce = u"右クリックメニューの登録がメニューファイルと合っていません。エディタを開いて";
constexpr const char16_t* kStillToFinish = u"前回のメニューの保存が最後まで終わっていないため";
INSTANTIATE_TEST_SUITE_P(
    Request, RequestServed,
    ::testing::Values(ServeCase{"InStep", nullptr, false, false, 0, false, nullptr},
                      ServeCase{"InStepWithTheEditorOpen", nullptr, false, true, 0, false, nullptr},
                      ServeCase{"OutOfStep", "MenuSave.outofstep", false, false, 0, false, kSaveOnce},
                      ServeCase{"OutOfStepWithTheEditorOpen", "MenuSave.outofstep", false, true, 0, false,
                                u"エディタでメニューを一度保存してください"},
                      ServeCase{"SaveJournalInPlace", "MenuSave.journal", false, false, 0, false, kStillToFinish},
                      ServeCase{"SaveAtWorkInTheEditor", "MenuSave.journal", false, true, 0, false,
                                u"エディタでの保存が終わってから"},
                      ServeCase{"SetAsideOfAJournalUnfinished", "MenuSave.journal.aside", false, false, 0, false,
                                kStillToFinish},
                      ServeCase{"OutOfStepWithAnUnreadableFileSaysTheFirst", "MenuSave.outofstep", false, false, EISDIR,
                                false, u"メニューを一度保存してください"},
                      ServeCase{"LauncherHasNoRegistration", "MenuSave.outofstep", true, false, 0, false, nullptr},
                      ServeCase{"LauncherSaveJournalInPlace", "MenuSave.journal", true, false, 0, false, nullptr},
                      ServeCase{"MenuFileTooLarge", nullptr, false, false, EFBIG, false, u"File too large"},
                      ServeCase{"LauncherMenuFileTooLarge", "MenuSave.outofstep", true, false, EFBIG, false,
                                u"MenuLauncher.INI を読み込めない"},
                      // Only a stale script or a command line typed by hand sends one: nothing is damaged.
                      ServeCase{"ABatchGroupsNumber", nullptr, false, false, 0, true,
                                u"右クリックメニューの項目番号 3 はバッチグループ「Group」のため、何も実行しません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Run line of this build names the entry it was written for: the request serves its number
// only while the menu file gives that number the entry of that name and key (an address
// edited by hand keeps it); otherwise it says that the menu has changed since the browser's
// menu was made, and hands over nothing. A line of an earlier build names none, and its
// number alone decides.
struct IdentityCase {
    const char* name;
    void (*change)(std::vector<MenuEntry>& menus);  // what happened to the menu file since the save
    const char16_t* line;                           // the line's "/id"; nullptr: the saved entry's
    bool served;
    bool earlierBuild = false;  // the line gives no "/id"
};
void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }

class RequestIdentity : public RequestMenu, public ::testing::WithParamInterface<IdentityCase> {};

TEST_P(RequestIdentity, ServesTheNumberOnlyForTheEntryTheLineWasWrittenFor) {
    const IdentityCase& c = GetParam();
    TempFolder = folders::FromPath(dir_.path() / "Temp");
    fs::create_directories(dir_.path() / "Temp");
    const fs::path handOver = folders::ToPath(HandOverFileName(3));
    test::WriteBytes(handOver, "http://old.example/\r\n");
    std::vector<MenuEntry> menus(4);
    for (size_t i = 0; i < menus.size(); ++i) {
        menus[i].Text = u"Entry " + std::u16string(1, static_cast<char16_t>(u'0' + i));
        menus[i].Key = u"Context_000" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        menus[i].Style = u"URL";
    }
    ArgIdentity = c.line ? std::u16string(c.line) : EntryIdentity(menus[3]);
    if (c.earlierBuild) ArgIdentity.reset();
    c.change(menus);
    Menus = menus;
    test::Prompts().Clear();

    EXPECT_EQ(MenuMayServeRequest(3, 0), c.served);
    if (c.served) {
        EXPECT_TRUE(test::Prompts().Shown().empty());
        return;
    }
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_NE(test::Prompts().Shown()[0].text.find(u"メニューが変更されたため、選ばれた項目を実行しません。"),
              std::u16string::npos)
        << ToUtf8(test::Prompts().Shown()[0].text);
    EXPECT_EQ(test::ReadBytes(handOver), "") << "nothing for the script to open";
}

INSTANTIATE_TEST_SUITE_P(
    Request, RequestIdentity,
    ::testing::Values(
        IdentityCase{"TheSameEntry", [](std::vector<MenuEntry>&) {}, nullptr, true},
        IdentityCase{"ItsAddressEditedByHand",
                     [](std::vector<MenuEntry>& m) { m[3].Parameter[0] = u"http://edited.example/?q="; }, nullptr,
                     true},
        IdentityCase{"AnotherEntryAtItsNumber",
                     [](std::vector<MenuEntry>& m) {
                         MenuEntry added;
                         added.Text = u"New";
                         added.Key = u"Context_0009";
                         m.insert(m.begin(), added);
                     },
                     nullptr, false},
        IdentityCase{"ItsNameChanged", [](std::vector<MenuEntry>& m) { m[3].Text = u"Entry 3 renamed"; }, nullptr,
                     false},
        IdentityCase{"ItsKeyChanged", [](std::vector<MenuEntry>& m) { m[3].Key = u"Context_0042"; }, nullptr, false},
        IdentityCase{"NameAndKeyRunTogetherOtherwise",
                     [](std::vector<MenuEntry>& m) {
                         m[3].Text = u"Entry 3C";
                         m[3].Key = u"ontext_0003";
                     },
                     nullptr, false},
        IdentityCase{"ItsNumberBeyondTheMenu", [](std::vector<MenuEntry>& m) { m.resize(3); }, nullptr, false},
        IdentityCase{"NoMenuFile", [](std::vector<MenuEntry>& m) { m.clear(); }, nullptr, false},
        IdentityCase{"ABatchGroupNowAtItsNumber",
                     [](std::vector<MenuEntry>& m) {
                         m[3].Style = u"BAT";
                         m[3].Text = u"G";
                     },
                     nullptr, false},
        IdentityCase{"AnIdentityNoSaveWrites", [](std::vector<MenuEntry>&) {}, u"0123 /ps x", false},
        IdentityCase{"TheSwitchWithoutValue", [](std::vector<MenuEntry>&) {}, u"", false},
        IdentityCase{"AnEarlierBuildsLineGivesItsNumberAlone",
                     [](std::vector<MenuEntry>& m) { m[3].Text = u"Entry 3 renamed"; }, nullptr, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
