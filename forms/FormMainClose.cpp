#include "forms/FormMainClose.h"

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "forms/FormMainSettings.h"
#include "foundation/TreeModel.h"
#include "platform/App.h"
#include "platform/Prompt.h"

namespace kb::FormMain {

bool QueryUnload(bool finishRequested) {
    if (!finishRequested) {
        constexpr int kCancelIsDefault = 3;
        switch (MsgBox(kCloseQuestion, MsgButtons::YesNoCancel, MsgIcon::Question, kCancelIsDefault)) {
            case MsgResult::No:
                SaveWindowSettings();
                // Nothing saved by choice ends well; after a save that failed it does not.
                app::EndProgram(LastSaveFailed() ? 1 : 0);
            case MsgResult::Yes: break;
            default: return true;
        }
    }
    if (const TreeNode* duplicate = FindDuplicateMenu()) {
        std::u16string text(u"\"");
        text.append(QuotedName(duplicate->Text())).append(u"\"").append(kDuplicateMenuNotice);
        MsgBox(text, MsgButtons::OK, MsgIcon::Information);
        return true;
    }
    // A save that failed has said why; the window stays, to try again or to close without
    // saving.
    if (!SaveMenus(u"")) return true;
    SaveWindowSettings();
    app::EndProgram(0);
}

}  // namespace kb::FormMain
