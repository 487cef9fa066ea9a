/*
 * Turns what the parameter panel shows into an action: the address built from the panel is either
 * opened with its associated program or handed to the program the entry names. BrowseBatchGroup
 * repeats this for each member of a batch group, first showing that member in the panel, because
 * BrowseCurrentEntry reads only the panel.
 */
#include "forms/FormMainBrowse.h"

#include <string>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Request.h"
#include "engine/UrlProcess.h"
#include "engine/Utilities.h"
#include "forms/FormMainCommands.h"
#include "forms/FormMainPanel.h"
#include "foundation/CommonSplit.h"
#include "foundation/Launch.h"
#include "platform/Prompt.h"

namespace kb::FormMain {
namespace {

// An empty window handle and empty arguments are passed: the address itself is the file to open.
void OpenWithAssociatedProgram(const std::u16string& target) {
    LaunchApplication_by_File(windows::WindowHandle{}, target, u"", u"", true);
}

}  // namespace

void BrowseCurrentEntry() {
    std::u16string program;
    PanelUrlDetails details;
    const std::u16string address = BuildUrlFromPanel(program, &details);
    if (program.empty()) {
        OpenWithAssociatedProgram(address);
        return;
    }
    // Launcher-mode entries open in a browser by default; one the machine lacks must not
    // leave the entry unusable.
    if (details.browser && LauncherMode && !FileUtil().Existence(Unquote(program))) {
        OpenWithAssociatedProgram(address);
        return;
    }
    StartEntryProgram(program, address, details.pageValueAt, details.browser,
                      [] { MsgBox(kBrowseProgramMissing, MsgButtons::OK, MsgIcon::Information); });
}

void BrowseBatchGroup(TreeNode* node) {
    if (!node) return;
    // Members with no menu entry, or whose preset is not available, are skipped. Afterwards the
    // group itself is shown again, so the panel does not stay on the last member.
    for (TreeNode* member = node->FirstChild(); member; member = member->NextSibling()) {
        const int16_t i = FindMenuIndex(member->Key());
        if (i < 0 || !PresetAvailable(Menus[i].Group, Menus[i].Title)) continue;
        FormMain::ShowMenuNodeInPanel(member);  // loads the member's preset
        BrowseCurrentEntry();
    }
    FormMain::ShowMenuNodeInPanel(node);
}

}  // namespace kb::FormMain
