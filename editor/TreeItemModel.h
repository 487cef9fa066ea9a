#pragma once
// A Qt item model over one of the engine's tree models. It keeps no copy of the tree: the
// engine's model tells it what changes (TreeModelObserver), and it passes that on to the
// view as Qt's begin/end signals.
#include <QAbstractItemModel>
#include <QIcon>
#include <functional>

#include "foundation/TreeModel.h"

namespace kb::editor {

class TreeItemModel final : public QAbstractItemModel, private TreeModelObserver {
    Q_OBJECT
public:
    // `image` gives the picture of a 1-based image index (0: none).
    TreeItemModel(TreeModel& tree, std::function<QIcon(int)> image, QObject* parent = nullptr);
    ~TreeItemModel() override;

    TreeModel& Tree() const { return tree_; }
    QModelIndex IndexOf(const TreeNode* node) const;
    static TreeNode* NodeOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The engine changed the selection, the drop highlight or the tree's visibility.
    void treeStateChanged();
    // The engine asks for a node to be scrolled into view.
    void scrollToRequested(const QModelIndex& index);

private:
    void BeginInsert(TreeNode* parent, int row) override;
    void EndInsert() override;
    void BeginRemove(TreeNode* parent, int row) override;
    void EndRemove() override;
    void BeginMove(TreeNode* fromParent, int fromRow, TreeNode* toParent, int toRow) override;
    void EndMove() override;
    void BeginReset() override;
    void EndReset() override;
    void NodeChanged(TreeNode* node) override;
    void TreeStateChanged() override;
    void ScrollTo(TreeNode* node) override;

    TreeModel& tree_;
    std::function<QIcon(int)> image_;
    bool moveAsLayout_ = false;
};

}  // namespace kb::editor
