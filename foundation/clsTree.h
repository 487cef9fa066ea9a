#pragma once
// The tree helper bound to one tree: drag and drop of nodes by rules, adding a node with
// its images and colours in one call, walking and measuring the tree, and a plain text
// file that stores a whole tree.
//
// The owner forwards the tree's mouse and drag events, each with the node under the
// pointer (the view's hit test), so the whole drag logic runs without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/TreeModel.h"

namespace kb {

class clsTree {
public:
    clsTree() = default;

    // Path of the tree text file written by Save and read by Load.
    std::u16string FileName;
    // When true, a drop target must lie exactly one level above the dragged node.
    bool FixedLevel = false;
    // Kept for the interface; nothing reads it.
    int DragPicture = 0;

    // Drag rules, tried in the order they were added. `Icn` is an image index of the
    // tree's image list shown while dragging, 0 for none.
    void InitDragDrop();
    void SetDragDrop(std::u16string DragKey, std::u16string DropKey, int Rel, int Min = -9999, int Max = 9999,
                     int Icn = 0);
    int RuleCount() const { return static_cast<int>(rules_.size()); }

    // The tree's events; `hit` is the node under the pointer, nullptr for none.
    void MouseDown(int Button, TreeNode* hit);
    void MouseMove(int Button, int Shift);
    void DragOver(TreeNode* hit);
    void DragDrop();

    // After MouseMove began a drag: the image to show under the pointer. DragActive ends
    // with DragDrop or the next left-button MouseDown.
    bool DragActive() const { return dragActive_; }
    int DragIcon() const { return dragIcon_; }
    // The node being dragged, nullptr when none.
    TreeNode* DraggedNode() const { return dragged_.lock().get(); }

    // Writes the whole tree to FileName (an empty tree leaves an empty file); replaces
    // the tree by the file TempName, or FileName when TempName is "". A file that cannot
    // be opened is reported by the file class and leaves the tree as it is.
    void Save();
    void Load(const std::u16string& TempName = u"");
    // The file's text as lines, and a tree rebuilt from such lines (a damaged text loads
    // what it holds).
    std::vector<std::u16string> SaveLines() const;
    void LoadLines(const std::vector<std::u16string>& lines);

    // Adds a node relative to `Nod` (nullptr or the empty key: at the end of the top
    // level). `Img1` and `Img2` of -1 take `Img0`. Returns the new node, or nullptr when
    // the key exists already or `Nod` is no node of the tree.
    TreeNode* Add(TreeNode* Nod, int Rel, std::u16string ky, std::u16string txt, int Img0, int Img1 = -1,
                  int Img2 = -1, bool FlgVis = false);
    TreeNode* Add(std::u16string_view NodKey, int Rel, std::u16string ky, std::u16string txt, int Img0,
                  int Img1 = -1, int Img2 = -1, bool FlgVis = false);

    void Remove(std::u16string_view ky);
    TreeNode* GetNext(TreeNode* Nod, bool FlgSub = true) const;
    bool CheckInclude(TreeNode* Nod_A, TreeNode* Nod_B) const;
    // 1-based position in the node collection of the first node with this key; -1 none.
    int GetNodeNumber(std::u16string_view Key) const;
    int GetLevel(const TreeNode* Nod) const;
    std::vector<TreeNode*> GetRoute(TreeNode* Nod_A, TreeNode* Nod_B, bool FlgTrn = false) const;
    std::u16string GetUniqueNodeKey(std::u16string Key) const;

    uint32_t ForeColor() const { return foreColor_; }
    void SetForeColor(uint32_t color) { foreColor_ = color; }
    uint32_t BackColor() const { return backColor_; }
    // Also the background colour of the whole tree.
    void SetBackColor(uint32_t color);

    TreeModel* Object() const { return tree_; }
    void SetObject(TreeModel* tree);

private:
    struct Rule {
        std::u16string dragKey;
        std::u16string dropKey;
        int rel;
        int min;
        int max;
        int icn;
    };
    int FirstRule(std::u16string_view dragKey) const;
    int FirstRule(std::u16string_view dragKey, std::u16string_view dropKey) const;
    TreeNode* Live(const std::weak_ptr<TreeNode>& node) const;

    TreeModel* tree_ = nullptr;
    uint32_t foreColor_ = kSystemWindowText;
    uint32_t backColor_ = kSystemWindowBackground;
    std::vector<Rule> rules_;
    int ruleIndex_ = -1;
    std::u16string dragKey_;
    std::weak_ptr<TreeNode> dragged_;
    std::weak_ptr<TreeNode> lastJudged_;
    bool dragActive_ = false;
    int dragIcon_ = 0;
};

}  // namespace kb
