/*
 * Checks TreeItemModel, the Qt item model that mirrors an engine TreeModel. Each test changes the
 * TreeModel directly, then reads the model back through Shape, counts the row signals it emitted,
 * or follows text, picture, selection and scroll changes. QAbstractItemModelTester watches every
 * change, so an inconsistent signal or index ends the test. The model registers itself as the
 * tree's observer and unregisters when it is destroyed.
 */
#include "editor/TreeItemModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "editor/Pictures.h"
#include "editor/QtText.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

class TreeItemModelTest : public ::testing::Test {
protected:
    void SetUp() override { test::EnsureOffscreenApplication(); }

    TreeNode* Add(TreeNode* parent, const char16_t* key) {
        // The key also serves as the text. With TreeRelation::Child, nodes are appended under
        // parent in the order they are added, as the first Shape check shows. A null parent makes
        // a root.
        return tree.Add(parent, TreeRelation::Child, key, key, parent ? 4 : 1);
    }
    // The view's rows read back as the engine's tree: key, then the children in brackets.
    std::u16string Shape(const QModelIndex& parent = {}) const {
        std::u16string out;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            out += FromQString(index.data().toString());
            if (model.rowCount(index) > 0) {
                out += u'[';
                out += Shape(index);
                out += u']';
            }
            out += u' ';
        }
        return out;
    }

    TreeModel tree;
    TreeItemModel model{tree, TreeImage};
    // In fatal mode, a broken model rule aborts the test at once instead of only logging a
    // warning.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(TreeItemModelTest, FollowsAdditionsRemovalsAndMovesAsTheyHappen) {
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

    TreeNode* root = Add(nullptr, u"Root");
    TreeNode* a = Add(root, u"A");
    TreeNode* group = Add(root, u"G");
    Add(group, u"M");
    TreeNode* b = Add(root, u"B");
    EXPECT_EQ(Shape(), u"Root[A G[M ] B ] ");
    // Five Adds give five rowsInserted signals, one per node, including M under G, which was
    // already shown.
    EXPECT_EQ(inserted.count(), 5);

    // Each reordering Move or Readd must arrive as a single rowsMoved rather than a removal and an
    // insertion. Three such calls give the three signals counted below.
    ASSERT_TRUE(tree.Move(b, a, TreeRelation::Previous));
    EXPECT_EQ(Shape(), u"Root[B A G[M ] ] ");
    ASSERT_TRUE(tree.Move(a, group, TreeRelation::Child));
    EXPECT_EQ(Shape(), u"Root[B G[M A ] ] ");
    ASSERT_TRUE(tree.Readd(b, group, TreeRelation::Next));
    EXPECT_EQ(Shape(), u"Root[G[M A ] B ] ");
    EXPECT_EQ(moved.count(), 3);

    // Removing G also takes its children M and A, yet the view gets only one rowsRemoved.
    tree.Remove(group);
    EXPECT_EQ(Shape(), u"Root[B ] ");
    EXPECT_EQ(removed.count(), 1);
    tree.Clear();
    EXPECT_EQ(Shape(), u"");
}

TEST_F(TreeItemModelTest, AMoveOntoItsOwnPlaceKeepsTheViewInStep) {
    TreeNode* root = Add(nullptr, u"Root");
    TreeNode* a = Add(root, u"A");
    TreeNode* b = Add(root, u"B");
    // Moving B right after A leaves the order as it was; Qt refuses such a move.
    tree.Readd(b, a, TreeRelation::Next);
    EXPECT_EQ(Shape(), u"Root[A B ] ");
    // Moving A before B is the same unchanged order, seen from the other side.
    tree.Move(a, b, TreeRelation::Previous);
    EXPECT_EQ(Shape(), u"Root[A B ] ");
    EXPECT_EQ(tree.NumberOf(b), 3);
}

TEST_F(TreeItemModelTest, TextAndPictureChangesReachTheView) {
    TreeNode* root = Add(nullptr, u"Root");
    TreeNode* entry = Add(root, u"Context_0000");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // One text change gives exactly one dataChanged. Its index already holds the new text and
    // still carries an icon.
    entry->SetText(u"辞書");
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex index = changed[0][0].value<QModelIndex>();
    EXPECT_EQ(TreeItemModel::NodeOf(index), entry);
    EXPECT_EQ(index.data().toString(), u"辞書"_qs);
    EXPECT_FALSE(index.data(Qt::DecorationRole).value<QIcon>().isNull());
    // Picture 0 gives no decoration value at all, not an empty icon.
    entry->SetImage(0);
    EXPECT_FALSE(model.IndexOf(entry).data(Qt::DecorationRole).isValid());
}

TEST_F(TreeItemModelTest, SelectionAndScrollingAreForwarded) {
    TreeNode* root = Add(nullptr, u"Root");
    TreeNode* entry = Add(root, u"A");
    QSignalSpy state(&model, &TreeItemModel::treeStateChanged);
    QSignalSpy scroll(&model, &TreeItemModel::scrollToRequested);
    tree.SetSelectedItem(entry);
    tree.EnsureVisible(entry);
    // Selection may raise treeStateChanged more than once, so only "at least one" is checked.
    // EnsureVisible must give exactly one scroll request, carrying the node's index.
    EXPECT_GE(state.count(), 1);
    ASSERT_EQ(scroll.count(), 1);
    EXPECT_EQ(TreeItemModel::NodeOf(scroll[0][0].value<QModelIndex>()), entry);
}

TEST_F(TreeItemModelTest, LetsGoOfTheTreeWhenDestroyed) {
    TreeModel other;
    {
        // A null picture function is accepted. The view registers itself as the tree's observer
        // for as long as it lives.
        TreeItemModel view(other, nullptr);
        EXPECT_NE(other.Observer(), nullptr);
    }
    EXPECT_EQ(other.Observer(), nullptr);
    other.Add(nullptr, TreeRelation::Last, u"Root", u"Root");  // nobody to tell: no crash
}

}  // namespace
}  // namespace kb::editor
