#pragma once
// A tree of keyed nodes without any window: the data behind a tree view. The engine builds
// and edits the menu tree and the preset tree on it; the editor's tree widget is a view of
// it and follows its changes through a TreeModelObserver.
//
// Besides the visual order (each node's children in order), the model keeps every node in
// one collection numbered from 1 in the order nodes were added: removing a node closes the
// gap, moving a node keeps its number, and a node that is taken out and added again
// (Readd) gets the next last number. Every scan of "all nodes" goes through this
// collection, so the order of additions is observable and kept exactly.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kb {

class TreeModel;

// Where a node goes relative to another one. The values are the tree control's codes.
enum class TreeRelation : int16_t { First = 0, Last = 1, Next = 2, Previous = 3, Child = 4 };

// The colour values a new node starts with: the system colours for window text and window
// background, as colour codes that name a system colour rather than an RGB value.
constexpr uint32_t kSystemWindowText = 0x80000008u;
constexpr uint32_t kSystemWindowBackground = 0x80000005u;

class TreeNode : public std::enable_shared_from_this<TreeNode> {
public:
    const std::u16string& Key() const { return key_; }
    const std::u16string& Text() const { return text_; }
    int Image() const { return image_; }
    int SelectedImage() const { return selectedImage_; }
    int ExpandedImage() const { return expandedImage_; }
    bool Expanded() const { return expanded_; }
    bool Checked() const { return checked_; }
    uint32_t ForeColor() const { return foreColor_; }
    uint32_t BackColor() const { return backColor_; }

    void SetText(std::u16string text);
    void SetImage(int image);
    void SetSelectedImage(int image);
    void SetExpandedImage(int image);
    void SetExpanded(bool expanded);
    void SetChecked(bool checked);
    void SetForeColor(uint32_t color);
    void SetBackColor(uint32_t color);

    // nullptr for a top-level node.
    TreeNode* Parent() const { return parent_; }
    const std::vector<TreeNode*>& Children() const { return children_; }
    TreeNode* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    TreeNode* NextSibling() const;
    TreeNode* PreviousSibling() const;
    // Position among its siblings (top-level nodes count among the top level), from 0.
    int Row() const;
    // Number of ancestors: 0 for a top-level node.
    int Level() const;
    // The model the node belongs to; nullptr once it was removed.
    TreeModel* Model() const { return model_; }

private:
    friend class TreeModel;
    void Changed();

    TreeModel* model_ = nullptr;
    std::u16string key_;
    std::u16string text_;
    int image_ = 0;
    int selectedImage_ = 0;
    int expandedImage_ = 0;
    bool expanded_ = false;
    bool checked_ = false;
    uint32_t foreColor_ = kSystemWindowText;
    uint32_t backColor_ = kSystemWindowBackground;
    TreeNode* parent_ = nullptr;
    std::vector<TreeNode*> children_;
};

// What a view needs to follow the model. Rows are positions among the siblings under
// `parent` (nullptr = the top level). Every Begin call is followed by its End call.
class TreeModelObserver {
public:
    virtual ~TreeModelObserver() = default;
    virtual void BeginInsert(TreeNode* /*parent*/, int /*row*/) {}
    virtual void EndInsert() {}
    virtual void BeginRemove(TreeNode* /*parent*/, int /*row*/) {}
    virtual void EndRemove() {}
    // `toRow` counts the destination's children before the node is taken out.
    virtual void BeginMove(TreeNode* /*fromParent*/, int /*fromRow*/, TreeNode* /*toParent*/, int /*toRow*/) {}
    virtual void EndMove() {}
    virtual void BeginReset() {}
    virtual void EndReset() {}
    virtual void NodeChanged(TreeNode* /*node*/) {}
    // Selection, drop highlight, visibility or the background colour of the whole tree.
    virtual void TreeStateChanged() {}
    virtual void ScrollTo(TreeNode* /*node*/) {}
};

class TreeModel {
public:
    TreeModel() = default;
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;
    ~TreeModel();

    // Adds a node relative to `relative` (nullptr: at the end of the top level, `relation`
    // ignored). Returns nullptr, and adds nothing, when a node with a non-empty `key`
    // exists already or `relative` is not a node of this model. An empty key is allowed
    // any number of times (a node without key).
    TreeNode* Add(TreeNode* relative, TreeRelation relation, std::u16string key, std::u16string text,
                  int image = 0, int selectedImage = 0);

    // Removes the node with its whole subtree. Does nothing for a node of another model.
    void Remove(TreeNode* node);
    // Removes every node.
    void Clear();

    // Moves the node with its subtree to a place relative to `target`; the nodes keep
    // their numbers. Refused (false) when `target` is the node or lies in its subtree.
    bool Move(TreeNode* node, TreeNode* target, TreeRelation relation);
    // Like Move, but the node itself is taken out of the collection and added again, so
    // it takes the last number; its descendants keep theirs.
    bool Readd(TreeNode* node, TreeNode* target, TreeRelation relation);

    // The node with this key (exact comparison); nullptr when none. For the empty key,
    // the first node without key in collection order.
    TreeNode* Find(std::u16string_view key) const;
    bool Contains(const TreeNode* node) const { return node && node->model_ == this; }

    // The node collection: all nodes in the order of their numbers (number = index + 1).
    const std::vector<TreeNode*>& Nodes() const { return collection_; }
    int Count() const { return static_cast<int>(collection_.size()); }
    // 1-based position in the collection; -1 for a node of another model.
    int NumberOf(const TreeNode* node) const;
    const std::vector<TreeNode*>& TopLevel() const { return topLevel_; }

    // Shared ownership of a node, for holders that must notice its removal (weak_ptr).
    std::shared_ptr<TreeNode> Share(TreeNode* node) const;

    TreeNode* SelectedItem() const { return selected_; }
    void SetSelectedItem(TreeNode* node);
    TreeNode* DropHighlight() const { return dropHighlight_; }
    void SetDropHighlight(TreeNode* node);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t color);
    // Expands the node's ancestors and asks the view to scroll the node into view.
    void EnsureVisible(TreeNode* node);

    // One observer at a time (the view); nullptr detaches it.
    void SetObserver(TreeModelObserver* observer) { observer_ = observer; }
    TreeModelObserver* Observer() const { return observer_; }

private:
    friend class TreeNode;
    std::vector<TreeNode*>& SiblingsOf(TreeNode* parent) { return parent ? parent->children_ : topLevel_; }
    // Where a node goes relative to `target`: its new parent and its row there.
    bool PlaceFor(TreeNode* target, TreeRelation relation, TreeNode*& parent, int& row);
    bool Relocate(TreeNode* node, TreeNode* target, TreeRelation relation, bool renumber);
    void Forget(TreeNode* node);  // drops a detached subtree from the collection and keys

    std::vector<std::shared_ptr<TreeNode>> owned_;  // in collection order, beside collection_
    std::vector<TreeNode*> collection_;
    std::vector<TreeNode*> topLevel_;
    std::unordered_map<std::u16string, TreeNode*> byKey_;
    TreeNode* selected_ = nullptr;
    TreeNode* dropHighlight_ = nullptr;
    bool visible_ = true;
    uint32_t backColor_ = kSystemWindowBackground;
    TreeModelObserver* observer_ = nullptr;
};

}  // namespace kb
