#include "engine/Startup.h"

#include <filesystem>

#include "engine/CommandLine.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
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
    // The scripts a save writes name the hand-over folder, and every later request hands
    // over there alone, so its name depends on nothing a session may change. It is made
    // when missing and closed to others when it is the user's own; a request uses it only
    // when it is then the user's alone (PrepareHandOver).
    TempFolder = folders::FromPath(HandOverFolder());
    folders::MakePrivateFolder(folders::ToPath(TempFolder));
    OsBits = 64;
    // A request's hand-over file goes before anything else can end the program, so the
    // script never opens the previous request's address. A request that cannot hand over
    // where its script reads, or whose old file can neither be removed nor emptied, ends
    // here.
    if (!PrepareHandOver(MenuNumberOf(GetCommandOption(u"/m")))) app::EndProgram(1);
    // A second editor on the same data folder ends before it touches anything.
    if (!MenuRunMode && !TakeDataFolderForEditor()) app::EndProgram(1);
    // A request reads the data folder and changes nothing in it: a save its start found
    // unfinished is the editor's to finish.
    if (!MenuRunMode) {
        FileUtil().MakeFolder(DataFolder + u"/Script");
        FinishInterruptedSave();
    }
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
    // export, the notice when the entry's preset no longer exists. The menu file is read
    // once, for the request to use as well.
    CleanOldResultPages();
    ExportPresetSources();
    const int16_t menuIndex = MenuNumberOf(GetCommandOption(u"/m"));
    if (!MenuMayServeRequest(menuIndex, ReadMenuFileForRequest(MenuFileName(), menuIndex))) app::EndProgram(1);
    if (!ShowVanishedPresetNotice(menuIndex)) {
        HandOverNothing(menuIndex);
        app::EndProgram(1);
    }
}

void CleanOldResultPages() {
    // Result pages from before the start of the day seven days ago go; their contents are
    // never read, and one that cannot be deleted stays.
    FileUtil().CleanOldFile(DataFolder + u"/Data", u"ResultPage_*.html", 7);
}

}  // namespace kb
