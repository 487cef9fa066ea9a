#include "foundation/clsTree.h"

#include <algorithm>

#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "foundation/clsFile.h"
#include "platform/CaseFold.h"

namespace kb {
namespace {

constexpr std::u16string_view kTopLevelParent = u"×";
constexpr std::u16string_view kTicked = u"■";
constexpr std::u16string_view kUnticked = u"□";

// An image number as a 16-bit conversion reads it; 0 for anything else.
int ImageNumber(const std::u16string& text) {
    auto value = ParseNumber(text);
    return value ? RoundToInt16(*value).value_or(0) : 0;
}

std::vector<std::u16string> SplitAtTabs(std::u16string_view line) {
    std::vector<std::u16string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find(u'\t', start);
        fields.emplace_back(line.substr(start, tab == std::u16string_view::npos ? line.npos : tab - start));
        if (tab == std::u16string_view::npos) return fields;
        start = tab + 1;
    }
}

}  // namespace

void clsTree::SetObject(TreeModel* tree) { tree_ = tree; }

void clsTree::SetBackColor(uint32_t color) {
    backColor_ = color;
    if (tree_) tree_->SetBackColor(color);
}

TreeNode* clsTree::Live(const std::weak_ptr<TreeNode>& node) const {
    auto held = node.lock();
    return held && tree_ && tree_->Contains(held.get()) ? held.get() : nullptr;
}

// ---- drag and drop ----

void clsTree::InitDragDrop() { rules_.clear(); }

void clsTree::SetDragDrop(std::u16string DragKey, std::u16string DropKey, int Rel, int Min, int Max, int Icn) {
    rules_.push_back(Rule{std::move(DragKey), std::move(DropKey), Rel, Min, Max, Icn});
}

int clsTree::FirstRule(std::u16string_view dragKey) const {
    for (size_t i = 0; i < rules_.size(); ++i) {
        if (WildcardMatch(dragKey, rules_[i].dragKey)) return static_cast<int>(i);
    }
    return -1;
}

int clsTree::FirstRule(std::u16string_view dragKey, std::u16string_view dropKey) const {
    for (size_t i = 0; i < rules_.size(); ++i) {
        if (WildcardMatch(dragKey, rules_[i].dragKey) &&
            WildcardMatch(dropKey, rules_[i].dropKey))
            return static_cast<int>(i);
    }
    return -1;
}

void clsTree::MouseDown(int Button, TreeNode* hit) {
    if (Button != 1) return;
    dragActive_ = false;
    dragged_.reset();
    if (!tree_ || !tree_->Contains(hit)) return;
    dragged_ = tree_->Share(hit);
    ruleIndex_ = -1;
    dragKey_ = hit->Key();
    if (rules_.empty()) return;  // no rules: every node drags freely
    ruleIndex_ = FirstRule(dragKey_);
    if (ruleIndex_ < 0) dragged_.reset();
}

void clsTree::MouseMove(int Button, int /*Shift*/) {
    TreeNode* dragged = Live(dragged_);
    if (!dragged || Button != 1) return;
    tree_->SetSelectedItem(dragged);
    int icon = ruleIndex_ >= 0 ? rules_[ruleIndex_].icn : 0;
    dragIcon_ = icon != 0 ? icon : dragged->Image();
    // A new drag judges every target afresh: a highlight left by a drag that ended
    // outside the tree was judged for another node, by another rule's limits.
    if (!dragActive_) {
        lastJudged_.reset();
        tree_->SetDropHighlight(nullptr);
    }
    dragActive_ = true;
}

void clsTree::DragOver(TreeNode* hit) {
    TreeNode* dragged = Live(dragged_);
    if (!dragged) return;
    if (!tree_->Contains(hit) || hit == Live(lastJudged_)) return;
    lastJudged_ = tree_->Share(hit);

    if (!rules_.empty() && FirstRule(dragged->Key(), hit->Key()) < 0) {
        tree_->SetDropHighlight(nullptr);
        return;
    }
    int level = GetLevel(hit);
    int draggedLevel = GetLevel(dragged);
    bool refused = CheckInclude(hit, dragged) || (FixedLevel && level != draggedLevel - 1);
    // The limits are those of the rule chosen when the drag began.
    if (!refused && ruleIndex_ >= 0) {
        const Rule& rule = rules_[ruleIndex_];
        refused = level > draggedLevel + rule.max || level < draggedLevel + rule.min;
    }
    tree_->SetDropHighlight(refused ? nullptr : hit);
}

void clsTree::DragDrop() {
    TreeNode* dragged = Live(dragged_);
    dragActive_ = false;
    if (!dragged) return;
    if (TreeNode* target = tree_->DropHighlight()) {
        int rel = 4;
        bool allowed = true;
        if (!rules_.empty()) {
            ruleIndex_ = FirstRule(dragKey_, target->Key());
            allowed = ruleIndex_ >= 0;
            if (allowed) rel = rules_[ruleIndex_].rel;
        }
        // The model refuses a target that is the dragged node or lies in its subtree.
        if (allowed && (rel == 2 || rel == 3)) {
            // Taken out and added again beside the target: it gets the class's colours
            // and the next number of the collection, its subtree comes along.
            auto relation = rel == 2 ? TreeRelation::Next : TreeRelation::Previous;
            if (tree_->Readd(dragged, target, relation)) {
                dragged->SetForeColor(foreColor_);
                dragged->SetBackColor(backColor_);
                TreeNode* before = target->PreviousSibling();
                tree_->SetSelectedItem(before ? before : dragged);
            }
        } else if (allowed) {
            tree_->Move(dragged, target, TreeRelation::Child);
        }
        tree_->SetDropHighlight(nullptr);
    }
    dragged_.reset();
}

// ---- adding, removing, walking ----

TreeNode* clsTree::Add(TreeNode* Nod, int Rel, std::u16string ky, std::u16string txt, int Img0, int Img1, int Img2,
                       bool FlgVis) {
    if (!tree_) return nullptr;
    if (Img1 == -1) Img1 = Img0;
    if (Img2 == -1) Img2 = Img0;
    if (Nod && (Rel < 0 || Rel > 4)) return nullptr;
    TreeNode* node = tree_->Add(Nod, static_cast<TreeRelation>(Rel), std::move(ky), std::move(txt), Img0, Img1);
    if (!node) return nullptr;
    node->SetForeColor(foreColor_);
    node->SetBackColor(backColor_);
    node->SetExpandedImage(Img2);
    if (FlgVis) tree_->EnsureVisible(node);
    return node;
}

TreeNode* clsTree::Add(std::u16string_view NodKey, int Rel, std::u16string ky, std::u16string txt, int Img0,
                       int Img1, int Img2, bool FlgVis) {
    if (!tree_) return nullptr;
    TreeNode* relative = nullptr;
    if (!NodKey.empty()) {
        relative = tree_->Find(NodKey);
        if (!relative) return nullptr;
    }
    return Add(relative, Rel, std::move(ky), std::move(txt), Img0, Img1, Img2, FlgVis);
}

void clsTree::Remove(std::u16string_view ky) {
    if (tree_) tree_->Remove(tree_->Find(ky));
}

TreeNode* clsTree::GetNext(TreeNode* Nod, bool FlgSub) const {
    if (!Nod) return nullptr;
    if (FlgSub && Nod->FirstChild()) return Nod->FirstChild();
    for (TreeNode* n = Nod; n; n = n->Parent()) {
        if (TreeNode* next = n->NextSibling()) return next;
    }
    return nullptr;
}

bool clsTree::CheckInclude(TreeNode* Nod_A, TreeNode* Nod_B) const {
    if (!Nod_A || !Nod_B) return false;
    // The pre-order walk from B stays inside B's subtree exactly while it passes through
    // B's descendants, so this is the ancestor test.
    for (TreeNode* n = Nod_A; n; n = n->Parent()) {
        if (n == Nod_B) return true;
    }
    return false;
}

int clsTree::GetNodeNumber(std::u16string_view Key) const {
    if (!tree_) return -1;
    const auto& nodes = tree_->Nodes();
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->Key() == Key) return static_cast<int>(i) + 1;
    }
    return -1;
}

int clsTree::GetLevel(const TreeNode* Nod) const { return Nod ? Nod->Level() : 0; }

std::vector<TreeNode*> clsTree::GetRoute(TreeNode* Nod_A, TreeNode* Nod_B, bool FlgTrn) const {
    std::vector<TreeNode*> route;
    if (!Nod_A || !Nod_B) return route;
    // Ancestors from the node up to its top-level node, the node first.
    auto upward = [](TreeNode* n) {
        std::vector<TreeNode*> chain;
        for (; n; n = n->Parent()) chain.push_back(n);
        return chain;
    };
    std::vector<TreeNode*> upA = upward(Nod_A);
    std::vector<TreeNode*> upB = upward(Nod_B);
    auto indexIn = [](const std::vector<TreeNode*>& chain, TreeNode* n) {
        auto it = std::find(chain.begin(), chain.end(), n);
        return it == chain.end() ? -1 : static_cast<int>(it - chain.begin());
    };

    if (Nod_A == Nod_B) return {Nod_A};
    if (int at = indexIn(upA, Nod_B); at >= 0) {  // A below B: A up to B
        return {upA.begin(), upA.begin() + at + 1};
    }
    if (int at = indexIn(upB, Nod_A); at >= 0) {  // B below A: A down to B
        route.assign(upB.begin(), upB.begin() + at + 1);
        std::reverse(route.begin(), route.end());
        return route;
    }
    // The nearest common ancestor: the first of A's ancestors that B also has.
    int commonInA = -1;
    int commonInB = -1;
    for (size_t i = 0; i < upA.size() && commonInA < 0; ++i) {
        int at = indexIn(upB, upA[i]);
        if (at >= 0) {
            commonInA = static_cast<int>(i);
            commonInB = at;
        }
    }
    if (commonInA < 0) {  // different top-level nodes: only B's path from its top
        route.assign(upB.rbegin(), upB.rend());
        return route;
    }
    route.assign(upA.begin(), upA.begin() + commonInA);
    if (FlgTrn) route.push_back(upA[commonInA]);
    for (int i = commonInB - 1; i >= 0; --i) route.push_back(upB[i]);
    return route;
}

std::u16string clsTree::GetUniqueNodeKey(std::u16string Key) const {
    if (!tree_) return Key;
    auto taken = [&](const std::u16string& key) {
        for (TreeNode* n : tree_->Nodes()) {
            if (n->Key() == key) return true;
        }
        return false;
    };
    while (taken(Key)) {
        // Head (at least one character) and the longest run of digits after it.
        size_t digitsAt = Key.size();
        while (digitsAt > 1 && Key[digitsAt - 1] >= u'0' && Key[digitsAt - 1] <= u'9') --digitsAt;
        if (digitsAt == Key.size()) {
            Key += u"_0";  // nothing to count on: start a number
            continue;
        }
        // The run's value plus 1, in decimal without leading zeros, of any length.
        std::u16string number = Key.substr(digitsAt);
        number.erase(0, std::min(number.find_first_not_of(u'0'), number.size()));
        if (number.empty()) number = u"0";
        size_t i = number.size();
        while (i > 0 && number[i - 1] == u'9') number[--i] = u'0';
        if (i == 0) {
            number.insert(number.begin(), u'1');
        } else {
            ++number[i - 1];
        }
        Key = Key.substr(0, digitsAt) + number;
    }
    return Key;
}

// ---- the tree text file ----

std::vector<std::u16string> clsTree::SaveLines() const {
    std::vector<std::u16string> lines;
    if (!tree_ || tree_->Count() == 0) return lines;
    int count = tree_->Count();
    lines.push_back(NumberToText(count));
    TreeNode* node = tree_->TopLevel().front();
    for (int written = 0; node && written < count; ++written, node = GetNext(node)) {
        lines.push_back(node->Text());
        lines.push_back(node->Key());
        std::u16string fields = node->Parent() ? node->Parent()->Key() : std::u16string(kTopLevelParent);
        fields += node->Expanded() ? u"\tTrue\t" : u"\tFalse\t";
        fields += NumberToText(node->Image()) + u"\t" + NumberToText(node->SelectedImage()) + u"\t" +
                  NumberToText(node->ExpandedImage()) + u"\t";
        fields += node->Checked() ? kTicked : kUnticked;
        lines.push_back(std::move(fields));
    }
    return lines;
}

void clsTree::Save() {
    if (!tree_) return;
    clsFile file;
    int16_t number = file.OpenWrite(FileName, 1, true);
    if (number < 0) return;  // the failure was shown; the tree stays as it is
    std::vector<std::u16string> lines = SaveLines();
    bool wasVisible = tree_->Visible();
    if (!lines.empty()) tree_->SetVisible(false);
    for (const auto& line : lines) FilePrintLine(number, line);
    if (!lines.empty()) tree_->SetVisible(wasVisible);
    FileClose(number);
}

void clsTree::Load(const std::u16string& TempName) {
    if (!tree_) return;
    clsFile file;
    int16_t number = file.OpenRead(TempName.empty() ? FileName : TempName, 1, 0);
    if (number < 0) return;  // the failure was shown; the tree stays as it is
    std::vector<std::u16string> lines;
    while (!FileAtEnd(number)) lines.push_back(FileLineInput(number));
    FileClose(number);
    LoadLines(lines);
}

void clsTree::LoadLines(const std::vector<std::u16string>& lines) {
    if (!tree_) return;
    tree_->Clear();
    if (lines.empty()) return;
    tree_->SetVisible(false);
    auto counted = ParseNumber(lines[0]);
    int32_t count = counted ? RoundToInt32(*counted).value_or(0) : 0;
    size_t at = 1;
    // A damaged file loads what it holds: records cut short end the load, a record whose
    // key is taken is passed over, one whose parent is unknown becomes a top-level node.
    for (int32_t i = 0; i < count && at + 3 <= lines.size(); ++i, at += 3) {
        const std::u16string& text = lines[at];
        const std::u16string& key = lines[at + 1];
        std::vector<std::u16string> fields = SplitAtTabs(lines[at + 2]);
        fields.resize(std::max<size_t>(fields.size(), 6));
        TreeNode* parent = fields[0] == kTopLevelParent ? nullptr : tree_->Find(fields[0]);
        bool visible = EqualsNoCase(fields[1], u"True");
        TreeNode* node = Add(parent, 4, key, text, ImageNumber(fields[2]), ImageNumber(fields[3]),
                             ImageNumber(fields[4]), visible);
        if (node) node->SetChecked(!fields[5].empty() && fields[5] != kUnticked);
    }
    tree_->SetVisible(true);
}

}  // namespace kb
