/*
 * Decides whether the main window closes: unless a finish was requested it asks first, then
 * refuses while two top-level texts clash, and otherwise saves the menu and window settings and
 * ends the program; true is returned only where the program goes on.
 */
#include "engine/MainWindowClose.h"

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/WindowSettings.h"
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
                // EndProgram unwinds, so No never falls through to Yes.
                app::EndProgram(0);
            case MsgResult::Yes: break;
            default: return true;
        }
    }
    if (const TreeNode* duplicate = FindDuplicateMenu()) {
        MsgBox(u"\"" + duplicate->Text() + u"\"" + kDuplicateMenuNotice, MsgButtons::OK, MsgIcon::Information);
        return true;
    }
    SaveMenus(u"");
    SaveWindowSettings();
    app::EndProgram(0);
}

}  // namespace kb::FormMain
