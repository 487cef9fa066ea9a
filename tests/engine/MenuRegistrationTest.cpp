#include "engine/MenuLoad.h"
#include "engine/MenuRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/Project.h"
#include "engine/Script.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/engine/MenuFixture.h"

namespace kb {
namespace {

using registry::Root;
using registry::Value;
using test::Prompts;

// The menu model, the data folder with its "Script" folder, and an empty registry.
class MenuStore : public test::MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        DataFolder = folders::FromPath(dir_.path() / "Kestrelbay");
        std::filesystem::create_directories(dir_.path() / "Kestrelbay" / "Script");
        TempFolder = folders::FromPath(dir_.path() / "Temp" / "Kestrelbay");
        std::error_code ignored;
        std::filesystem::remove(registry::RegistryFile(Root::CurrentUser), ignored);
    }
    void TearDown() override {
        ResetSettingsState();
        MenuModelTest::TearDown();
    }

    static void Register(std::u16string_view name, std::optional<uint32_t> marker) {
        ASSERT_EQ(registry::CreateKey(Root::CurrentUser, MenuExtSubkey(name)), registry::Status::Ok);
        registry::SetValue(Root::CurrentUser, MenuExtSubkey(name), u"", Value::String(u"/elsewhere/menu.htm"));
        if (marker) registry::SetValue(Root::CurrentUser, MenuExtSubkey(name), kMenuExtMarker, Value::Dword(*marker));
    }
    static std::optional<Value> Query(std::u16string_view name, std::u16string_view value) {
        return registry::QueryValue(Root::CurrentUser, MenuExtSubkey(name), value);
    }

    // "key text image" for each child of `parent`, in visual order.
    static std::vector<std::u16string> Children(const TreeNode* parent) {
        std::vector<std::u16string> rows;
        for (const TreeNode* node : parent->Children())
            rows.push_back(node->Key() + u" " + node->Text() + u" " + std::u16string(1, u'0' + node->Image()));
        return rows;
    }
    static std::vector<std::u16string> Keys() {
        std::vector<std::u16string> keys;
        for (const MenuEntry& entry : Menus) keys.push_back(entry.Key);
        return keys;
    }
    // A copy of the fixture in the test's folder: a load may keep a copy of it aside.
    std::u16string Data(const char* fixture) const {
        std::filesystem::copy_file(test::DataFile(fixture), dir_.path() / fixture);
        return folders::FromPath(dir_.path() / fixture);
    }
    // The one box a load showed names each of `texts` and the copy of `fixture` aside.
    void ExpectDroppedAndCopiedAside(const char* fixture, std::initializer_list<std::u16string_view> texts) const {
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        const std::u16string& told = Prompts().Shown()[0].text;
        for (std::u16string_view text : texts)
            EXPECT_NE(told.find(u"「" + std::u16string(text) + u"」"), std::u16string::npos) << ToUtf8(told);
        std::filesystem::path copy = dir_.path() / fixture;
        copy += ".damaged";
        EXPECT_NE(told.find(folders::FromPath(copy)), std::u16string::npos) << ToUtf8(told);
        EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(test::DataFile(fixture)));
    }

    std::filesystem::path ScriptFile(int index) const {
        std::string digits = std::to_string(1000 + index).substr(1);
        return dir_.path() / "Kestrelbay" / "Script" / ("Script_" + digits + ".htm");
    }

    test::TempDir dir_;
};

// A (own, marker 2), B (another program's), C (own, marker 0): the registry's order, B
// keyed by its place in the list; the entry without a subkey is dropped.
TEST_F(MenuStore, BrowserModeLoadFollowsTheRegistry) {
    // C is stored with version 0, A with the built-in version.
    ASSERT_GT(GetBuiltInPresetVersion(u"任意サイト", u"UTF-8"), 0.0f);
    ASSERT_EQ(GetBuiltInPresetVersion(u"任意サイト", u"EUC"), 0.01f);
    Register(u"A", 2);
    Register(u"B", std::nullopt);
    Register(u"C", 0);

    LoadMenus(Data("menu_registry_decides_order.ini"), 0);

    TreeNode* root = Node(u"Root");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Expanded());
    EXPECT_EQ(Children(root), (std::vector<std::u16string>{u"Context_0002 A 4", u"Other_0001 B 7", u"Context_0005 C 5"}));
    EXPECT_EQ(Keys(), (std::vector<std::u16string>{u"Context_0005", u"Context_0002"}));
    ExpectDroppedAndCopiedAside("menu_registry_decides_order.ini", {u"Unregistered"});

    // The save writes C as index 0, A as index 1, and leaves B alone.
    test::WriteBytes(ScriptFile(2), "old");
    ASSERT_TRUE(SaveMenus(folders::FromPath(dir_.path() / "Menu.INI")));

    EXPECT_EQ(Query(u"C", kMenuExtMarker), Value::Dword(0));
    EXPECT_EQ(Query(u"C", u""), Value::String(MenuScriptPath(0)));
    EXPECT_EQ(Query(u"C", u"Contexts"), Value::Dword(16));
    EXPECT_EQ(Query(u"A", kMenuExtMarker), Value::Dword(1));
    EXPECT_EQ(Query(u"A", u""), Value::String(MenuScriptPath(1)));
    EXPECT_EQ(Query(u"A", u"Contexts"), Value::Dword(49));
    EXPECT_EQ(Query(u"B", u""), Value::String(u"/elsewhere/menu.htm"));
    EXPECT_FALSE(Query(u"B", kMenuExtMarker));
    EXPECT_TRUE(std::filesystem::exists(ScriptFile(0)));
    EXPECT_TRUE(std::filesystem::exists(ScriptFile(1)));
    EXPECT_FALSE(std::filesystem::exists(ScriptFile(2)));
    const std::vector<ScriptStart> starts = ScriptStarts(test::ReadBytes(ScriptFile(1)));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].number, 1);
    EXPECT_EQ(FromUtf8(starts[0].identity), EntryIdentity(Menus[1])) << "the entry it was written for";
}

TEST_F(MenuStore, VanishedPresetsAreDroppedWithTheirEntriesNamedUnderEachPreset) {
    for (auto [name, marker] : {std::pair{u"Old one", 0}, {u"Kept", 1}, {u"Old one again", 2}, {u"Another old one", 3}})
        Register(name, static_cast<uint32_t>(marker));

    LoadMenus(Data("menu_vanished_presets.ini"), 0);

    EXPECT_EQ(Keys(), (std::vector<std::u16string>{u"Context_0001"}));
    EXPECT_EQ(Children(Node(u"Root")), (std::vector<std::u16string>{u"Context_0001 Kept 4"}));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const MessageBoxRequest& notice = Prompts().Shown()[0];
    EXPECT_EQ(notice.icon, MsgIcon::Exclamation);
    EXPECT_EQ(notice.title, app::Title());
    // In the order the subkeys are listed: "Another old one" comes first; the menu file the
    // entries came from is kept aside before they go.
    const std::filesystem::path copy = dir_.path() / "menu_vanished_presets.ini.damaged";
    EXPECT_EQ(notice.text,
              u"\"廃止 別の検索\" プリセットは存在しません(或いは無くなりました)ので、次の項目を削除しました。\r\n"
              u"「Another old one」\r\n"
              u"\"廃止 古い検索\" プリセットは存在しません(或いは無くなりました)ので、次の項目を削除しました。\r\n"
              u"「Old one」\r\n"
              u"「Old one again」\r\n"
              u"元のファイルを " +
                  folders::FromPath(copy) + u" に残しました。");
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(test::DataFile("menu_vanished_presets.ini")));
}

TEST_F(MenuStore, LauncherModeBuildsTheTreeFromTheFileAlone) {
    LauncherMode = true;
    Register(u"Alone", 2);  // the registry plays no part

    LoadMenus(Data("menu_member_stored_before_its_group.ini"), 0);

    TreeNode* root = Node(u"Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Text(), u"ランチャメニュー");
    EXPECT_EQ(Children(root), (std::vector<std::u16string>{u"Batch_0000 Group 6", u"Context_0002 Alone 4"}));
    EXPECT_EQ(Children(Node(u"Batch_0000")), (std::vector<std::u16string>{u"Context_0001 Member 4"}));
    EXPECT_EQ(Menus.size(), 3u);
}

// The same group registered twice, and a marker naming no entry: one node per key, and
// the stray subkey shown as it is.
TEST_F(MenuStore, RegistryOutOfStepWithTheFileLoadsSafely) {
    Register(u"Group", 1);
    Register(u"Group again", 1);
    Register(u"Stray", 9);

    LoadMenus(Data("menu_member_stored_before_its_group.ini"), 0);

    TreeNode* root = Node(u"Root");
    ASSERT_TRUE(root);
    EXPECT_EQ(Children(root), (std::vector<std::u16string>{u"Batch_0000 Group 6", u"Other_0002 Stray 7"}));
    EXPECT_EQ(Children(Node(u"Batch_0000")), (std::vector<std::u16string>{u"Context_0001 Member 4"}));
    EXPECT_EQ(Keys(), (std::vector<std::u16string>{u"Context_0001", u"Batch_0000"}));
    ExpectDroppedAndCopiedAside("menu_member_stored_before_its_group.ini", {u"Alone"});
}

TEST_F(MenuStore, WithoutAMenuFileOnlyOtherProgramsEntriesShow) {
    Register(u"Mine", 0);
    Register(u"Theirs", std::nullopt);

    LoadMenus(folders::FromPath(dir_.path() / "missing.ini"), 0);

    EXPECT_EQ(Children(Node(u"Root")), (std::vector<std::u16string>{u"Other_0001 Theirs 7"}));
    EXPECT_TRUE(Menus.empty());
}

// Members of a group are neither scripted nor registered; the group's script runs them.
TEST_F(MenuStore, SaveRegistersTopLevelEntriesInIndexOrder) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"Both");
    AddNode(u"Context_0001", u"Member", group);
    AddNode(u"Context_0002", u"Second");
    Menus[0].Context = 16;
    Menus[2].Context = 2;
    Register(u"Theirs", std::nullopt);
    Register(u"Removed entry", 5);
    // An old script the new menu does not write, and a page the program never wrote: the
    // Script folder keeps neither.
    const auto page = ScriptFile(0).parent_path() / "notes.htm";
    test::WriteBytes(ScriptFile(1), "old script");
    test::WriteBytes(page, "a page");

    ASSERT_TRUE(SaveMenus(folders::FromPath(dir_.path() / "Menu.INI")));
    EXPECT_FALSE(std::filesystem::exists(page));

    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 3);
    EXPECT_EQ(names[0], u"Both");
    EXPECT_EQ(names[1], u"Second");
    EXPECT_EQ(names[2], u"Theirs");
    EXPECT_EQ(Query(u"Both", kMenuExtMarker), Value::Dword(0));
    EXPECT_EQ(Query(u"Both", u"Contexts"), Value::Dword(16));
    EXPECT_EQ(Query(u"Second", kMenuExtMarker), Value::Dword(2));
    EXPECT_EQ(Query(u"Second", u"Contexts"), Value::Dword(2));
    EXPECT_TRUE(std::filesystem::exists(ScriptFile(0)));
    EXPECT_FALSE(std::filesystem::exists(ScriptFile(1)));
    EXPECT_TRUE(std::filesystem::exists(ScriptFile(2)));
    const std::vector<ScriptStart> starts = ScriptStarts(test::ReadBytes(ScriptFile(0)));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].number, 1);
    EXPECT_EQ(FromUtf8(starts[0].identity), EntryIdentity(Menus[1]));
    EXPECT_EQ(FromUtf8(starts[0].batch), BatchPlaceText({EntryIdentity(Menus[0]), 0}));
    EXPECT_TRUE(Prompts().Shown().empty());
}

TEST_F(MenuStore, EntriesThatCannotBeRegisteredAreNamedAtTheSave) {
    AddRoot();
    AddNode(u"Context_0000", u"Search\\Images");
    AddNode(u"Context_0001", u"Fine");
    AddNode(u"Context_0002", u"");

    ASSERT_TRUE(SaveMenus(folders::FromPath(dir_.path() / "Menu.INI")));

    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], u"Fine");
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Prompts().Shown()[0].text, UnregisteredMenusMessage(StringArray{u"Search\\Images", u""}));
    EXPECT_NE(Prompts().Shown()[0].text.find(u"\r\n「Search\\Images」\r\n「」"), std::u16string::npos);
}

TEST_F(MenuStore, EmptySaveRemovesOnlyTheOwnEntriesAndWritesNothing) {
    AddRoot();
    Register(u"Mine", 0);
    Register(u"Theirs", std::nullopt);
    test::WriteBytes(ScriptFile(0), "old");
    const std::filesystem::path file = dir_.path() / "Menu.INI";
    test::WriteBytes(file, "[SYSTEM]\r\nCOUNT=1\r\n");

    SaveMenus(folders::FromPath(file));

    EXPECT_FALSE(std::filesystem::exists(file));
    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], u"Theirs");
    EXPECT_TRUE(std::filesystem::exists(ScriptFile(0)));
}

TEST_F(MenuStore, LauncherModeSaveTouchesNoRegistryKey) {
    LauncherMode = true;
    AddRoot();
    AddNode(u"Context_0000", u"Entry");
    Register(u"Mine", 0);

    ASSERT_TRUE(SaveMenus(folders::FromPath(dir_.path() / "MenuLauncher.INI")));

    EXPECT_EQ(Query(u"Mine", kMenuExtMarker), Value::Dword(0));
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, MenuExtSubkey(u"Entry")));
    EXPECT_FALSE(std::filesystem::exists(ScriptFile(0)));
}

// The markers name entries by their place in the file: a file that could not be written
// keeps the registration that goes with it.
TEST_F(MenuStore, FailedFileWriteLeavesTheRegistrationAsItWas) {
    AddRoot();
    AddNode(u"Context_0000", u"New");
    Register(u"Old", 0);

    EXPECT_FALSE(SaveMenus(folders::FromPath(dir_.path() / "no such folder" / "Menu.INI")));

    EXPECT_EQ(Query(u"Old", kMenuExtMarker), Value::Dword(0));
    EXPECT_FALSE(registry::KeyExists(Root::CurrentUser, MenuExtSubkey(u"New")));
}

// A menu file, in the code page, of entries made from one preset, keyed in index order.
std::string MenuFileOf(const std::vector<std::u16string>& texts, std::u16string_view group = u"任意サイト") {
    auto digits = [](size_t n) {
        const std::string four = std::to_string(10000 + n).substr(1);
        return std::u16string(four.begin(), four.end());
    };
    std::u16string text = u"[SYSTEM]\r\nCOUNT=" + digits(texts.size()) + u"\r\n";
    for (size_t index = 0; index < texts.size(); ++index) {
        text += u"[MENU_" + digits(index) + u"]\r\nTEXT=" + texts[index] + u"\r\nGROUP=" + std::u16string(group) +
                u"\r\nTITLE=UTF-8\r\nVERSION=0\r\nKEY=Context_" + digits(index) + u"\r\nSTYLE=URL\r\n";
    }
    return ToAnsi(text);
}

// A name changed by hand in the menu file: the tree shows it, and the finish registers it.
TEST_F(MenuStore, TheTreeShowsTheNameTheSaveStoresAndRegisters) {
    Register(u"Registered name", 0);
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "Menu.INI";
    test::WriteBytes(file, MenuFileOf({u"Changed by hand"}));

    LoadMenus(u"", 0);
    EXPECT_EQ(Children(Node(u"Root")), (std::vector<std::u16string>{u"Context_0000 Changed by hand 5"}));
    ASSERT_TRUE(SaveMenus(u""));

    StringArray names = GetMenuExtNames();
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names[0], u"Changed by hand");
    EXPECT_TRUE(Prompts().Shown().empty());
}

// The save's box says an entry it cannot register goes at the next start: it goes then, with
// the file kept aside, and the start after that says nothing more, even with no other entry
// registered.
TEST_F(MenuStore, AnEntryTheRegistrationRefusesGoesOnceAtTheNextStart) {
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "Menu.INI";
    test::WriteBytes(file, MenuFileOf({u"Search\\Images"}));
    LoadMenus(u"", 0);  // no registry file: the menu file decides, and says so
    ASSERT_EQ(Menus.size(), 1u);
    Prompts().Clear();
    ASSERT_TRUE(SaveMenus(u""));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_EQ(Prompts().Shown()[0].text, UnregisteredMenusMessage(StringArray{u"Search\\Images"}));
    EXPECT_TRUE(std::filesystem::exists(registry::RegistryFile(Root::CurrentUser)));
    const std::string written = test::ReadBytes(file);

    Prompts().Clear();
    LoadMenus(u"", 0);
    EXPECT_TRUE(Menus.empty());
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"「Search\\Images」"), std::u16string::npos);
    std::filesystem::path copy = file;
    copy += ".damaged";
    EXPECT_EQ(test::ReadBytes(copy), written);
    ASSERT_TRUE(SaveMenus(u""));

    Prompts().Clear();
    LoadMenus(u"", 0);
    EXPECT_TRUE(Prompts().Shown().empty()) << ToUtf8(Prompts().Shown()[0].text);
}

// A menu file a text editor saved as UTF-8: its presets are not found, so its entries go,
// but only after the file is kept aside, and the box says what happened to the file.
TEST_F(MenuStore, AMenuFileInUtf8IsKeptAsideAndToldAsSuch) {
    LauncherMode = true;
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "MenuLauncher.INI";
    const std::string utf8 = "[SYSTEM]\r\nCOUNT=1\r\n[MENU_0000]\r\nTEXT=" + ToUtf8(u"検索") + "\r\nGROUP=" +
                             ToUtf8(u"任意サイト") + "\r\nTITLE=UTF-8\r\nKEY=Context_0000\r\nSTYLE=URL\r\n";
    test::WriteBytes(file, utf8);

    LoadMenus(u"", 0);

    EXPECT_TRUE(Menus.empty());
    ASSERT_FALSE(Prompts().Shown().empty());
    std::filesystem::path copy = file;
    copy += ".damaged";
    EXPECT_EQ(test::ReadBytes(copy), utf8);
    for (const MessageBoxRequest& box : Prompts().Shown()) {
        EXPECT_NE(box.text.find(u"UTF-8 で保存されている"), std::u16string::npos) << ToUtf8(box.text);
        EXPECT_NE(box.text.find(folders::FromPath(copy)), std::u16string::npos) << ToUtf8(box.text);
    }
}

// Names of any length are dropped whole from the menu, but a box quotes each cut short.
TEST_F(MenuStore, ABoxQuotesLongNamesCutShort) {
    Register(u"Kept", 0);
    const std::u16string longName(1 << 20, u'長');
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "Menu.INI";
    test::WriteBytes(file, MenuFileOf({u"Kept", longName, longName}));

    LoadMenus(u"", 0);

    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    EXPECT_LT(told.size(), 1000u);
    EXPECT_NE(told.find(u"「" + longName.substr(0, kMostQuotedCharacters) + u"…」"), std::u16string::npos);
    std::filesystem::path copy = file;
    copy += ".damaged";
    EXPECT_EQ(test::ReadBytes(copy).size(), std::filesystem::file_size(file));
}

// A long list of entries whose preset is gone names the first of them, and counts the rest.
TEST_F(MenuStore, TheNoticeOfAPresetGoneCutsALongListOfEntries) {
    LauncherMode = true;
    std::vector<std::u16string> texts;
    for (int i = 0; i < 35; ++i)
        texts.push_back(u"古い項目 " + std::u16string(1, u'A' + i % 26) + std::u16string(1, u'0' + i / 26));
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "MenuLauncher.INI";
    test::WriteBytes(file, MenuFileOf(texts, u"廃止"));

    LoadMenus(u"", 0);

    EXPECT_TRUE(Menus.empty());
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(told.find(u"「" + texts[i] + u"」") != std::u16string::npos, i < kMostListedNames) << i;
    EXPECT_NE(told.find(u"「" + texts[kMostListedNames - 1] + u"」\r\nほか 5 個\r\n"), std::u16string::npos)
        << ToUtf8(told);
}

// Another program's value holding a broken double-byte character: the registry file still
// lists the entries, and it is kept aside, with a box that names the copy, before a save
// writes it again.
TEST_F(MenuStore, ARegistryFileWithABrokenCharacterIsKeptAsideBeforeASave) {
    const std::filesystem::path file = dir_.path() / "Kestrelbay" / "Menu.INI";
    test::WriteBytes(file, MenuFileOf({u"Mine"}));
    Register(u"Mine", 0);
    const std::filesystem::path registryFile = registry::RegistryFile(Root::CurrentUser);
    const std::string original =
        test::ReadBytes(registryFile) + "[HKEY_CURRENT_USER\\Software\\Theirs]\r\n\"v\"=\"a\x81 b\"\r\n\r\n";
    test::WriteBytes(registryFile, original);

    LoadMenus(u"", 0);

    EXPECT_EQ(Children(Node(u"Root")), (std::vector<std::u16string>{u"Context_0000 Mine 5"}));
    std::filesystem::path copy = registryFile;
    copy += ".damaged";
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(copy)), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_EQ(test::ReadBytes(copy), original);

    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(test::ReadBytes(copy), original);
    EXPECT_EQ(Query(u"Mine", kMenuExtMarker), Value::Dword(0));
}

// An entry the registration lists as an item of the browser's menu that a registered group's
// slot names too: whichever the registration lists first, it stays an item of its own with
// its registration, and the group's slot, which a save cannot keep, keeps the menu file
// aside with a box that says so.
struct TopLevelCase {
    const char* name;
    const char16_t* groupName;  // the registration lists its subkeys in name order
    const char16_t* memberName;
};
void PrintTo(const TopLevelCase& c, std::ostream* os) { *os << c.name; }

class RegisteredTopLevel : public MenuStore, public ::testing::WithParamInterface<TopLevelCase> {};

TEST_P(RegisteredTopLevel, StaysAnItemOfItsOwn) {
    const TopLevelCase& c = GetParam();
    // Member (index 0) is the slot of Group (index 1); Alone (index 2) is registered too.
    Register(c.groupName, 1);
    Register(c.memberName, 0);
    Register(u"Alone", 2);
    const std::u16string file = Data("menu_member_stored_before_its_group.ini");

    LoadMenus(file, 0);

    const std::vector<std::u16string> children = Children(Node(u"Root"));
    EXPECT_NE(std::find(children.begin(), children.end(), u"Context_0001 Member 4"), children.end());
    EXPECT_TRUE(Children(Node(u"Batch_0000")).empty());
    EXPECT_EQ(Menus.size(), 3u);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    std::filesystem::path copy = dir_.path() / "menu_member_stored_before_its_group.ini";
    copy += ".damaged";
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(copy)), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(test::DataFile("menu_member_stored_before_its_group.ini")));

    ASSERT_TRUE(SaveMenus(file));
    EXPECT_TRUE(Query(u"Member", kMenuExtMarker));
    EXPECT_TRUE(Query(u"Group", kMenuExtMarker));
    EXPECT_EQ(test::ReadBytes(folders::ToPath(file)).find("PARAMETER"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(MenuStore, RegisteredTopLevel,
                         ::testing::Values(TopLevelCase{"GroupListedFirst", u"A group", u"B member"},
                                           TopLevelCase{"EntryListedFirst", u"B group", u"A member"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
