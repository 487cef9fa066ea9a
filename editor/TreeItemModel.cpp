/*
 * Shows an engine TreeModel to Qt views as a one-column item model whose indexes carry the
 * TreeNode pointer itself. It becomes the tree's observer when constructed, and on destruction it
 * clears the observer only if the tree still points at it. Each observer callback maps straight to
 * one of Qt's begin/end calls, so the engine must call them in pairs around each change. Row
 * pictures come from the image callback given at construction.
 */
#include "editor/TreeItemModel.h"

#include "editor/QtText.h"

namespace kb::editor {

TreeItemModel::TreeItemModel(TreeModel& tree, std::function<QIcon(int)> image, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree), image_(std::move(image)) {
    tree_.SetObserver(this);
}

TreeItemModel::~TreeItemModel() {
    if (tree_.Observer() == this) tree_.SetObserver(nullptr);
}

// The pointer is the one that index and IndexOf stored in the index.
TreeNode* TreeItemModel::NodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

// A null node, or one the tree no longer contains, gives the invalid index, which Qt reads as the
// root. This is how the top-level nodes get the root as their parent.
QModelIndex TreeItemModel::IndexOf(const TreeNode* node) const {
    if (!node || !tree_.Contains(node)) return {};
    return createIndex(node->Row(), 0, const_cast<TreeNode*>(node));
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    // With an invalid parent the rows are the top-level nodes; a row past the end of the siblings
    // gives no index.
    if (column != 0 || row < 0) return {};
    const TreeNode* parentNode = NodeOf(parent);
    const auto& siblings = parentNode ? parentNode->Children() : tree_.TopLevel();
    if (row >= static_cast<int>(siblings.size())) return {};
    return createIndex(row, 0, siblings[static_cast<size_t>(row)]);
}

QModelIndex TreeItemModel::parent(const QModelIndex& child) const {
    const TreeNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TreeItemModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as Qt's tree views expect.
    if (parent.column() > 0) return 0;
    const TreeNode* node = NodeOf(parent);
    return static_cast<int>(node ? node->Children().size() : tree_.TopLevel().size());
}

int TreeItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeItemModel::data(const QModelIndex& index, int role) const {
    const TreeNode* node = NodeOf(index);
    if (!node) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::ToolTipRole: return ToQString(node->Text());  // the whole text where the row cuts it
        case Qt::DecorationRole: {
            if (!image_) return {};
            // The node's image index is passed on unchanged; a null icon gives no decoration at
            // all rather than an empty one.
            const QIcon icon = image_(node->Image());
            return icon.isNull() ? QVariant() : QVariant(icon);
        }
        default: return {};
    }
}

void TreeItemModel::BeginInsert(TreeNode* parent, int row) { beginInsertRows(IndexOf(parent), row, row); }
void TreeItemModel::EndInsert() { endInsertRows(); }
void TreeItemModel::BeginRemove(TreeNode* parent, int row) { beginRemoveRows(IndexOf(parent), row, row); }
void TreeItemModel::EndRemove() { endRemoveRows(); }

void TreeItemModel::BeginMove(TreeNode* fromParent, int fromRow, TreeNode* toParent, int toRow) {
    // Qt refuses a move onto the node's own place; the engine's model may still reorder
    // its collection, so the view is told the layout changed.
    moveAsLayout_ = !beginMoveRows(IndexOf(fromParent), fromRow, fromRow, IndexOf(toParent), toRow);
    if (moveAsLayout_) emit layoutAboutToBeChanged();
}

// moveAsLayout_ carries BeginMove's choice, so the end matches the begin that was sent:
// layoutChanged after layoutAboutToBeChanged, otherwise endMoveRows.
void TreeItemModel::EndMove() {
    if (moveAsLayout_) {
        emit layoutChanged();
        moveAsLayout_ = false;
    } else {
        endMoveRows();
    }
}

void TreeItemModel::BeginReset() { beginResetModel(); }
void TreeItemModel::EndReset() { endResetModel(); }

// A change to a node that is no longer in the tree is dropped.
void TreeItemModel::NodeChanged(TreeNode* node) {
    const QModelIndex index = IndexOf(node);
    if (index.isValid()) emit dataChanged(index, index);
}

void TreeItemModel::TreeStateChanged() { emit treeStateChanged(); }
// A node that is not in the tree is sent as an invalid index.
void TreeItemModel::ScrollTo(TreeNode* node) { emit scrollToRequested(IndexOf(node)); }

}  // namespace kb::editor
