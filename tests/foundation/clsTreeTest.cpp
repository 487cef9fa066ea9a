/*
 * Tests clsTree, a helper bound with SetObject to a TreeModel. The tests cover adding nodes by
 * key, rule-driven drag and drop, walking, levels, routes, unique keys, and saving to lines or a
 * text file. A drag rule pairs a source key pattern with a target pattern, a drop mode, level
 * limits and an icon. A drag runs as MouseDown with button 1, usually MouseMove, then DragOver on
 * targets and DragDrop. Shapes are compared as strings from ShapeOf and key orders from KeysOf.
 * The saved form is a count line followed by three lines per node: text, key and tab-separated
 * fields.
 */
#include "foundation/clsTree.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "tests/support/TreeShape.h"
#include "platform/Folders.h"

namespace kb {
namespace {

using test::KeysOf;
using test::ShapeOf;

// Every rule below uses this icon, so the tests can tell a rule's icon from a node's own image.
constexpr int kDragCursor = 9;

// The menu tree with its five drag rules: two top-level entries, two batch groups with
// members and another program's entry.
class MenuTreeDrag : public ::testing::Test {
protected:
    void SetUp() override {
        util.SetObject(&tree);
        util.InitDragDrop();
        // Arguments are source pattern, target pattern, mode, lowest and highest level difference,
        // and icon. Mode 4 makes the source the target's last child and mode 3 moves it before the
        // target. Limits of ±9999 let entries reach any level.
        util.SetDragDrop(u"Context_*", u"Batch_*", 4, -9999, 9999, kDragCursor);
        util.SetDragDrop(u"Context_*", u"Context_*", 3, -9999, 9999, kDragCursor);
        util.SetDragDrop(u"Context_*", u"Other_*", 3, -9999, 9999, kDragCursor);
        // Groups get limits of 0 to 0, so they can only land beside a target on their own level.
        util.SetDragDrop(u"Batch_*", u"Context_*", 3, 0, 0, kDragCursor);
        util.SetDragDrop(u"Batch_*", u"Other_*", 3, 0, 0, kDragCursor);
        // Relation 0 with an empty parent key adds a top-level node, and 4 adds a child of the
        // named parent. The last argument is the image.
        util.Add(u"", 0, u"Root", u"menu", 1);
        util.Add(u"Root", 4, u"Context_0000", u"e0", 4);
        util.Add(u"Root", 4, u"Batch_0001", u"g1", 6);
        util.Add(u"Batch_0001", 4, u"Context_0002", u"m2", 4);
        util.Add(u"Batch_0001", 4, u"Context_0003", u"m3", 4);
        util.Add(u"Root", 4, u"Context_0004", u"e4", 4);
        util.Add(u"Root", 4, u"Batch_0005", u"g5", 6);
        util.Add(u"Batch_0005", 4, u"Context_0006", u"m6", 4);
        util.Add(u"Root", 4, u"Other_0000", u"other", 7);
    }
    TreeNode* N(std::u16string_view key) { return tree.Find(key); }
    // Press on `from`, move, hover over `over`, and drop.
    void Drag(std::u16string_view from, std::u16string_view over) {
        // Button 1 is the left button. The highlight is read before the drop because DragDrop
        // clears it.
        util.MouseDown(1, N(from));
        util.MouseMove(1, 0);
        util.DragOver(N(over));
        highlighted = tree.DropHighlight();
        util.DragDrop();
    }

    TreeModel tree;
    clsTree util;
    TreeNode* highlighted = nullptr;
};

const std::string kStart =
    "Root[Context_0000,Batch_0001[Context_0002,Context_0003],Context_0004,Batch_0005[Context_0006],Other_0000]";

struct DragCase {
    const char* name;
    std::u16string from;
    std::u16string over;
    bool accepted;
    std::string shape;  // after the drop
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class MenuTreeDragRule : public MenuTreeDrag, public ::testing::WithParamInterface<DragCase> {};

TEST_P(MenuTreeDragRule, AcceptsOnlyAllowedTargetsAndMovesAsTheRuleSays) {
    const auto& c = GetParam();
    Drag(c.from, c.over);
    EXPECT_EQ(highlighted != nullptr, c.accepted);
    // The expected shape applies only when accepted; a refused drag must leave the starting shape.
    EXPECT_EQ(ShapeOf(tree.TopLevel()), c.accepted ? c.shape : kStart);
    // Accepted or not, every drag ends with no highlight and no dragged node.
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    EXPECT_EQ(util.DraggedNode(), nullptr);
}

// A rule is chosen by the source's pattern. Groups refuse any target off their own level, Root and
// Other_ keys match no source pattern so they never start a drag, no rule targets Root, and a node
// never takes itself.
INSTANTIATE_TEST_SUITE_P(
    clsTree, MenuTreeDragRule,
    ::testing::Values(
        DragCase{"EntryOntoGroupBecomesItsLastMember", u"Context_0000", u"Batch_0001", true,
                 "Root[Batch_0001[Context_0002,Context_0003,Context_0000],Context_0004,Batch_0005[Context_0006],"
                 "Other_0000]"},
        DragCase{"EntryOntoEntryMovesBeforeIt", u"Context_0004", u"Context_0000", true,
                 "Root[Context_0004,Context_0000,Batch_0001[Context_0002,Context_0003],Batch_0005[Context_0006],"
                 "Other_0000]"},
        DragCase{"EntryOntoOtherProgramsEntryMovesBeforeIt", u"Context_0000", u"Other_0000", true,
                 "Root[Batch_0001[Context_0002,Context_0003],Context_0004,Batch_0005[Context_0006],Context_0000,"
                 "Other_0000]"},
        DragCase{"EntryOntoMemberJoinsTheGroup", u"Context_0004", u"Context_0003", true,
                 "Root[Context_0000,Batch_0001[Context_0002,Context_0004,Context_0003],Batch_0005[Context_0006],"
                 "Other_0000]"},
        DragCase{"MemberOntoTopLevelEntryLeavesItsGroup", u"Context_0003", u"Context_0000", true,
                 "Root[Context_0003,Context_0000,Batch_0001[Context_0002],Context_0004,Batch_0005[Context_0006],"
                 "Other_0000]"},
        DragCase{"MemberOntoOtherGroup", u"Context_0002", u"Batch_0005", true,
                 "Root[Context_0000,Batch_0001[Context_0003],Context_0004,Batch_0005[Context_0006,Context_0002],"
                 "Other_0000]"},
        DragCase{"GroupOntoTopLevelEntryMovesWithItsMembers", u"Batch_0005", u"Context_0000", true,
                 "Root[Batch_0005[Context_0006],Context_0000,Batch_0001[Context_0002,Context_0003],Context_0004,"
                 "Other_0000]"},
        DragCase{"GroupOntoOtherProgramsEntry", u"Batch_0001", u"Other_0000", true,
                 "Root[Context_0000,Context_0004,Batch_0005[Context_0006],Batch_0001[Context_0002,Context_0003],"
                 "Other_0000]"},
        DragCase{"GroupOntoMemberOfAnotherGroupRefused", u"Batch_0001", u"Context_0006", false, ""},
        DragCase{"GroupOntoGroupRefused", u"Batch_0001", u"Batch_0005", false, ""},
        DragCase{"GroupOntoItsOwnMemberRefused", u"Batch_0001", u"Context_0002", false, ""},
        DragCase{"EntryOntoItselfRefused", u"Context_0004", u"Context_0004", false, ""},
        DragCase{"EntryOntoRootRefused", u"Context_0004", u"Root", false, ""},
        DragCase{"RootCannotBeDragged", u"Root", u"Context_0000", false, ""},
        DragCase{"OtherProgramsEntryCannotBeDragged", u"Other_0000", u"Context_0000", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTreeDrag, ADropBesideANodeRenumbersTheMovedNodeAndADropIntoAGroupDoesNot) {
    // The order of the node collection decides the order of a group's stored members.
    Drag(u"Context_0004", u"Batch_0001");
    // Context_0004 was sixth in the collection (Root, Context_0000, Batch_0001, Context_0002,
    // Context_0003, Context_0004), and a drop into a group keeps that place.
    EXPECT_EQ(util.GetNodeNumber(u"Context_0004"), 6);
    Drag(u"Context_0000", u"Context_0003");
    // A drop before Context_0003 moves Context_0000 to the end of the collection. Numbers start at
    // 1, so its number equals Count.
    EXPECT_EQ(util.GetNodeNumber(u"Context_0000"), tree.Count());
    // Context_0000 sits before Context_0003 among the children, while Context_0004 stays last from
    // the first drop.
    EXPECT_EQ(KeysOf(N(u"Batch_0001")->Children()), "Context_0002 Context_0000 Context_0003 Context_0004");
    EXPECT_EQ(KeysOf(tree.Nodes()),
              "Root Batch_0001 Context_0002 Context_0003 Context_0004 Batch_0005 Context_0006 Other_0000 "
              "Context_0000");
}

TEST_F(MenuTreeDrag, DraggingSelectsTheNodeAndShowsTheRulesIcon) {
    util.MouseDown(1, N(u"Context_0004"));
    util.MouseMove(1, 0);
    // The press selects the node. The move with button 1 starts the drag and shows the rule's
    // icon.
    EXPECT_EQ(tree.SelectedItem(), N(u"Context_0004"));
    EXPECT_TRUE(util.DragActive());
    EXPECT_EQ(util.DragIcon(), kDragCursor);

    util.DragOver(N(u"Context_0000"));
    util.DragDrop();
    EXPECT_FALSE(util.DragActive());
    EXPECT_EQ(tree.SelectedItem(), N(u"Context_0004"));  // the node now directly before the target
}

TEST_F(MenuTreeDrag, OnlyTheLeftButtonStartsADrag) {
    // A button-2 press records no dragged node, and a button-2 move does not start a drag.
    util.MouseDown(2, N(u"Context_0004"));
    EXPECT_EQ(util.DraggedNode(), nullptr);
    util.MouseDown(1, N(u"Context_0004"));
    util.MouseMove(2, 0);
    EXPECT_FALSE(util.DragActive());
    util.MouseDown(2, N(u"Context_0000"));  // another button leaves the drag as it was
    EXPECT_EQ(util.DraggedNode(), N(u"Context_0004"));
}

TEST_F(MenuTreeDrag, ADropOverEmptySpaceGoesToTheLastHighlightedNode) {
    util.MouseDown(1, N(u"Context_0004"));
    util.MouseMove(1, 0);
    util.DragOver(N(u"Context_0000"));
    // A hover over no node keeps the last highlight, so the drop still lands before Context_0000.
    util.DragOver(nullptr);
    EXPECT_EQ(tree.DropHighlight(), N(u"Context_0000"));
    util.DragDrop();
    EXPECT_EQ(N(u"Context_0004")->NextSibling(), N(u"Context_0000"));
}

TEST_F(MenuTreeDrag, ARefusedTargetClearsTheHighlightAndNothingMoves) {
    util.MouseDown(1, N(u"Batch_0001"));
    util.MouseMove(1, 0);
    // Batch_0001 onto top-level Context_0000 passes the fourth rule at level difference 0.
    // Context_0006 is one level deeper, outside that rule's 0 to 0 limits, so the highlight is
    // removed.
    util.DragOver(N(u"Context_0000"));
    EXPECT_EQ(tree.DropHighlight(), N(u"Context_0000"));
    util.DragOver(N(u"Context_0006"));
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    util.DragDrop();
    EXPECT_EQ(ShapeOf(tree.TopLevel()), kStart);
}

TEST_F(MenuTreeDrag, RemovedNodesEndTheDragSafely) {
    util.MouseDown(1, N(u"Context_0004"));
    util.MouseMove(1, 0);
    util.DragOver(N(u"Context_0000"));
    tree.Remove(N(u"Context_0000"));
    util.DragDrop();  // the highlighted node is gone: nothing moves
    EXPECT_EQ(N(u"Context_0004")->Parent(), N(u"Root"));

    util.MouseDown(1, N(u"Context_0004"));
    // Here the dragged node itself is removed after the press, and the later move, hover and drop
    // still leave no highlight.
    tree.Remove(N(u"Context_0004"));
    util.MouseMove(1, 0);
    util.DragOver(N(u"Batch_0001"));
    util.DragDrop();
    EXPECT_EQ(tree.DropHighlight(), nullptr);
}

TEST(clsTreeDrag, WithoutRulesAnyNodeDropsAsAChildOutsideItsOwnSubtree) {
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // No SetDragDrop calls, so every accepted drop makes the dragged node a child of the target.
    util.Add(u"", 0, u"A", u"", 1);
    util.Add(u"A", 4, u"A1", u"", 2);
    util.Add(u"", 0, u"B", u"", 3);

    util.MouseDown(1, tree.Find(u"A"));
    util.MouseMove(1, 0);
    EXPECT_EQ(util.DragIcon(), 1);  // no rule icon: the node's own image
    util.DragOver(tree.Find(u"A1"));
    // A1 lies in A's own subtree, so it cannot take A.
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    util.DragOver(tree.Find(u"B"));
    util.DragDrop();
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "B[A[A1]]");
    // A drop as a child leaves the collection order unchanged, unlike a drop beside a node.
    EXPECT_EQ(KeysOf(tree.Nodes()), "A A1 B");
}

TEST(clsTreeDrag, TheFirstMatchingRulesLimitsHoldForEveryTarget) {
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    util.Add(u"", 0, u"P", u"", 1);
    util.Add(u"P", 4, u"X_1", u"", 1);
    util.Add(u"P", 4, u"T_1", u"", 1);
    util.Add(u"T_1", 4, u"T_2", u"", 1);
    // X_1 is at level 1 and P at level 0, a difference of -1. The limits compare the target's
    // level with the source's.
    util.SetDragDrop(u"X_*", u"P", 4, -1, -1);  // onto the level above only
    util.SetDragDrop(u"X_*", u"T_*", 4, 0, 1);

    util.MouseDown(1, tree.Find(u"X_1"));
    util.MouseMove(1, 0);
    util.DragOver(tree.Find(u"T_2"));  // the second rule would allow it; the first's limits refuse
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    util.DragOver(tree.Find(u"P"));
    EXPECT_EQ(tree.DropHighlight(), tree.Find(u"P"));
}

TEST(clsTreeDrag, FixedLevelWantsATargetOneLevelUp) {
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // Set before any drag, with no rules added.
    util.FixedLevel = true;
    util.Add(u"", 0, u"P", u"", 1);
    util.Add(u"P", 4, u"A", u"", 1);
    util.Add(u"P", 4, u"B", u"", 1);
    util.Add(u"", 0, u"Q", u"", 1);
    util.MouseDown(1, tree.Find(u"A"));
    // No MouseMove is made; the press alone is enough for DragOver to test targets. B is on A's
    // own level.
    util.DragOver(tree.Find(u"B"));
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    util.DragOver(tree.Find(u"Q"));
    EXPECT_EQ(tree.DropHighlight(), tree.Find(u"Q"));
}

TEST(clsTreeDrag, ADropAfterATargetSelectsTheNodeBeforeTheTarget) {
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // Mode 2 on every pattern moves the source right after the target.
    util.SetDragDrop(u"*", u"*", 2);
    for (auto key : {u"A", u"B", u"C"}) util.Add(u"", 0, key, u"", 1);

    util.MouseDown(1, tree.Find(u"C"));
    // C is already right after B, so the shape stays A,B,C and A, the node before the target, is
    // selected.
    util.DragOver(tree.Find(u"B"));
    util.DragDrop();
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "A,B,C");
    EXPECT_EQ(tree.SelectedItem(), tree.Find(u"A"));

    util.MouseDown(1, tree.Find(u"C"));
    util.DragOver(tree.Find(u"A"));  // the target has no node before it: the moved node
    util.DragDrop();
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "A,C,B");
    EXPECT_EQ(tree.SelectedItem(), tree.Find(u"C"));
}

TEST(clsTree, AddGivesImagesColoursAndVisibility) {
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // Colours set on the helper apply to nodes added later, and the back colour is also set on the
    // tree itself.
    util.SetForeColor(0x0000ff);
    util.SetBackColor(0x00ff00);
    EXPECT_EQ(tree.BackColor(), 0x00ff00u);

    // With only one image given, the selected and expanded images take the same value.
    TreeNode* a = util.Add(u"", 0, u"A", u"a", 3);
    EXPECT_EQ(a->SelectedImage(), 3);
    EXPECT_EQ(a->ExpandedImage(), 3);
    EXPECT_EQ(a->ForeColor(), 0x0000ffu);
    EXPECT_EQ(a->BackColor(), 0x00ff00u);

    // Passes the parent node instead of its key. The final true expands the parent.
    TreeNode* b = util.Add(a, 4, u"B", u"b", 1, 2, 5, true);
    EXPECT_EQ(b->Image(), 1);
    EXPECT_EQ(b->SelectedImage(), 2);
    EXPECT_EQ(b->ExpandedImage(), 5);
    EXPECT_TRUE(a->Expanded());

    // A duplicate key or an unknown parent key returns null and adds nothing, so the count stays
    // 2.
    EXPECT_EQ(util.Add(u"", 0, u"A", u"dup", 1), nullptr);
    EXPECT_EQ(util.Add(u"Missing", 4, u"C", u"c", 1), nullptr);
    EXPECT_EQ(tree.Count(), 2);
}

// A small tree for walking: A[A1[A11],A2],B
class clsTreeWalk : public ::testing::Test {
protected:
    void SetUp() override {
        util.SetObject(&tree);
        util.Add(u"", 0, u"A", u"", 1);
        util.Add(u"A", 4, u"A1", u"", 1);
        util.Add(u"A1", 4, u"A11", u"", 1);
        util.Add(u"A", 4, u"A2", u"", 1);
        util.Add(u"", 0, u"B", u"", 1);
    }
    TreeNode* N(std::u16string_view key) { return tree.Find(key); }
    TreeModel tree;
    clsTree util;
};

TEST_F(clsTreeWalk, GetNextWalksInPreOrderAndCanSkipSubtrees) {
    std::vector<TreeNode*> walk;
    // The default walk is pre-order and descends into children: A A1 A11 A2 B.
    for (TreeNode* n = N(u"A"); n; n = util.GetNext(n)) walk.push_back(n);
    EXPECT_EQ(KeysOf(walk), "A A1 A11 A2 B");
    // With false, the node's children are skipped. From A11, which has none, the walk climbs to
    // the next sibling of the nearest ancestor that has one.
    EXPECT_EQ(util.GetNext(N(u"A1"), false), N(u"A2"));
    EXPECT_EQ(util.GetNext(N(u"A11"), false), N(u"A2"));
    EXPECT_EQ(util.GetNext(N(u"A"), false), N(u"B"));
    EXPECT_EQ(util.GetNext(N(u"B")), nullptr);
    // Both the end of the tree and a null start give null.
    EXPECT_EQ(util.GetNext(nullptr), nullptr);
}

TEST_F(clsTreeWalk, MeasuresLevelsNumbersAndSubtrees) {
    EXPECT_EQ(util.GetLevel(N(u"A")), 0);
    EXPECT_EQ(util.GetLevel(N(u"A11")), 2);
    // Levels count from 0 at the top, and a null node also gives 0.
    EXPECT_EQ(util.GetLevel(nullptr), 0);
    // Numbers are 1-based positions in the collection order A A1 A11 A2 B. Keys match
    // case-sensitively, so "a2" gives -1.
    EXPECT_EQ(util.GetNodeNumber(u"A2"), 4);
    EXPECT_EQ(util.GetNodeNumber(u"a2"), -1);
    // True when the first node lies in the second's subtree, the node itself included.
    EXPECT_TRUE(util.CheckInclude(N(u"A11"), N(u"A")));
    EXPECT_TRUE(util.CheckInclude(N(u"A"), N(u"A")));
    EXPECT_FALSE(util.CheckInclude(N(u"A"), N(u"A11")));
    EXPECT_FALSE(util.CheckInclude(N(u"A2"), N(u"A1")));
    EXPECT_FALSE(util.CheckInclude(N(u"B"), N(u"A")));
    EXPECT_FALSE(util.CheckInclude(nullptr, N(u"A")));
    // Removing A1 takes A11 with it.
    util.Remove(u"A1");
    EXPECT_EQ(KeysOf(tree.Nodes()), "A A2 B");
}

struct RouteCase {
    const char* name;
    std::u16string a;
    std::u16string b;
    bool through;
    std::string route;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class clsTreeRoute : public clsTreeWalk, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(clsTreeRoute, GetRoute) {
    const auto& c = GetParam();
    EXPECT_EQ(KeysOf(util.GetRoute(N(c.a), N(c.b), c.through)), c.route);
}

// A route lists keys from a to b. With through set it includes the common ancestor; without it, it
// goes from one child of that ancestor to the other.
INSTANTIATE_TEST_SUITE_P(clsTree, clsTreeRoute,
                         ::testing::Values(RouteCase{"SameNode", u"A1", u"A1", false, "A1"},
                                           RouteCase{"UpToAnAncestor", u"A11", u"A", false, "A11 A1 A"},
                                           RouteCase{"DownToADescendant", u"A", u"A11", false, "A A1 A11"},
                                           RouteCase{"AcrossWithoutTheCommonAncestor", u"A11", u"A2", false,
                                                     "A11 A1 A2"},
                                           RouteCase{"AcrossThroughTheCommonAncestor", u"A11", u"A2", true,
                                                     "A11 A1 A A2"},
                                           RouteCase{"NoCommonAncestorGivesOnlyTheTargetsPath", u"A11", u"B",
                                                     true, "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UniqueKeyCase {
    const char* name;
    std::vector<std::u16string> taken;
    std::u16string key;
    std::u16string unique;
};
void PrintTo(const UniqueKeyCase& c, std::ostream* os) { *os << c.name; }

class clsTreeUniqueKey : public ::testing::TestWithParam<UniqueKeyCase> {};

TEST_P(clsTreeUniqueKey, GetUniqueNodeKey) {
    const auto& c = GetParam();
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // Each taken key is added at the top level before asking.
    for (const auto& key : c.taken) util.Add(u"", 0, key, u"", 1);
    EXPECT_EQ(util.GetUniqueNodeKey(c.key), c.unique);
}

// Trace: with A9 and A10 taken, A9 counts to A10 and then A11. Key099 becomes Key100, so the zero
// padding is not kept. A key with no digits, or a single digit, gets "_0" and counts from there,
// while 123 counts on to 124. A long run carries like a big number instead of overflowing.
INSTANTIATE_TEST_SUITE_P(
    clsTree, clsTreeUniqueKey,
    ::testing::Values(UniqueKeyCase{"FreeKeyUnchanged", {u"A1"}, u"A2", u"A2"},
                      UniqueKeyCase{"CountsOnPastTakenKeys", {u"A9", u"A10"}, u"A9", u"A11"},
                      UniqueKeyCase{"DropsLeadingZeros", {u"Key099"}, u"Key099", u"Key100"},
                      UniqueKeyCase{"NoDigitsStartsANumber", {u"abc", u"abc_0"}, u"abc", u"abc_1"},
                      UniqueKeyCase{"DigitsOnlyKeepOneAsHead", {u"123"}, u"123", u"124"},
                      UniqueKeyCase{"SingleDigitStartsANumber", {u"9"}, u"9", u"9_0"},
                      UniqueKeyCase{"LongRunsDoNotOverflow", {u"x99999999999999999999"}, u"x99999999999999999999",
                                    u"x100000000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

class clsTreeText : public ::testing::Test {
protected:
    void SetUp() override {
        util.SetObject(&tree);
        // The non-ASCII root text tests the file's code page. B is added before A, so insertion
        // order, not key order, decides the saved order.
        util.Add(u"", 0, u"Root", u"メニュー", 1);
        util.Add(u"Root", 4, u"B", u"b", 6, 7, 8);
        util.Add(u"Root", 4, u"A", u"a", 4);
        // The -1s make the selected and expanded images equal 4. The true expands B, and both Root
        // and B are saved as expanded.
        util.Add(u"B", 4, u"B1", u"b one", 4, -1, -1, true);
        tree.Find(u"A")->SetChecked(true);
    }
    TreeModel tree;
    clsTree util;
};

TEST_F(clsTreeText, SavesOneRecordPerNodeInPreOrder) {
    // Each record is text, key, then parent key (× for top level), expanded, three images and a
    // check mark. □ is unchecked and ■ marks A, which SetUp checked.
    EXPECT_EQ(util.SaveLines(), (std::vector<std::u16string>{
                                    u"4",
                                    u"メニュー", u"Root", u"×\tTrue\t1\t1\t1\t□",
                                    u"b", u"B", u"Root\tTrue\t6\t7\t8\t□",
                                    u"b one", u"B1", u"B\tFalse\t4\t4\t4\t□",
                                    u"a", u"A", u"Root\tFalse\t4\t4\t4\t■",
                                }));
    TreeModel empty;
    util.SetObject(&empty);
    // An empty tree saves no lines at all, not even a count.
    EXPECT_TRUE(util.SaveLines().empty());
}

TEST_F(clsTreeText, LoadRestoresKeysTextsParentsOrderImagesAndChecks) {
    auto lines = util.SaveLines();
    TreeModel loaded;
    clsTree other;
    other.SetObject(&loaded);
    // Old shows that loading replaces the tree rather than adding to it.
    loaded.Add(nullptr, TreeRelation::Last, u"Old", u"");
    other.LoadLines(lines);
    EXPECT_EQ(ShapeOf(loaded.TopLevel()), "Root[B[B1],A]");
    EXPECT_TRUE(loaded.Visible());
    // A node saved as expanded is brought into view, which expands its ancestors; its own
    // expanded state is not restored. Everything else comes back as it was.
    EXPECT_TRUE(loaded.Find(u"Root")->Expanded());
    EXPECT_FALSE(loaded.Find(u"B")->Expanded());
    auto reloaded = other.SaveLines();
    ASSERT_EQ(reloaded.size(), lines.size());
    // Records start at index 1 in threes, so i steps over each fields line, with text at i-2 and
    // key at i-1.
    for (size_t i = 3; i < lines.size(); i += 3) {
        auto withoutExpanded = [](std::u16string fields) {
            auto tab = fields.find(u'\t');
            // Erases from the first tab up to the second, dropping the expanded field and one tab.
            return fields.erase(tab, fields.find(u'\t', tab + 1) - tab);
        };
        EXPECT_EQ(reloaded[i - 2], lines[i - 2]);
        EXPECT_EQ(reloaded[i - 1], lines[i - 1]);
        EXPECT_EQ(withoutExpanded(reloaded[i]), withoutExpanded(lines[i]));
    }

    // Loading no lines empties the tree.
    other.LoadLines({});
    EXPECT_EQ(loaded.Count(), 0);
}

TEST_F(clsTreeText, SaveAndLoadGoThroughATextFileInTheAnsiCodePage) {
    test::TempDir dir;
    util.FileName = folders::FromPath(dir.path() / "tree.txt");
    // Save writes to FileName, while Load takes its path as an argument.
    util.Save();
    std::string bytes = test::ReadBytes(dir.path() / "tree.txt");
    // The first line is the count and every line ends in CR LF. The searched bytes are the Root
    // record and A's checked record in the code page.
    EXPECT_EQ(bytes.substr(0, 3), "4\r\n");
    EXPECT_NE(bytes.find("Root\r\n\x81\x7e\tTrue\t1\t1\t1\t\x81\xa0\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\t4\t4\t4\t\x81\xa1\r\n"), std::string::npos);

    TreeModel loaded;
    clsTree other;
    other.SetObject(&loaded);
    other.Load(util.FileName);
    EXPECT_EQ(ShapeOf(loaded.TopLevel()), "Root[B[B1],A]");
    EXPECT_EQ(loaded.Find(u"Root")->Text(), u"メニュー");
    EXPECT_TRUE(loaded.Find(u"A")->Checked());

    TreeModel empty;
    other.SetObject(&empty);
    other.FileName = folders::FromPath(dir.path() / "empty.txt");
    other.Save();
    // An empty tree writes an empty file, and loading that file clears a full tree.
    EXPECT_EQ(test::ReadBytes(dir.path() / "empty.txt"), "");
    util.Load(other.FileName);
    EXPECT_EQ(tree.Count(), 0);
}

TEST_F(clsTreeText, AFileThatCannotBeOpenedLeavesTheTreeAsItIs) {
    test::TempDir dir;
    test::Prompts().Clear();
    // A file that cannot be opened shows one prompt and keeps the tree.
    util.Load(folders::FromPath(dir.path() / "missing.txt"));
    EXPECT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "Root[B[B1],A]");
    test::Prompts().Clear();
}

struct DamagedTreeCase {
    const char* name;
    std::vector<std::u16string> lines;
    std::string shape;
};
void PrintTo(const DamagedTreeCase& c, std::ostream* os) { *os << c.name; }

class clsTreeDamagedText : public ::testing::TestWithParam<DamagedTreeCase> {};

TEST_P(clsTreeDamagedText, LoadsWhatTheLinesHold) {
    const auto& c = GetParam();
    TreeModel tree;
    clsTree util;
    util.SetObject(&tree);
    // Damaged lines load as far as they go, and the tree is left visible.
    util.LoadLines(c.lines);
    EXPECT_EQ(ShapeOf(tree.TopLevel()), c.shape);
    EXPECT_TRUE(tree.Visible());
}

// Count 3 with one complete record loads only A. A count that is not a number loads nothing.
// Records with fewer than six fields still load, and B's parent field still applies. The second A
// is skipped, and C still loads under A although its image fields are not valid numbers.
INSTANTIATE_TEST_SUITE_P(
    clsTree, clsTreeDamagedText,
    ::testing::Values(
        DamagedTreeCase{"FewerRecordsThanAnnounced", {u"3", u"a", u"A", u"×\tFalse\t1\t1\t1\t□", u"b", u"B"}, "A"},
        DamagedTreeCase{"CountNotANumber", {u"many", u"a", u"A", u"×\tFalse\t1\t1\t1\t□"}, ""},
        DamagedTreeCase{"FewerThanSixFields", {u"2", u"a", u"A", u"×", u"b", u"B", u"A\tTrue"}, "A[B]"},
        DamagedTreeCase{"UnknownParentGoesToTheTopLevel",
                        {u"2", u"a", u"A", u"×\tFalse\t1\t1\t1\t□", u"b", u"B", u"Z\tFalse\t1\t1\t1\t□"},
                        "A,B"},
        DamagedTreeCase{"DuplicateKeyPassedOver",
                        {u"3", u"a", u"A", u"×\tFalse\t1\t1\t1\t□", u"again", u"A", u"×\tFalse\t1\t1\t1\t□", u"c",
                         u"C", u"A\tFalse\tx\t99999999\t1\t□"},
                        "A[C]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
