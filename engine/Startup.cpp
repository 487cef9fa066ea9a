#include "engine/Startup.h"

#include <filesystem>

#include "engine/CommandLine.h"
#include "engine/MenuFile.h"
#include "engine/MenuRegistration.h"
#include "engine/MenuSave.h"
#include "engine/PresetSourceExport.h"
#include "engine/Program.h"
#include "engine/Request.h"
#include "engine/Utilities.h"
#include "engine/WindowLink.h"
#include "foundation/ControlObj.h"
#include "foundation/Settings.h"
#include "foundation/SystemFacts.h"
#include "foundation/UserAgent.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb {

std::u16string ProductSiteUrl() { return u"http://www.kestrelbay.example"; }

namespace {

// The drag cursor's place in the trees' image list.
constexpr int kDragCursorImage = 8;

// The menu tree's drag-and-drop rules: entries onto groups (as members) and before other
// entries; groups only before top-level nodes. Every start gets them: a start with
// arguments ("/keyword words") opens the editor too, and without rules every node drags
// anywhere, a batch group into an entry, where no save registers it.
void SetMenuDragRules() {
    clsTree& tree = MenuTreeUtil();
    tree.InitDragDrop();
    tree.SetDragDrop(u"Context_*", u"Batch_*", 4, -9999, 9999, kDragCursorImage);
    tree.SetDragDrop(u"Context_*", u"Context_*", 3, -9999, 9999, kDragCursorImage);
    tree.SetDragDrop(u"Context_*", u"Other_*", 3, -9999, 9999, kDragCursorImage);
    tree.SetDragDrop(u"Batch_*", u"Context_*", 3, 0, 0, kDragCursorImage);
    tree.SetDragDrop(u"Batch_*", u"Other_*", 3, 0, 0, kDragCursorImage);
}

}  // namespace

void InitializeApplication() {
    CreateUtilityObjects();
    SetMenuDragRules();
    // The system is always version 6 or later here, so the data folder is the user's
    // application data folder + "/Kestrelbay".
    DataFolder = GetSpecialFolderPath(CSIDL_COMMON_APPDATA) + u"/Kestrelbay";
    // The hand-over files go into a folder of the program's own in the user's private
    // temporary folder, held to the same rule as that folder: a link or someone else's
    // folder planted there would let another user change the address a script opens.
    // Without such a folder they stay in the data folder rather than landing wherever the
    // program happened to start.
    const std::u16string temp = GetSpecialFolderPath(FOLDER_TEMP);
    TempFolder = temp + u"Kestrelbay";
    if (temp.empty() || !folders::MakePrivateFolder(folders::ToPath(TempFolder))) {
        TempFolder = DataFolder + u"/Temp/Kestrelbay";
        FileUtil().MakeFolder(TempFolder);
    }
    OsBits = 64;
    // A request's hand-over file goes before anything else can end the program, so the
    // script never opens the previous request's address.
    // One that can neither be removed nor emptied would hand the old address over: the
    // request ends here instead.
    if (!RemoveHandOverFile(MenuNumberOf(GetCommandOption(u"/m")))) app::EndProgram(1);
    // A second editor on the same data folder ends before it touches anything.
    if (!MenuRunMode && !TakeDataFolderForEditor()) app::EndProgram(1);
    FileUtil().MakeFolder(DataFolder + u"/Script");
    if (!MenuRunMode) FinishInterruptedSave();
    RemoveStaleHandOverTemporaries();
    // Only web access uses it, which a request never needs.
    if (!MenuRunMode) BuildUserAgent();
    if (MenuRunMode)
        LoadMainWindowForRequest();
    else if (WindowLink* window = ConnectedWindow())
        window->LoadMainWindow();
}

void LoadMainWindowForRequest() {
    // Only what is seen outside the window: old result pages, the developer edition's
    // export, the notice about presets that no longer exist. The menu file is read once,
    // for the request to use as well.
    CleanOldResultPages();
    ExportPresetSources();
    FinishInterruptedSaveForRequest();
    ReadMenuFileForRequest(MenuFileName(), MenuNumberOf(GetCommandOption(u"/m")));
    ShowVanishedPresetNotice();
}

void CleanOldResultPages() {
    // Result pages from before the start of the day seven days ago go; their contents are
    // never read, and one that cannot be deleted stays.
    FileUtil().CleanOldFile(DataFolder + u"/Data", u"ResultPage_*.html", 7);
}

}  // namespace kb
