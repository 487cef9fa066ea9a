#pragma once
// Tree models written as short texts, so a test states a whole tree in one line.
#include <string>
#include <vector>

#include "foundation/TreeModel.h"
#include "platform/CodePage.h"

namespace kb::test {

// The visual shape: each key followed by its children in brackets, siblings separated by
// commas: "Root[A,B[B1]]".
inline std::string ShapeOf(const std::vector<TreeNode*>& nodes) {
    std::string out;
    for (TreeNode* n : nodes) {
        if (!out.empty()) out.push_back(',');
        out.append(ToUtf8(n->Key()));
        if (!n->Children().empty()) {
            out.push_back('[');
            out.append(ShapeOf(n->Children()));
            out.push_back(']');
        }
    }
    return out;
}
inline std::string ShapeOf(const TreeModel& tree) { return ShapeOf(tree.TopLevel()); }

// Keys separated by blanks ("-" for no node), e.g. the node collection in its order.
inline std::string KeysOf(const std::vector<TreeNode*>& nodes) {
    std::string out;
    for (TreeNode* n : nodes) {
        if (!out.empty()) out.push_back(' ');
        out.append(n ? ToUtf8(n->Key()) : std::string("-"));
    }
    return out;
}

}  // namespace kb::test
