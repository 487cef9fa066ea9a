// The menu editing operations: where new nodes land, what a new entry takes from its
// preset, copying, removing with the other entries' data kept, and the number prefixes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/IeMenuEdit.h"
#include "engine/Project.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/engine/MenuFixture.h"

namespace kb::test {
namespace {

// One preset parameter: its kind, its default value and whether a new entry uses it at first.
struct PresetParameter {
    std::u16string kind;
    std::u16string defaultValue;
    bool initialUse = true;
};

// Makes the given preset the current preset, as LoadPreset would leave it.
void UsePreset(const std::vector<PresetParameter>& parameters, std::u16string urlHeader = u"http://example.jp/?",
               std::u16string standardText = u"標準テキスト") {
    // Starts from a reset preset, so fields not set here never carry over from an earlier test.
    ResetCurrentPreset();
    CurrentPreset.PresetVersion = 0.05f;
    CurrentPreset.UrlHeader = std::move(urlHeader);
    CurrentPreset.StandardMenuText = std::move(standardText);
    CurrentPreset.DefaultContext = ContextBit::TextSelect | ContextBit::Anchor;
    CurrentPreset.DefaultInsertPosition = 1;
    std::vector<std::u16string> names, kinds, defaults;
    std::vector<bool> uses;
    for (const PresetParameter& p : parameters) {
        // Every parameter gets the same name; names play no part in what these tests check.
        names.push_back(u"名前,");
        kinds.push_back(p.kind);
        defaults.push_back(p.defaultValue);
        uses.push_back(p.initialUse);
    }
    // The four arrays are parallel: index i in each describes parameter i.
    CurrentPreset.ParamName = StringArray(names);
    CurrentPreset.ParamAttribute = StringArray(kinds);
    CurrentPreset.ParamDefault = StringArray(defaults);
    CurrentPreset.ParamInitialUse = BooleanArray(uses);
}

// The texts shown in the tree, in the order given.
std::vector<std::u16string> Texts(const std::vector<TreeNode*>& nodes) {
    std::vector<std::u16string> texts;
    for (const TreeNode* node : nodes) texts.push_back(node->Text());
    return texts;
}

class MenuEditTest : public MenuModelTest {
protected:
    void SetUp() override {
        MenuModelTest::SetUp();
        // Each test starts with a preset of two Text parameters unless it loads its own.
        UsePreset({{u"Text", u""}, {u"Text", u""}});
    }
    void TearDown() override {
        // CurrentPreset is global, so it is reset before the model fixture tears down.
        ResetCurrentPreset();
        MenuModelTest::TearDown();
    }

    // Finds the entry in Menus through the node's key.
    static const MenuEntry& EntryOf(const TreeNode* node) { return Menus.at(FindMenuIndex(node->Key())); }
};

// ---- Placement -------------------------------------------------------------------------

// Root, then: A (entry), G (group) holding M, X (another program's entry).
struct PlacementCase {
    const char* name;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
    const char16_t* selectedKey;
    const char16_t* expectedParent;
    // The visual order of the parent's children after the addition; "new" is the new node.
    std::vector<std::u16string> expectedSiblings;
};

class MenuPlacementTest : public MenuEditTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(MenuPlacementTest, NewEntryLandsByTheSelectedNode) {
    AddRoot();
    AddNode(u"Context_0000", u"A");
    TreeNode* group = AddNode(u"Batch_0001", u"G");
    AddNode(u"Context_0002", u"M", group);
    AddNode(u"Other_0000", u"X");

    // The arguments are the selected node, the entry text, and the preset's group and title.
    TreeNode* added = AddMenuFromPreset(Node(GetParam().selectedKey), u"new", u"任意サイト", u"UTF-8");

    ASSERT_NE(added, nullptr);
    // Context_ and Batch_ keys share numbers: 0, 1 and 2 are taken, so the new key is 3.
    EXPECT_EQ(added->Key(), u"Context_0003");  // lowest free number
    EXPECT_EQ(added->Image(), 4);
    EXPECT_EQ(added->SelectedImage(), 4);
    EXPECT_EQ(added->ExpandedImage(), 4);
    EXPECT_EQ(added->Parent()->Key(), GetParam().expectedParent);
    EXPECT_EQ(Texts(added->Parent()->Children()), GetParam().expectedSiblings);
    // The entry goes to the end of Menus, wherever its node lands.
    EXPECT_EQ(Menus.back().Key, u"Context_0003");
    // A, G, M and the new entry make four. X belongs to another program and has no entry.
    EXPECT_EQ(Menus.size(), 4u);
}

// Selecting the root or a group appends to it. Selecting an entry, a member or another program's
// entry puts the new node just before the selection.
INSTANTIATE_TEST_SUITE_P(
    BySelectedNode, MenuPlacementTest,
    ::testing::Values(PlacementCase{"Root", u"Root", u"Root", {u"A", u"G", u"X", u"new"}},
                      PlacementCase{"BatchGroup", u"Batch_0001", u"Batch_0001", {u"M", u"new"}},
                      PlacementCase{"GroupMember", u"Context_0002", u"Batch_0001", {u"new", u"M"}},
                      PlacementCase{"TopLevelEntry", u"Context_0000", u"Root", {u"new", u"A", u"G", u"X"}},
                      PlacementCase{"OtherProgramsEntry", u"Other_0000", u"Root", {u"A", u"G", u"new", u"X"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuEditTest, AddingWithoutAMenuNodeChangesNothing) {
    AddRoot();
    // Nodes from another tree are refused just like a null node.
    TreeModel presetTree;  // another tree, as the window's preset tree is
    presetTree.Add(nullptr, TreeRelation::Last, u"Folder_0000", u"Google");

    EXPECT_EQ(AddMenuFromPreset(nullptr, u"", u"g", u"t"), nullptr);
    EXPECT_EQ(AddMenuFromPreset(presetTree.Find(u"Folder_0000"), u"", u"g", u"t"), nullptr);
    EXPECT_TRUE(Menus.empty());
    EXPECT_EQ(Tree().Count(), 1);
}

// Root, A and 31 other nodes: Menus holds only A, yet the limit of 32 is already reached, so other
// programs' nodes count toward it.
TEST_F(MenuEditTest, EveryAddingOperationStopsAtTheLimitWithItsMessage) {
    AddRoot();
    TreeNode* entry = AddNode(u"Context_0000", u"A");
    for (int i = 1; i < 32; ++i) AddNode(Key(u"Other_", i), u"other");
    const std::vector<std::pair<const char*, std::function<TreeNode*()>>> operations = {
        {"AddMenuFromPreset", [&] { return AddMenuFromPreset(Node(u"Root"), u"", u"g", u"t"); }},
        {"CopyMenu", [&] { return CopyMenu(entry); }},
        {"AddBatchGroup", [&] { return AddBatchGroup(Node(u"Root"), u"バッチグループ"); }},
    };
    for (const auto& [name, add] : operations) {
        SCOPED_TRACE(name);
        // Prompts are cleared each time, so exactly one message is expected per operation.
        Prompts().Clear();
        EXPECT_EQ(add(), nullptr);
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(u"32個までしか登録できません。"), std::u16string::npos);
        EXPECT_EQ(Menus.size(), 1u);
        EXPECT_EQ(Tree().Count(), 33);
    }
}

// ---- What a new entry takes from its preset --------------------------------------------

TEST_F(MenuEditTest, NewEntryTakesThePresetsValues) {
    AddRoot();
    // A fixed value used, an empty text used, and a combo default "2" not used.
    UsePreset({{u"Fix", u"ja", true}, {u"Text", u"", true}, {u"Combo", u"2", false}});

    TreeNode* added = AddMenuFromPreset(Node(u"Root"), u"", u"任意サイト", u"UTF-8");

    ASSERT_NE(added, nullptr);
    const MenuEntry& entry = EntryOf(added);
    // An empty entry text falls back to the preset's standard menu text.
    EXPECT_EQ(entry.Text, u"標準テキスト");
    EXPECT_EQ(added->Text(), u"標準テキスト");
    EXPECT_EQ(entry.Group, u"任意サイト");
    EXPECT_EQ(entry.Title, u"UTF-8");
    EXPECT_FLOAT_EQ(entry.Version, 0.05f);
    EXPECT_EQ(entry.Key, added->Key());
    EXPECT_EQ(entry.Parameter[0], u"ja");
    // Defaults are copied even for parameters that start unused.
    EXPECT_EQ(entry.Parameter[2], u"2");
    EXPECT_TRUE(entry.FlagUse[0]);
    EXPECT_TRUE(entry.FlagUse[1]);
    EXPECT_FALSE(entry.FlagUse[2]);
    // Slots beyond the preset's parameters stay empty and off.
    for (int k = 3; k < kParameterSlots; ++k) {
        EXPECT_EQ(entry.Parameter[k], u"");
        EXPECT_FALSE(entry.FlagUse[k]);
    }
    EXPECT_EQ(entry.InsertPosition, 1);
    EXPECT_EQ(entry.Context, ContextBit::TextSelect | ContextBit::Anchor);

    // A text that is given wins over the standard text.
    TreeNode* named = AddMenuFromPreset(Node(u"Root"), u"自分の名前", u"任意サイト", u"UTF-8");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(EntryOf(named).Text, u"自分の名前");
}

struct StyleCase {
    const char* name;
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }
    const char16_t* urlHeader;
    const char16_t* firstKind;
    bool launcherMode;
    const char16_t* style;
    int32_t openMode;
};

class EntryStyleTest : public MenuEditTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(EntryStyleTest, StyleAndOpenModeFollowThePreset) {
    LauncherMode = GetParam().launcherMode;
    AddRoot();
    UsePreset({{GetParam().firstKind, u""}}, GetParam().urlHeader);

    TreeNode* added = AddMenuFromPreset(Node(u"Root"), u"", u"g", u"t");

    ASSERT_NE(added, nullptr);
    EXPECT_EQ(EntryOf(added).Style, GetParam().style);
    EXPECT_EQ(EntryOf(added).OpenMode, GetParam().openMode);
}

INSTANTIATE_TEST_SUITE_P(
    ByPreset, EntryStyleTest,
    ::testing::Values(StyleCase{"WebPreset", u"http://example.jp/?", u"Text", false, u"URL", 0},
                      StyleCase{"WebPresetInLauncherMode", u"http://example.jp/?", u"Text", true, u"URL", 256},
                      StyleCase{"OwnSchemePreset", u"kestrelbay://keyword/", u"Text", false, u"URL", 256},
                      StyleCase{"OwnSchemeInOtherCase", u"Kestrelbay://keyword/", u"Text", false, u"URL", 0},
                      StyleCase{"ProgramPreset", u"", u"FileExe", false, u"EXE", 0},
                      StyleCase{"ProgramPresetInLauncherMode", u"", u"FileExe", true, u"EXE", 0},
                      StyleCase{"ProgramKindNotFirst", u"", u"File", false, u"URL", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A default that names a browser or a program becomes the program's file, found through
// the browsers' install records and the browser map.
struct ProgramDefaultCase {
    // The preset's default value that names a browser or program.
    const char* name;
    friend void PrintTo(const ProgramDefaultCase& c, std::ostream* os) { *os << c.name; }
    const char16_t* defaultValue;
    // Prepares the system; returns the expected value, given a fresh folder to work in.
    std::function<std::u16string(const std::filesystem::path&)> arrange;
};

class ProgramDefaultTest : public MenuEditTest, public ::testing::WithParamInterface<ProgramDefaultCase> {
protected:
    void SetUp() override {
        MenuEditTest::SetUp();
        // PATH is saved, then pointed at the empty temporary folder, so a program lookup finds
        // only what a case puts there.
        if (const char* path = std::getenv("PATH")) savedPath_ = path;
        // No browser of the machine's own can answer for the cases.
        setenv("PATH", folder_.path().string().c_str(), 1);
    }
    void TearDown() override {
        // Restores PATH, deletes the machine registry file a case may have written, and restores
        // the title one case changes.
        if (savedPath_) setenv("PATH", savedPath_->c_str(), 1);
        std::filesystem::remove(registry::RegistryFile(registry::Root::LocalMachine));
        app::SetTitle(u"Kestrelbay");
        MenuEditTest::TearDown();
    }

    TempDir folder_;
    std::optional<std::string> savedPath_;
};

void SeedMachineRegistry(const std::string& lines) {
    // The lines get a REGEDIT4 header and are stored in the ANSI code page.
    WriteBytes(registry::RegistryFile(registry::Root::LocalMachine), ToAnsi(FromUtf8("REGEDIT4\r\n\r\n" + lines)));
}

std::filesystem::path MakeProgram(const std::filesystem::path& file) {
    // A shell script with all owner permissions, so the folder holds an executable file.
    WriteBytes(file, "#!/bin/sh\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

TEST_P(ProgramDefaultTest, BecomesTheProgramFile) {
    AddRoot();
    // The system is arranged before the preset and entry are made, so the lookup sees it.
    const std::u16string expected = GetParam().arrange(folder_.path());
    UsePreset({{u"FileExe", GetParam().defaultValue}}, u"");

    TreeNode* added = AddMenuFromPreset(Node(u"Root"), u"", u"ブラウザ", u"x");

    ASSERT_NE(added, nullptr);
    EXPECT_EQ(EntryOf(added).Parameter[0], expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByDefault, ProgramDefaultTest,
    ::testing::Values(
        ProgramDefaultCase{"MakersBrowserInstalled", u"Glintvoyage",
                           [](const std::filesystem::path& dir) {
                               // The browser's Path value in the machine registry gives its
                               // folder, and the program name is joined to it.
                               SeedMachineRegistry("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnhollow\\Glintvoyage]\r\n\"Path\"=\"" +
                                                   dir.string() + "\"\r\n");
                               return folders::FromPath(dir / "Glintvoyage.exe");
                           }},
        ProgramDefaultCase{"MakersBrowserMissing", u"Glintvoyage",
                           [](const std::filesystem::path&) { return std::u16string(u"/Glintvoyage.exe"); }},
        ProgramDefaultCase{"FirefoxInstalled", u"Firefox",
                           [](const std::filesystem::path& dir) {
                               // Firefox is looked up as "firefox" on PATH, the temporary folder.
                               return folders::FromPath(MakeProgram(dir / "firefox"));
                           }},
        ProgramDefaultCase{"FirefoxMissing", u"Firefox",
                           [](const std::filesystem::path&) { return std::u16string(u"/firefox.exe"); }},
        ProgramDefaultCase{"OwnProgram", u"Kestrelbay",
                           [](const std::filesystem::path&) {
                               // The own program is found in the program folder.
                               return folders::FromPath(app::ProgramFolder() / "Kesbay.exe");
                           }},
        ProgramDefaultCase{"OwnProgramDeveloperEdition", u"Kestrelbay",
                           [](const std::filesystem::path&) {
                               // With this title the file name is the title without its blank.
                               app::SetTitle(u"Kestrelbay Vestrum");
                               return folders::FromPath(app::ProgramFolder() / "KestrelbayVestrum.exe");
                           }},
        ProgramDefaultCase{"NameInOtherCaseStaysText", u"firefox",
                           [](const std::filesystem::path& dir) {
                               // The lookup matches the name exactly, so a lowercase name stays
                               // plain text even though a program of that name exists.
                               MakeProgram(dir / "firefox");
                               return std::u16string(u"firefox");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuEditTest, SampleEntryIsAddedToTheGroupWhichIsExpanded) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"ウェブ横断検索");

    // AddSampleMenu loads the sample's preset before adding.
    ASSERT_TRUE(AddSampleMenu(group, u"任意サイト", u"UTF-8"));

    ASSERT_EQ(group->Children().size(), 1u);
    // The group is expanded so its new member can be seen.
    EXPECT_TRUE(group->Expanded());
    const MenuEntry& member = EntryOf(group->FirstChild());
    EXPECT_EQ(member.Group, u"任意サイト");
    EXPECT_EQ(member.Title, u"UTF-8");
    EXPECT_EQ(member.Text, CurrentPreset.StandardMenuText);  // the sample's preset was loaded
    EXPECT_FALSE(member.Text.empty());
}

// ---- Copying ---------------------------------------------------------------------------

TEST_F(MenuEditTest, CopyIsAWholeCopyPlacedRightAfterTheOriginal) {
    AddRoot();
    TreeNode* original = AddNode(u"Context_0000", u"Google 検索");
    AddNode(u"Context_0001", u"B");
    TreeNode* group = AddNode(u"Batch_0002", u"G");
    TreeNode* member = AddNode(u"Context_0003", u"M", group);
    AddNode(u"Context_0004", u"N", group);
    MenuEntry& data = Menus[0];
    data.Group = u"Google";
    data.Title = u"検索";
    data.Version = 0.03f;
    data.Parameter[4] = u"値";
    data.FlagUse[4] = true;
    data.InsertPosition = 4;
    data.Context = 49;
    data.OpenMode = OpenMode::Firefox;

    TreeNode* copy = CopyMenu(original);

    ASSERT_NE(copy, nullptr);
    // Keys 0 to 4 are taken, so the copy gets 5.
    EXPECT_EQ(copy->Key(), u"Context_0005");
    EXPECT_EQ(copy->Text(), u"Google 検索のコピー");
    EXPECT_EQ(copy->Image(), 4);
    // The copy goes just after the original among its siblings, not at the end.
    EXPECT_EQ(Texts(Node(u"Root")->Children()), (std::vector<std::u16string>{u"Google 検索", u"Google 検索のコピー", u"B", u"G"}));
    // The expected entry is the original with only Text and Key changed; every other field must
    // match.
    MenuEntry expected = Menus[0];
    expected.Text = u"Google 検索のコピー";
    expected.Key = u"Context_0005";
    const MenuEntry& copied = Menus.back();
    EXPECT_EQ(copied.Text, expected.Text);
    EXPECT_EQ(copied.Key, expected.Key);
    EXPECT_EQ(copied.Group, expected.Group);
    EXPECT_EQ(copied.Title, expected.Title);
    EXPECT_FLOAT_EQ(copied.Version, expected.Version);
    EXPECT_EQ(copied.Parameter, expected.Parameter);
    EXPECT_EQ(copied.FlagUse, expected.FlagUse);
    EXPECT_EQ(copied.InsertPosition, expected.InsertPosition);
    EXPECT_EQ(copied.Context, expected.Context);
    EXPECT_EQ(copied.OpenMode, expected.OpenMode);
    EXPECT_EQ(copied.Style, expected.Style);

    TreeNode* memberCopy = CopyMenu(member);
    ASSERT_NE(memberCopy, nullptr);
    // A member's copy stays inside the same group, right after the member.
    EXPECT_EQ(Texts(group->Children()), (std::vector<std::u16string>{u"M", u"Mのコピー", u"N"}));
}

TEST_F(MenuEditTest, OnlyEntriesAreCopied) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"G");
    TreeNode* other = AddNode(u"Other_0000", u"X");
    // Root, batch group and another program's entry are all refused. Menus keeps only G's entry.
    for (TreeNode* node : {Node(u"Root"), group, other}) EXPECT_EQ(CopyMenu(node), nullptr);
    EXPECT_EQ(Menus.size(), 1u);
    EXPECT_EQ(Tree().Count(), 3);
}

// ---- Batch groups ----------------------------------------------------------------------

TEST_F(MenuEditTest, BatchGroupIsAnEmptyGroupThatBecomesSelected) {
    AddRoot();
    AddNode(u"Context_0000", u"A");
    AddNode(u"Other_0000", u"X");

    // With Root selected the group is appended last; with another program's entry selected it goes
    // just before it.
    TreeNode* last = AddBatchGroup(Node(u"Root"), u"バッチグループ");
    TreeNode* beforeOther = AddBatchGroup(Node(u"Other_0000"), u"前");

    ASSERT_NE(last, nullptr);
    ASSERT_NE(beforeOther, nullptr);
    EXPECT_EQ(Texts(Node(u"Root")->Children()), (std::vector<std::u16string>{u"A", u"前", u"X", u"バッチグループ"}));
    // The group made last becomes the selected node.
    EXPECT_EQ(Tree().SelectedItem(), beforeOther);
    // 0 is taken by Context_0000, so the first group is Batch_0001 and the second is Batch_0002.
    EXPECT_EQ(last->Key(), u"Batch_0001");
    EXPECT_EQ(last->Image(), 6);
    const MenuEntry& group = EntryOf(last);
    EXPECT_EQ(group.Text, u"バッチグループ");
    EXPECT_EQ(group.Group, u"SYSTEM");
    EXPECT_EQ(group.Title, u"BatchGroup");
    EXPECT_EQ(group.Version, 0.0f);
    EXPECT_EQ(group.InsertPosition, -1);
    EXPECT_EQ(group.Context, 16);
    EXPECT_EQ(group.OpenMode, 0);
    EXPECT_EQ(group.Style, u"BAT");
    for (int k = 0; k < kParameterSlots; ++k) {
        EXPECT_EQ(group.Parameter[k], u"");
        EXPECT_FALSE(group.FlagUse[k]);
    }
}

TEST_F(MenuEditTest, NoBatchGroupInsideABatchGroup) {
    AddRoot();
    TreeNode* group = AddNode(u"Batch_0000", u"G");
    TreeNode* member = AddNode(u"Context_0001", u"M", group);

    // A member is selected, so the group would be nested: nothing is added, and Menus keeps G and
    // M.
    EXPECT_EQ(AddBatchGroup(member, u"内側"), nullptr);
    EXPECT_EQ(Menus.size(), 2u);
    EXPECT_EQ(Tree().Count(), 3);
}

// ---- Removing --------------------------------------------------------------------------

// Root: A; G (made after its members M1, M2, which stand before it in Menus); B; C.
class MenuRemoveTest : public MenuEditTest {
protected:
    void SetUp() override {
        MenuEditTest::SetUp();
        AddRoot();
        AddNode(u"Context_0000", u"A");
        TreeNode* m1 = AddNode(u"Context_0001", u"M1");
        TreeNode* m2 = AddNode(u"Context_0002", u"M2");
        group_ = AddNode(u"Batch_0003", u"G");
        // M1 and M2 are moved into G after it was made. Menus reads A, M1, M2, G, B, C while the
        // tree shows A, G(M1, M2), B, C.
        Tree().Move(m1, group_, TreeRelation::Child);
        Tree().Move(m2, group_, TreeRelation::Child);
        AddNode(u"Context_0004", u"B");
        AddNode(u"Context_0005", u"C");
        // Tagging each entry's data by its text lets ExpectOnlyLeft catch data left at a shifted
        // position.
        for (MenuEntry& entry : Menus) entry.Parameter[0] = u"data of " + entry.Text;
    }

    void ExpectOnlyLeft(const std::vector<std::u16string>& texts) {
        ASSERT_EQ(Menus.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(Menus[i].Text, texts[i]);
            EXPECT_EQ(Menus[i].Parameter[0], u"data of " + texts[i]);
            ASSERT_NE(Node(Menus[i].Key), nullptr);
            EXPECT_EQ(Node(Menus[i].Key)->Text(), texts[i]);
        }
    }

    TreeNode* group_ = nullptr;
};

TEST_F(MenuRemoveTest, GroupGoesWithItsMembersAndEveryOtherEntryKeepsItsData) {
    // An index of -1 means the node decides what goes. The group takes M1 and M2 with it, leaving
    // root plus three nodes.
    RemoveMenu(group_, -1);

    ExpectOnlyLeft({u"A", u"B", u"C"});
    EXPECT_EQ(Texts(Node(u"Root")->Children()), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    EXPECT_EQ(Tree().Count(), 4);
}

TEST_F(MenuRemoveTest, ByIndexTheEntryGoesWithItsNode) {
    // In Menus, index 3 is G (A 0, M1 1, M2 2), so its members go too. In the remaining A, B, C,
    // index 1 is B.
    RemoveMenu(nullptr, 3);  // the group
    ExpectOnlyLeft({u"A", u"B", u"C"});

    RemoveMenu(nullptr, 1);  // B
    ExpectOnlyLeft({u"A", u"C"});
    EXPECT_EQ(Node(u"Context_0004"), nullptr);

    // An index past the end removes nothing.
    RemoveMenu(nullptr, 7);  // no such entry
    ExpectOnlyLeft({u"A", u"C"});
}

TEST_F(MenuRemoveTest, AMemberLeavesItsGroup) {
    RemoveMenu(Node(u"Context_0001"), -1);

    ExpectOnlyLeft({u"A", u"M2", u"G", u"B", u"C"});
    EXPECT_EQ(Texts(group_->Children()), (std::vector<std::u16string>{u"M2"}));
}

TEST_F(MenuRemoveTest, AnotherProgramsEntryLeavesTheTreeOnly) {
    AddNode(u"Other_0000", u"X");

    // Another program's node has no entry, so only the tree changes.
    RemoveMenu(Node(u"Other_0000"), -1);

    EXPECT_EQ(Node(u"Other_0000"), nullptr);
    ExpectOnlyLeft({u"A", u"M1", u"M2", u"G", u"B", u"C"});
}

TEST_F(MenuRemoveTest, RemoveAllKeepsRootAndOtherProgramsEntries) {
    AddNode(u"Other_0000", u"X");

    RemoveAllMenus();

    EXPECT_TRUE(Menus.empty());
    // Only Root and the other program's node are left.
    ASSERT_EQ(Tree().Count(), 2);
    EXPECT_EQ(Tree().Nodes()[0]->Key(), u"Root");
    EXPECT_EQ(Tree().Nodes()[1]->Key(), u"Other_0000");
}

// ---- Reset -----------------------------------------------------------------------------

TEST_F(MenuEditTest, ResetLeavesOnlyRootNamedForTheMode) {
    for (bool launcher : {false, true}) {
        SCOPED_TRACE(launcher ? "launcher mode" : "browser mode");
        LauncherMode = launcher;
        // The first reset gives a known start; the second is the one under test.
        ResetMenuTree();
        AddNode(u"Context_0000", u"A");
        AddNode(u"Other_0000", u"X");

        ResetMenuTree();

        EXPECT_TRUE(Menus.empty());
        ASSERT_EQ(Tree().Count(), 1);
        const TreeNode* root = Tree().Nodes()[0];
        EXPECT_EQ(root->Key(), u"Root");
        EXPECT_EQ(root->Text(), launcher ? u"ランチャメニュー" : u"IEメニュー");
        EXPECT_EQ(root->Image(), 1);
        EXPECT_EQ(root->ExpandedImage(), 1);
    }
}

// ---- Number prefixes -------------------------------------------------------------------

std::vector<std::u16string> TopLevelTexts() { return Texts(TreeMenu().Find(u"Root")->Children()); }

TEST_F(MenuEditTest, NumbersFollowTheVisualOrderAndNumberingTwiceChangesNothing) {
    AddRoot();
    // Texts E00 to E10 under keys Context_0000 to Context_0010.
    for (int i = 0; i < 11; ++i) AddNode(Key(u"Context_", i), u"E" + PadLeftFixed(i, u"0", 2));
    AddNode(u"Other_0000", u"X");
    TreeNode* group = AddNode(u"Batch_0011", u"3_G");
    AddNode(u"Context_0012", u"member", group);
    // The group is made last but shown first, so numbers follow the tree's order, not the order of
    // Menus.
    Tree().Move(group, Node(u"Context_0000"), TreeRelation::Previous);  // last added, shown first

    NumberMenus();
    const std::vector<std::u16string> once = TopLevelTexts();
    NumberMenus();

    // Twelve numbered items (0 to 11) give two-digit prefixes. G's old "3_" is replaced. X belongs
    // to another program and gets no number.
    const std::vector<std::u16string> expected = {u"00_G",    u"01_E00", u"02_E01", u"03_E02", u"04_E03",
                                                  u"05_E04",  u"06_E05", u"07_E06", u"08_E07", u"09_E08",
                                                  u"10_E09",  u"11_E10", u"X"};
    EXPECT_EQ(once, expected);
    EXPECT_EQ(TopLevelTexts(), expected);
    // Each entry's text is updated along with its node.
    for (const MenuEntry& entry : Menus) EXPECT_EQ(entry.Text, Node(entry.Key)->Text());
    // Group members are not numbered.
    EXPECT_EQ(Node(u"Context_0012")->Text(), u"member");
}

struct NumberCase {
    const char* name;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
    std::vector<std::u16string> before;
    std::vector<std::u16string> numbered;
    std::vector<std::u16string> cleared;
};

class NumberPrefixTest : public MenuEditTest, public ::testing::WithParamInterface<NumberCase> {
protected:
    void SetUp() override {
        MenuEditTest::SetUp();
        AddRoot();
        // Each text becomes a top-level entry with key Context_i.
        for (std::size_t i = 0; i < GetParam().before.size(); ++i)
            AddNode(Key(u"Context_", static_cast<int>(i)), GetParam().before[i]);
    }
};

TEST_P(NumberPrefixTest, Numbering) {
    NumberMenus();
    EXPECT_EQ(TopLevelTexts(), GetParam().numbered);
    for (const MenuEntry& entry : Menus) EXPECT_EQ(entry.Text, Node(entry.Key)->Text());
}

TEST_P(NumberPrefixTest, Clearing) {
    ClearMenuNumbers();
    EXPECT_EQ(TopLevelTexts(), GetParam().cleared);
    for (const MenuEntry& entry : Menus) EXPECT_EQ(entry.Text, Node(entry.Key)->Text());
}

// A prefix is leading digits followed by '_', and only the first one goes. A text with a backslash
// stays as it is yet still takes a number, so x becomes "2_x". "2_" stays on clearing because
// nothing would be left.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberPrefixTest,
    ::testing::Values(
        NumberCase{"SingleEntry", {u"Google"}, {u"0_Google"}, {u"Google"}},
        NumberCase{"OldPrefixReplaced", {u"3_Google", u"x"}, {u"0_Google", u"1_x"}, {u"Google", u"x"}},
        NumberCase{"LongNumberIsAPrefixToo", {u"2010_Google", u"x"}, {u"0_Google", u"1_x"}, {u"Google", u"x"}},
        NumberCase{"OnlyTheFirstPrefixGoes", {u"07_A_B", u"A_B"}, {u"0_A_B", u"1_A_B"}, {u"A_B", u"A_B"}},
        NumberCase{"LettersAreNoPrefix", {u"v2_x", u"_x"}, {u"0_v2_x", u"1__x"}, {u"v2_x", u"_x"}},
        // Texts that could not name a context-menu key are never made: the old text stays.
        NumberCase{"PrefixAloneStays", {u"2_", u"x"}, {u"0_", u"1_x"}, {u"2_", u"x"}},
        NumberCase{"BackslashTextStays", {u"a\\b", u"12_c\\d", u"x"}, {u"a\\b", u"12_c\\d", u"2_x"},
                   {u"a\\b", u"12_c\\d", u"x"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::test
