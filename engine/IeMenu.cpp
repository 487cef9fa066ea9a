/*
 * Holds the menu entries in Menus and the menu tree in one shared TreeModel, and answers questions
 * that span the two: which entry has a key, which "BAT" entry names an entry in a used parameter
 * slot, how many menu nodes there are, whether two top-level nodes share a text, which pool number
 * is free, and whether a limit is reached. A group names a member by digits: a used slot holding
 * "0012" means the entry keyed "Context_0012". ResetMenuModel empties both together.
 */
#include "engine/IeMenu.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "engine/Program.h"
#include "foundation/Common.h"
#include "foundation/NumberText.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/Prompt.h"

namespace kb {

std::vector<MenuEntry> Menus;

TreeModel& TreeMenu() {
    // Built at first use and shared by every caller.
    static TreeModel tree;
    return tree;
}

namespace {

bool IsMenuNode(const TreeNode* node) {
    const std::u16string& key = node->Key();
    // Only keys with these prefixes are menu nodes; "Root" and any other key are not.
    return key.starts_with(u"Batch_") || key.starts_with(u"Context_") || key.starts_with(u"Other_");
}

// A key's number as a pool slot, -1 when it is not a whole number from 0 to 999.
int PoolSlot(const std::u16string& digits) {
    // Longer texts are refused before parsing, which keeps ParseDecimal within an unsigned; "0012"
    // gives 12.
    if (digits.size() > 8) return -1;
    const auto value = ParseDecimal<unsigned>(digits);
    return value && *value < static_cast<unsigned>(kTotalMenuLimit) ? static_cast<int>(*value) : -1;
}

}  // namespace

bool HasMenus(const std::vector<MenuEntry>& menus) { return !menus.empty(); }

int16_t FindMenuIndex(const std::u16string& key) {
    for (size_t i = 0; i < Menus.size(); ++i) {
        if (Menus[i].Key == key) return static_cast<int16_t>(i);
    }
    // The first entry with the key wins when a key repeats.
    return -1;
}

int16_t FindBatchGroup(int16_t index) {
    if (index < 0 || static_cast<size_t>(index) >= Menus.size()) return -1;
    // A slot names its member by the key's digits; only a slot whose key is this entry's
    // needs the full look-up (which settles a key that a damaged file gave twice).
    const std::u16string& key = Menus[index].Key;
    if (!key.starts_with(u"Context_")) return -1;
    // Skips the eight characters of "Context_": "Context_0012" gives "0012".
    const std::u16string_view digits = std::u16string_view(key).substr(8);
    for (size_t g = 0; g < Menus.size(); ++g) {
        const MenuEntry& group = Menus[g];
        if (group.Style != u"BAT") continue;
        for (int k = 0; k < kParameterSlots; ++k) {
            // The FindMenuIndex test makes only the first entry with a repeated key the member;
            // the group returned is the first one in Menus.
            if (group.FlagUse[k] && group.Parameter[k] == digits && FindMenuIndex(key) == index)
                return static_cast<int16_t>(g);
        }
    }
    return -1;
}

std::vector<int16_t> FindBatchGroups() {
    std::vector<int16_t> owners(Menus.size(), -1);
    // FindMenuIndex for every slot, in one pass: the first entry with a key is the one.
    std::unordered_map<std::u16string_view, int16_t> indexOf;
    // emplace keeps the first index for a repeated key, matching FindMenuIndex; the views point
    // into Menus, which must not change during this call.
    for (size_t i = 0; i < Menus.size(); ++i) indexOf.emplace(Menus[i].Key, static_cast<int16_t>(i));
    std::u16string slotKey;
    for (size_t g = 0; g < Menus.size(); ++g) {
        const MenuEntry& group = Menus[g];
        if (group.Style != u"BAT") continue;
        for (int k = 0; k < kParameterSlots; ++k) {
            if (!group.FlagUse[k]) continue;
            slotKey.assign(u"Context_").append(group.Parameter[k]);
            const auto found = indexOf.find(slotKey);
            const int16_t member = found == indexOf.end() ? int16_t{-1} : found->second;
            // The first group naming an entry is its group.
            if (member >= 0 && owners[static_cast<size_t>(member)] == -1)
                owners[static_cast<size_t>(member)] = static_cast<int16_t>(g);
        }
    }
    return owners;
}

int16_t CountMenuNodes(bool topLevelOnly) {
    int16_t count = 0;
    for (TreeNode* node : TreeMenu().Nodes()) {
        if (IsMenuNode(node) && (!topLevelOnly || node->Level() == 1)) ++count;
    }
    return count;
}

TreeNode* FindDuplicateMenu() {
    const TreeModel& tree = TreeMenu();
    // With Menus empty the answer is null even when the tree has nodes.
    if (Menus.empty() || tree.Count() == 0) return nullptr;
    std::vector<TreeNode*> topLevel;
    for (TreeNode* node : tree.Nodes()) {
        if (node->Level() == 1) topLevel.push_back(node);
    }
    for (TreeNode* a : topLevel) {
        for (TreeNode* b : topLevel) {
            // Every pair is compared, ignoring case; the node returned is the earlier one of the
            // first such pair in tree order.
            if (a != b && EqualsNoCase(a->Text(), b->Text())) return a;
        }
    }
    return nullptr;
}

std::u16string GetFreeNodeNumber() {
    std::array<bool, kTotalMenuLimit> taken{};
    for (TreeNode* node : TreeMenu().Nodes()) {
        const std::u16string& key = node->Key();
        if (key == u"Root" || key.starts_with(u"Other_")) continue;
        int slot = PoolSlot(GetField(key, u"_", 1, true));
        // Numbers that PoolSlot refuses mark nothing.
        if (slot >= 0) taken[slot] = true;
    }
    for (int n = 0; n < kTotalMenuLimit; ++n) {
        if (!taken[n]) return PadLeftFixed(n, u"0", 4);
    }
    // "" when every number is taken.
    return u"";
}

bool CheckMenuLimit(bool showMessage) {
    int limit = 0;
    // In launcher mode only the total limit applies; the message names whichever limit was
    // reached.
    if (!LauncherMode && CountMenuNodes(true) >= kTopLevelMenuLimit) {
        limit = kTopLevelMenuLimit;
    } else if (CountMenuNodes(false) >= kTotalMenuLimit) {
        limit = kTotalMenuLimit;
    } else {
        return false;
    }
    if (showMessage) {
        MsgBox(u"メニュー登録最大数に達しています。これ以上登録できません。" + std::u16string(kCrLf) +
                   u"メニューは全てを合計して" + NumberToText(limit) + u"個までしか登録できません。",
               MsgButtons::OK, MsgIcon::Exclamation);
    }
    return true;
}

void ResetMenuModel() {
    // Both are cleared together, so the tree never keeps nodes for entries that are gone.
    Menus.clear();
    TreeMenu().Clear();
}

}  // namespace kb
