/*
 * Keeps each attached node reachable three ways: through its parent's children_ (or topLevel_),
 * through the add-ordered collection_ with owned_ holding the matching shared pointers at the same
 * indexes, and through byKey_ for non-empty keys. Structural changes edit these containers between
 * the observer's matching Begin and End calls, so a view sees the old rows in Begin. A node counts
 * as part of the model while its model_ points there; Forget and Clear null that pointer, and
 * Contains, Row and the setters' notifications all test it.
 */
#include "foundation/TreeModel.h"

#include <algorithm>
#include <unordered_set>

namespace kb {

// ---- TreeNode ----

void TreeNode::Changed() {
    // A detached node (model_ null) changes silently.
    if (model_ && model_->observer_) model_->observer_->NodeChanged(this);
}

void TreeNode::SetText(std::u16string text) {
    text_ = std::move(text);
    Changed();
}
void TreeNode::SetImage(int image) {
    image_ = image;
    Changed();
}
void TreeNode::SetSelectedImage(int image) {
    selectedImage_ = image;
    Changed();
}
void TreeNode::SetExpandedImage(int image) {
    expandedImage_ = image;
    Changed();
}
void TreeNode::SetExpanded(bool expanded) {
    expanded_ = expanded;
    Changed();
}
void TreeNode::SetChecked(bool checked) {
    checked_ = checked;
    Changed();
}
void TreeNode::SetForeColor(uint32_t color) {
    foreColor_ = color;
    Changed();
}
void TreeNode::SetBackColor(uint32_t color) {
    backColor_ = color;
    Changed();
}

int TreeNode::Row() const {
    if (!model_) return -1;
    // A linear search among the siblings; -1 once the node is detached.
    const auto& siblings = parent_ ? parent_->children_ : model_->topLevel_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

TreeNode* TreeNode::NextSibling() const {
    if (!model_) return nullptr;
    const auto& siblings = parent_ ? parent_->children_ : model_->topLevel_;
    int row = Row();
    // The row >= 0 test covers a node that is missing from its sibling list.
    return row >= 0 && row + 1 < static_cast<int>(siblings.size()) ? siblings[row + 1] : nullptr;
}

TreeNode* TreeNode::PreviousSibling() const {
    if (!model_) return nullptr;
    const auto& siblings = parent_ ? parent_->children_ : model_->topLevel_;
    int row = Row();
    return row > 0 ? siblings[row - 1] : nullptr;
}

int TreeNode::Level() const {
    int level = 0;
    for (TreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

// ---- TreeModel ----

TreeModel::~TreeModel() {
    // Holders of shared nodes must see them as removed.
    for (auto& node : owned_) node->model_ = nullptr;
}

// Next gives the target's row + 1 and Previous the target's own row, so the new node lands before
// it; for a target at row 2 these are 3 and 2. First and Last refer to the target's sibling list,
// and Child appends to the target's children.
bool TreeModel::PlaceFor(TreeNode* target, TreeRelation relation, TreeNode*& parent, int& row) {
    if (!target) {
        parent = nullptr;
        row = static_cast<int>(topLevel_.size());
        return true;
    }
    if (!Contains(target)) return false;
    switch (relation) {
        case TreeRelation::First:
            parent = target->parent_;
            row = 0;
            return true;
        case TreeRelation::Last:
            parent = target->parent_;
            row = static_cast<int>(SiblingsOf(parent).size());
            return true;
        case TreeRelation::Next:
            parent = target->parent_;
            row = target->Row() + 1;
            return true;
        case TreeRelation::Previous:
            parent = target->parent_;
            row = target->Row();
            return true;
        case TreeRelation::Child:
            parent = target;
            row = static_cast<int>(target->children_.size());
            return true;
    }
    // Reached only for a relation value outside the enum.
    return false;
}

TreeNode* TreeModel::Add(TreeNode* relative, TreeRelation relation, std::u16string key, std::u16string text,
                         int image, int selectedImage) {
    // The duplicate-key test and the placement both run before anything is created, so a refused
    // Add leaves no trace.
    if (!key.empty() && byKey_.count(key)) return nullptr;
    TreeNode* parent = nullptr;
    int row = 0;
    if (!PlaceFor(relative, relation, parent, row)) return nullptr;

    auto node = std::make_shared<TreeNode>();
    node->model_ = this;
    node->key_ = std::move(key);
    node->text_ = std::move(text);
    node->image_ = image;
    node->selectedImage_ = selectedImage;
    node->parent_ = parent;

    if (observer_) observer_->BeginInsert(parent, row);
    auto& siblings = SiblingsOf(parent);
    siblings.insert(siblings.begin() + row, node.get());
    if (!node->key_.empty()) byKey_.emplace(node->key_, node.get());
    // collection_ and owned_ grow together, so index i names the same node in both; Relocate's
    // paired rotation depends on this.
    collection_.push_back(node.get());
    owned_.push_back(node);
    if (observer_) observer_->EndInsert();
    return node.get();
}

// Gathers the subtree without recursion. It then clears the selection or drop highlight when
// either lies inside it, and detaches each node so Contains fails and Share returns null. Dropping
// owned_ frees a node unless a shared pointer from Share still holds it. The caller must already
// have taken the root out of its sibling list.
void TreeModel::Forget(TreeNode* node) {
    std::unordered_set<TreeNode*> gone;
    std::vector<TreeNode*> pending{node};
    while (!pending.empty()) {
        TreeNode* n = pending.back();
        pending.pop_back();
        gone.insert(n);
        pending.insert(pending.end(), n->children_.begin(), n->children_.end());
    }
    if (gone.count(selected_)) selected_ = nullptr;
    if (gone.count(dropHighlight_)) dropHighlight_ = nullptr;
    for (TreeNode* n : gone) {
        if (!n->key_.empty()) byKey_.erase(n->key_);
        n->model_ = nullptr;
    }
    collection_.erase(std::remove_if(collection_.begin(), collection_.end(),
                                     [&](TreeNode* n) { return gone.count(n) > 0; }),
                      collection_.end());
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                                [&](const std::shared_ptr<TreeNode>& n) { return gone.count(n.get()) > 0; }),
                 owned_.end());
}

void TreeModel::Remove(TreeNode* node) {
    if (!Contains(node)) return;
    TreeNode* parent = node->parent_;
    // The row is read before the erase, which would otherwise make it -1.
    int row = node->Row();
    if (observer_) observer_->BeginRemove(parent, row);
    auto& siblings = SiblingsOf(parent);
    siblings.erase(siblings.begin() + row);
    Forget(node);
    if (observer_) observer_->EndRemove();
}

void TreeModel::Clear() {
    if (observer_) observer_->BeginReset();
    // model_ is nulled before owned_ is cleared, so a node still held through Share reads as
    // removed.
    for (auto& node : owned_) node->model_ = nullptr;
    owned_.clear();
    collection_.clear();
    topLevel_.clear();
    byKey_.clear();
    selected_ = nullptr;
    dropHighlight_ = nullptr;
    if (observer_) observer_->EndReset();
}

bool TreeModel::Relocate(TreeNode* node, TreeNode* target, TreeRelation relation, bool renumber) {
    // Unlike Add, a null target is refused here.
    if (!Contains(node) || !Contains(target)) return false;
    for (TreeNode* p = target; p; p = p->parent_) {
        if (p == node) return false;  // never relative to itself or its own subtree
    }
    TreeNode* toParent = nullptr;
    int toRow = 0;
    if (!PlaceFor(target, relation, toParent, toRow)) return false;
    TreeNode* fromParent = node->parent_;
    int fromRow = node->Row();

    // A view cannot be told of a move onto the node's own place; nothing changes there.
    bool inPlace = fromParent == toParent && (toRow == fromRow || toRow == fromRow + 1);
    if (observer_ && !inPlace) observer_->BeginMove(fromParent, fromRow, toParent, toRow);
    auto& from = SiblingsOf(fromParent);
    from.erase(from.begin() + fromRow);
    // The erase shifted later siblings down one: a move from row 1 to row 4 under one parent
    // inserts at 3.
    if (fromParent == toParent && fromRow < toRow) --toRow;
    auto& to = SiblingsOf(toParent);
    to.insert(to.begin() + toRow, node);
    node->parent_ = toParent;
    if (renumber) {
        auto at = std::find(collection_.begin(), collection_.end(), node) - collection_.begin();
        // The rotation sends only this node's entry to the end, giving it the last number; the
        // others keep their order, and its descendants keep their numbers.
        std::rotate(collection_.begin() + at, collection_.begin() + at + 1, collection_.end());
        std::rotate(owned_.begin() + at, owned_.begin() + at + 1, owned_.end());
    }
    if (observer_ && !inPlace) observer_->EndMove();
    return true;
}

bool TreeModel::Move(TreeNode* node, TreeNode* target, TreeRelation relation) {
    return Relocate(node, target, relation, false);
}

bool TreeModel::Readd(TreeNode* node, TreeNode* target, TreeRelation relation) {
    return Relocate(node, target, relation, true);
}

TreeNode* TreeModel::Find(std::u16string_view key) const {
    // byKey_ never holds empty keys, so key-less nodes are found by scanning the collection in
    // number order.
    if (key.empty()) {
        for (TreeNode* n : collection_) {
            if (n->key_.empty()) return n;
        }
        return nullptr;
    }
    auto it = byKey_.find(std::u16string(key));
    return it == byKey_.end() ? nullptr : it->second;
}

int TreeModel::NumberOf(const TreeNode* node) const {
    auto it = std::find(collection_.begin(), collection_.end(), node);
    return it == collection_.end() ? -1 : static_cast<int>(it - collection_.begin()) + 1;
}

// shared_from_this works because every node is made by make_shared and held in owned_ while it
// belongs to the model.
std::shared_ptr<TreeNode> TreeModel::Share(TreeNode* node) const {
    return Contains(node) ? node->shared_from_this() : nullptr;
}

void TreeModel::SetSelectedItem(TreeNode* node) {
    // A null node or one from another model clears the selection; the observer is notified even
    // when nothing changed.
    selected_ = Contains(node) ? node : nullptr;
    if (observer_) observer_->TreeStateChanged();
}

void TreeModel::SetDropHighlight(TreeNode* node) {
    dropHighlight_ = Contains(node) ? node : nullptr;
    if (observer_) observer_->TreeStateChanged();
}

void TreeModel::SetVisible(bool visible) {
    visible_ = visible;
    if (observer_) observer_->TreeStateChanged();
}

void TreeModel::SetBackColor(uint32_t color) {
    backColor_ = color;
    if (observer_) observer_->TreeStateChanged();
}

void TreeModel::EnsureVisible(TreeNode* node) {
    if (!Contains(node)) return;
    for (TreeNode* p = node->parent_; p; p = p->parent_) {
        // Each SetExpanded sends its own NodeChanged before the final ScrollTo.
        if (!p->expanded_) p->SetExpanded(true);
    }
    if (observer_) observer_->ScrollTo(node);
}

}  // namespace kb
