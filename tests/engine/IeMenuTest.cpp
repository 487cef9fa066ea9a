#include "engine/IeMenu.h"

#include <gtest/gtest.h>

#include "platform/App.h"
#include "tests/engine/MenuFixture.h"

namespace kb {
namespace {

using test::MenuModelTest;
using test::Prompts;

struct FreeNumberCase {
    const char* name;
    std::vector<std::u16string> keys;  // added under Root in this order
    std::u16string expected;
};
void PrintTo(const FreeNumberCase& c, std::ostream* os) { *os << c.name; }

class FreeNodeNumber : public MenuModelTest, public ::testing::WithParamInterface<FreeNumberCase> {};

TEST_P(FreeNodeNumber, IsTheLowestNumberNoEntryOrGroupHolds) {
    AddRoot();
    for (const auto& key : GetParam().keys) AddNode(key, u"x");
    EXPECT_EQ(GetFreeNodeNumber(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    IeMenu, FreeNodeNumber,
    ::testing::Values(
        FreeNumberCase{"EmptyTree", {}, u"0000"},
        FreeNumberCase{"TheGapBetweenTakenNumbers", {u"Context_0003", u"Context_0000", u"Batch_0001"}, u"0002"},
        FreeNumberCase{"OtherProgramsEntriesTakeNoNumber",
                       {u"Other_0000", u"Other_0001", u"Other_0002", u"Other_0003", u"Other_0004"},
                       u"0000"},
        FreeNumberCase{"EntriesAndGroupsShareOnePool", {u"Batch_0000", u"Context_0001"}, u"0002"},
        FreeNumberCase{"HandEditedNumbersOutsideThePoolAreIgnored",
                       {u"Context_abc", u"Context_1000", u"Context_-1", u"Context_"},
                       u"0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuModelTest, AFreedNumberIsGivenOutAgainAndAFullPoolGivesNone) {
    TreeNode* root = AddRoot();
    for (auto key : {u"Context_0000", u"Context_0001", u"Context_0003"}) AddNode(key, u"x");
    EXPECT_EQ(GetFreeNodeNumber(), u"0002");
    Tree().Remove(Node(u"Context_0000"));
    EXPECT_EQ(GetFreeNodeNumber(), u"0000");

    TreeNode* group = AddNode(u"Batch_0000", u"g");
    AddNode(u"Context_0002", u"m", group);  // members draw from the same pool
    for (int n = 4; n < kTotalMenuLimit; ++n) Tree().Add(root, TreeRelation::Child, Key(u"Context_", n), u"x");
    EXPECT_EQ(GetFreeNodeNumber(), u"");
}

TEST_F(MenuModelTest, CountsEntryGroupAndOtherNodesButNeverRoot) {
    AddRoot();
    AddNode(u"Context_0000", u"a");
    TreeNode* group = AddNode(u"Batch_0001", u"g");
    AddNode(u"Context_0002", u"m1", group);
    AddNode(u"Context_0003", u"m2", group);
    AddNode(u"Other_0000", u"other");
    EXPECT_EQ(CountMenuNodes(true), 3);
    EXPECT_EQ(CountMenuNodes(false), 5);
}

struct LimitCase {
    const char* name;
    bool launcher;
    int others;    // other programs' entries at the top level
    int topLevel;  // own entries at the top level
    int members;   // entries inside one batch group (the group counts as one more top-level node)
    const char16_t* limit;  // "" when a further entry may be added
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class MenuLimit : public MenuModelTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MenuLimit, RefusesAtTheLimitWithItsMessage) {
    const auto& c = GetParam();
    LauncherMode = c.launcher;
    AddRoot();
    int number = 0;
    for (int i = 0; i < c.others; ++i) AddNode(Key(u"Other_", i), u"other");
    for (int i = 0; i < c.topLevel; ++i) AddNode(Key(u"Context_", number++), u"entry");
    if (c.members > 0) {
        TreeNode* group = AddNode(Key(u"Batch_", number++), u"group");
        for (int i = 0; i < c.members; ++i) AddNode(Key(u"Context_", number++), u"member", group);
    }
    std::u16string limit = c.limit;

    EXPECT_EQ(CheckMenuLimit(false), !limit.empty());
    EXPECT_TRUE(Prompts().Shown().empty());
    EXPECT_EQ(CheckMenuLimit(true), !limit.empty());
    if (limit.empty()) {
        EXPECT_TRUE(Prompts().Shown().empty());
        return;
    }
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const auto& box = Prompts().Shown()[0];
    EXPECT_EQ(box.text, u"メニュー登録最大数に達しています。これ以上登録できません。\r\n"
                        u"メニューは全てを合計して" + limit + u"個までしか登録できません。");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    EXPECT_EQ(box.buttons, MsgButtons::OK);
    EXPECT_EQ(box.title, app::Title());
}

INSTANTIATE_TEST_SUITE_P(
    IeMenu, MenuLimit,
    ::testing::Values(
        LimitCase{"BrowserTopLevelFullWithOtherProgramsEntries", false, 5, 27, 0, u"32"},
        LimitCase{"BrowserOneTopLevelPlaceLeft", false, 5, 26, 0, u""},
        // A member is refused too: the check counts the top level before it knows the place.
        LimitCase{"BrowserFullTopLevelRefusesMembersToo", false, 0, 31, 3, u"32"},
        LimitCase{"BrowserAllLevelsFull", false, 0, 10, 989, u"1000"},
        LimitCase{"LauncherHasNoTopLevelLimit", true, 0, 40, 0, u""},
        LimitCase{"LauncherThe1000thNodeIsTheLast", true, 0, 500, 499, u"1000"},
        LimitCase{"LauncherOneNodeLeft", true, 0, 500, 498, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuModelTest, DuplicateTopLevelTextsIncludeOtherProgramsEntries) {
    AddRoot();
    EXPECT_EQ(FindDuplicateMenu(), nullptr);  // no entries at all
    AddNode(u"Other_0000", u"Search");
    AddNode(u"Context_0001", u"Other text");
    TreeNode* group = AddNode(u"Batch_0002", u"Group");
    AddNode(u"Context_0003", u"Group", group);  // a member shares no subkey name
    EXPECT_EQ(FindDuplicateMenu(), nullptr);

    // Collection order decides which of the two is named, not the visual order.
    TreeNode* own = Tree().Add(Node(u"Other_0000"), TreeRelation::Previous, u"Context_0004", u"Search");
    Menus.push_back(MenuEntry{});
    EXPECT_EQ(FindDuplicateMenu(), Node(u"Other_0000"));
    Tree().Remove(Node(u"Other_0000"));
    EXPECT_EQ(FindDuplicateMenu(), nullptr);

    // One context-menu key holds both names, so a difference in letter case is no help.
    AddNode(u"Context_0005", u"SEARCH");
    EXPECT_EQ(FindDuplicateMenu(), own);
}

// The one-pass form answers as the entry-by-entry look-up does, also where a damaged file
// names one member in two groups or gives two entries one key.
TEST_F(MenuModelTest, AllGroupsAtOnceAgreeWithOneAtATime) {
    AddRoot();
    TreeNode* first = AddNode(u"Batch_0000", u"g1");
    AddNode(u"Context_0001", u"m1", first);
    TreeNode* second = AddNode(u"Batch_0002", u"g2");
    AddNode(u"Context_0003", u"m2", second);
    AddNode(u"Context_0004", u"loose");
    Menus.push_back(Menus[1]);  // a second entry with key Context_0001
    auto slot = [](MenuEntry& group, int k, const char16_t* digits) {
        group.Parameter[k] = digits;
        group.FlagUse[k] = true;
    };
    slot(Menus[0], 0, u"0001");
    slot(Menus[2], 0, u"0001");  // also claimed by the second group
    slot(Menus[2], 1, u"0003");
    slot(Menus[2], 2, u"0999");  // names no entry
    const std::vector<int16_t> owners = FindBatchGroups();
    ASSERT_EQ(owners.size(), Menus.size());
    for (size_t i = 0; i < Menus.size(); ++i) EXPECT_EQ(owners[i], FindBatchGroup(static_cast<int16_t>(i))) << i;
    EXPECT_EQ(owners[1], 0);
    EXPECT_EQ(owners[5], -1);
}

TEST_F(MenuModelTest, FindsEntriesByKeyAndGroupsByMember) {
    AddRoot();
    AddNode(u"Context_0000", u"a");
    TreeNode* group = AddNode(u"Batch_0001", u"g");
    AddNode(u"Context_0002", u"m", group);
    AddNode(u"Other_0000", u"other");
    Menus[1].Parameter[3] = u"0002";
    Menus[1].FlagUse[3] = true;
    Menus[1].Parameter[4] = u"0000";  // listed but not in use

    EXPECT_EQ(FindMenuIndex(u"Context_0002"), 2);
    EXPECT_EQ(FindMenuIndex(u"context_0002"), -1);
    EXPECT_EQ(FindMenuIndex(u"Other_0000"), -1);
    EXPECT_EQ(FindMenuIndex(u"Root"), -1);
    EXPECT_EQ(FindBatchGroup(2), 1);
    EXPECT_EQ(FindBatchGroup(0), -1);
    EXPECT_TRUE(HasMenus(Menus));
    ResetMenuModel();
    EXPECT_FALSE(HasMenus(Menus));
    EXPECT_EQ(FindMenuIndex(u"Context_0000"), -1);
}

}  // namespace
}  // namespace kb
