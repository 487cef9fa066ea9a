#pragma once
// Running what the parameter panel shows, at once, with the search box's text as the page
// input: the editor's browse button and Enter in its search box, and the way launcher-mode
// entries are used. The address and the program start are those of a right-click request.
#include "foundation/TreeModel.h"

namespace kb::FormMain {

// The message when the program an entry or preset names does not exist.
inline constexpr const char16_t* kBrowseProgramMissing =
    u"実行ファイルが見つかりません。正しい実行ファイルを指定してください。";

// Builds the shown preset's address from the panel and opens it with the associated
// program, or starts the program the panel names (the search text one argument). In
// launcher mode an open-with browser the machine does not have gives way to the
// associated program.
void BrowseCurrentEntry();

// Shows each member of the batch group in the panel and browses it, in the tree's order,
// then shows the group again.
void BrowseBatchGroup(TreeNode* node);

}  // namespace kb::FormMain
