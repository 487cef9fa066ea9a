/*
 * Checks TreeModel, which keeps keyed nodes in two orders. One is the visual tree, drawn here by
 * ShapeOf from TopLevel; the other is a flat collection in order of addition, drawn by KeysOf from
 * Nodes and numbered from 1 by NumberOf. Nodes are added, moved and re-added relative to another
 * node by a TreeRelation, and the tests show which of these changes alter the collection order.
 * Refused requests return nullptr or false and leave the tree as it was. Removal drops a subtree
 * from the collection, the key lookup, the selection and the drop highlight, and an observer hears
 * of each change with the parent and rows a view needs.
 */
#include "foundation/TreeModel.h"

#include <gtest/gtest.h>

#include "tests/support/TreeShape.h"

namespace kb {
namespace {

using test::KeysOf;
using test::ShapeOf;

TEST(TreeModel, CollectionKeepsTheOrderOfAdditionWhateverTheVisualOrder) {
    TreeModel tree;
    TreeNode* root = tree.Add(nullptr, TreeRelation::Last, u"Root", u"root");
    TreeNode* b = tree.Add(root, TreeRelation::Child, u"B", u"b");
    tree.Add(b, TreeRelation::Previous, u"A", u"a");
    tree.Add(root, TreeRelation::Child, u"C", u"c");
    tree.Add(b, TreeRelation::Child, u"B1", u"b1");

    EXPECT_EQ(ShapeOf(tree.TopLevel()), "Root[A,B[B1],C]");
    EXPECT_EQ(KeysOf(tree.Nodes()), "Root B A C B1");
    // Numbers follow the collection, not the display: Root 1, B 2, A 3, C 4, although A is shown
    // before B.
    EXPECT_EQ(tree.NumberOf(tree.Find(u"C")), 4);

    // Moving under another parent keeps every number.
    ASSERT_TRUE(tree.Move(tree.Find(u"C"), b, TreeRelation::Child));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "Root[A,B[B1,C]]");
    EXPECT_EQ(KeysOf(tree.Nodes()), "Root B A C B1");

    // Taken out and added again: the node goes last, its subtree keeps its numbers.
    ASSERT_TRUE(tree.Readd(b, tree.Find(u"A"), TreeRelation::Previous));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "Root[B[B1,C],A]");
    EXPECT_EQ(KeysOf(tree.Nodes()), "Root A C B1 B");

    // A removal closes the gap; the key is free again and a new node with it goes last.
    tree.Remove(tree.Find(u"A"));
    EXPECT_EQ(KeysOf(tree.Nodes()), "Root C B1 B");
    ASSERT_NE(tree.Add(root, TreeRelation::Child, u"A", u"again"), nullptr);
    EXPECT_EQ(KeysOf(tree.Nodes()), "Root C B1 B A");
    // After A's removal four nodes remain, so the new A is numbered 5.
    EXPECT_EQ(tree.NumberOf(tree.Find(u"A")), 5);
}

struct RelationCase {
    const char* name;
    TreeRelation relation;
    std::string shape;  // after adding X relative to M among L, M, R
};
void PrintTo(const RelationCase& c, std::ostream* os) { *os << c.name; }

class TreeModelRelation : public ::testing::TestWithParam<RelationCase> {};

// Each relation is checked twice, once by adding X next to M and once by moving an existing X
// there, and both must give the same shape.
TEST_P(TreeModelRelation, AddsAndMovesToTheSamePlace) {
    const auto& c = GetParam();
    {
        TreeModel tree;
        TreeNode* p = tree.Add(nullptr, TreeRelation::Last, u"P", u"");
        tree.Add(p, TreeRelation::Child, u"L", u"");
        TreeNode* m = tree.Add(p, TreeRelation::Child, u"M", u"");
        tree.Add(p, TreeRelation::Child, u"R", u"");
        ASSERT_NE(tree.Add(m, c.relation, u"X", u""), nullptr);
        EXPECT_EQ(ShapeOf(tree.TopLevel()), c.shape);
    }
    {
        // The same place reached by moving X from elsewhere in the tree.
        TreeModel tree;
        TreeNode* p = tree.Add(nullptr, TreeRelation::Last, u"P", u"");
        tree.Add(p, TreeRelation::Child, u"L", u"");
        TreeNode* m = tree.Add(p, TreeRelation::Child, u"M", u"");
        tree.Add(p, TreeRelation::Child, u"R", u"");
        // X starts as a second top-level node, so the move takes it out of another parent's list.
        TreeNode* x = tree.Add(nullptr, TreeRelation::Last, u"X", u"");
        ASSERT_TRUE(tree.Move(x, m, c.relation));
        EXPECT_EQ(ShapeOf(tree.TopLevel()), c.shape);
    }
}

INSTANTIATE_TEST_SUITE_P(TreeModel, TreeModelRelation,
                         ::testing::Values(RelationCase{"First", TreeRelation::First, "P[X,L,M,R]"},
                                           RelationCase{"Last", TreeRelation::Last, "P[L,M,R,X]"},
                                           RelationCase{"Next", TreeRelation::Next, "P[L,M,X,R]"},
                                           RelationCase{"Previous", TreeRelation::Previous, "P[L,X,M,R]"},
                                           RelationCase{"Child", TreeRelation::Child, "P[L,M[X],R]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Taking the moved node out of its old place must not shift the target: moving A after C in
// A,B,C,D gives B,C,A,D. Moving C after its own previous sibling succeeds and changes nothing.
TEST(TreeModel, MovesAmongTheSameSiblingsLandWhereAsked) {
    TreeModel tree;
    for (auto key : {u"A", u"B", u"C", u"D"}) tree.Add(nullptr, TreeRelation::Last, key, u"");
    ASSERT_TRUE(tree.Move(tree.Find(u"A"), tree.Find(u"C"), TreeRelation::Next));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "B,C,A,D");
    ASSERT_TRUE(tree.Move(tree.Find(u"D"), tree.Find(u"B"), TreeRelation::Previous));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "D,B,C,A");
    ASSERT_TRUE(tree.Move(tree.Find(u"C"), tree.Find(u"C")->PreviousSibling(), TreeRelation::Next));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "D,B,C,A");
}

// A duplicate key or a parent from another model makes Add return nullptr and leaves the first A
// with its text. A move into the node's own subtree, a move relative to the node itself and a move
// of a foreign node each return false and leave the shape as it was.
TEST(TreeModel, RefusesDuplicateKeysForeignNodesAndMovesIntoOwnSubtree) {
    TreeModel tree;
    TreeModel other;
    TreeNode* a = tree.Add(nullptr, TreeRelation::Last, u"A", u"first");
    TreeNode* a1 = tree.Add(a, TreeRelation::Child, u"A1", u"");
    TreeNode* foreign = other.Add(nullptr, TreeRelation::Last, u"F", u"");

    EXPECT_EQ(tree.Add(nullptr, TreeRelation::Last, u"A", u"second"), nullptr);
    EXPECT_EQ(tree.Add(foreign, TreeRelation::Child, u"N", u""), nullptr);
    EXPECT_EQ(tree.Count(), 2);
    EXPECT_EQ(tree.Find(u"A")->Text(), u"first");

    EXPECT_FALSE(tree.Move(a, a1, TreeRelation::Child));
    EXPECT_FALSE(tree.Move(a, a, TreeRelation::Next));
    EXPECT_FALSE(tree.Move(foreign, a, TreeRelation::Child));
    EXPECT_EQ(ShapeOf(tree.TopLevel()), "A[A1]");

    // Nodes without key are allowed side by side.
    EXPECT_NE(tree.Add(nullptr, TreeRelation::Last, u"", u"x"), nullptr);
    EXPECT_NE(tree.Add(nullptr, TreeRelation::Last, u"", u"y"), nullptr);
    // Find with the empty key returns the first keyless node added.
    EXPECT_EQ(tree.Find(u"")->Text(), u"x");
}

// Removing A also removes A1 and A11. The selection and drop highlight that pointed into the
// subtree are cleared, Find no longer sees those nodes, and a weak_ptr taken with Share expires,
// so no owner of A1 remains.
TEST(TreeModel, RemovingASubtreeForgetsItsNodesEverywhere) {
    TreeModel tree;
    TreeNode* a = tree.Add(nullptr, TreeRelation::Last, u"A", u"");
    TreeNode* a1 = tree.Add(a, TreeRelation::Child, u"A1", u"");
    tree.Add(a1, TreeRelation::Child, u"A11", u"");
    tree.Add(nullptr, TreeRelation::Last, u"B", u"");
    tree.SetSelectedItem(a1);
    tree.SetDropHighlight(tree.Find(u"A11"));
    std::weak_ptr<TreeNode> held = tree.Share(a1);

    tree.Remove(a);
    EXPECT_EQ(KeysOf(tree.Nodes()), "B");
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_EQ(tree.DropHighlight(), nullptr);
    EXPECT_EQ(tree.Find(u"A11"), nullptr);
    EXPECT_TRUE(held.expired());
}

// EnsureVisible expands every ancestor of the node but not the node itself.
TEST(TreeModel, EnsureVisibleExpandsTheAncestorsOnly) {
    TreeModel tree;
    TreeNode* a = tree.Add(nullptr, TreeRelation::Last, u"A", u"");
    TreeNode* a1 = tree.Add(a, TreeRelation::Child, u"A1", u"");
    TreeNode* a11 = tree.Add(a1, TreeRelation::Child, u"A11", u"");
    tree.EnsureVisible(a11);
    EXPECT_TRUE(a->Expanded());
    EXPECT_TRUE(a1->Expanded());
    EXPECT_FALSE(a11->Expanded());
}

// A view learns each change with the rows it needs to follow the model.
class RecordingObserver : public TreeModelObserver {
public:
    // Each notification is kept as one line: the kind, the parent's key or "-" for top level, and
    // 0-based rows.
    std::vector<std::string> events;
    static std::string Name(TreeNode* n) { return n ? ToUtf8(n->Key()) : "-"; }
    void BeginInsert(TreeNode* parent, int row) override {
        events.push_back("insert " + Name(parent) + " " + std::to_string(row));
    }
    void BeginRemove(TreeNode* parent, int row) override {
        events.push_back("remove " + Name(parent) + " " + std::to_string(row));
    }
    // toRow counts in the parent's list as it was before the move, as the second move in the test
    // below shows.
    void BeginMove(TreeNode* from, int fromRow, TreeNode* to, int toRow) override {
        events.push_back("move " + Name(from) + " " + std::to_string(fromRow) + " " + Name(to) + " " +
                         std::to_string(toRow));
    }
    void NodeChanged(TreeNode* node) override { events.push_back("changed " + Name(node)); }
};

// Trace: P is inserted at top-level row 0, then A and B at rows 0 and 1 of P, and X before B at
// row 1, giving A,X,B. B moves from row 2 to row 0, giving B,A,X, and moving it after X is
// reported as row 3 of that old list. The list is A,X,B again, so A is removed from row 0.
TEST(TreeModel, TellsItsObserverWhereEachChangeHappens) {
    TreeModel tree;
    RecordingObserver seen;
    tree.SetObserver(&seen);
    TreeNode* p = tree.Add(nullptr, TreeRelation::Last, u"P", u"");
    tree.Add(p, TreeRelation::Child, u"A", u"");
    TreeNode* b = tree.Add(p, TreeRelation::Child, u"B", u"");
    tree.Add(b, TreeRelation::Previous, u"X", u"");
    tree.Move(b, tree.Find(u"A"), TreeRelation::First);  // B from row 2 to row 0
    tree.Move(b, tree.Find(u"X"), TreeRelation::Next);  // back to the end: before row 3 of the old list
    b->SetText(u"new");
    tree.Remove(tree.Find(u"A"));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"insert - 0", "insert P 0", "insert P 1", "insert P 1",
                                                     "move P 2 P 0", "move P 0 P 3", "changed B",
                                                     "remove P 0"}));
}

}  // namespace
}  // namespace kb
