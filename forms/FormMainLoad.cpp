/*
 * Runs the main window's load as one fixed sequence. Model-side steps (settings, caption,
 * preset-source export, preset tree, menu tree, panel, size limits, menus, top page and search
 * text) alternate with WindowLoadStep calls, so the editor host does its widget work at each of
 * those points. Every model value the window shows is set first and then announced with
 * StateChanged for just its own part.
 */
#include "forms/FormMainLoad.h"

#include "engine/CommandLine.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/PresetSourceExport.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPresetTree.h"
#include "forms/FormMainSettings.h"
#include "foundation/Common.h"
#include "foundation/ControlObj.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/clsWEB.h"
#include "platform/App.h"
#include "platform/EditorHost.h"

namespace kb::FormMain {
namespace {

// The address of the version top page on the product site.
std::u16string BuildTopPageUrl() {
    // The address is the product site, then a path that depends on launcher mode, then the major
    // version through PadLeftFixed with "0" and 2, then the minor and revision numbers, then
    // ".htm".
    std::u16string url = ProductSiteUrl();
    url += LauncherMode ? u"/Version/Launcher/TopPage_" : u"/Version/TopPage_";
    url += PadLeftFixed(VersionMajor(), u"0", 2) + NumberToText(VersionMinor()) + NumberToText(VersionRevision()) +
           u".htm";
    return url;
}

}  // namespace

void LoadMainWindow() {
    EditorHost& window = Host();
    LoadWindowSettings();
    window.WindowLoadStep(WindowLoadStep::UiFont);
    FormMain::Caption() = app::Title() + (LauncherMode ? u"ランチャ " : u" ") + GetVersionText();
    window.StateChanged(WindowPart::Caption);
    if (IsDeveloperEdition()) window.WindowLoadStep(WindowLoadStep::DeveloperButtons);
    window.WindowLoadStep(WindowLoadStep::SplitBarColour);
    if (LauncherMode) window.WindowLoadStep(WindowLoadStep::LauncherPictures);
    // Before the preset tree is read; in the developer edition it may end the program.
    ExportPresetSources();
    LoadPresetTree();
    // The menu tree and the panel are emptied before LoadMenus fills them, and the cleared panel
    // shows its title picture.
    ResetMenuTree();
    ClearParameterPanel(true);
    window.WindowLoadStep(WindowLoadStep::ClearPanel);
    window.WindowLoadStep(WindowLoadStep::ComboDropHeight);
    SetWindowSizeLimits();
    window.WindowLoadStep(WindowLoadStep::SizeLimits);
    if (IsDeveloperEdition()) window.WindowLoadStep(WindowLoadStep::DeveloperWindow);
    LoadMenus(u"", 0);
    window.WindowLoadStep(WindowLoadStep::WebMainShown);
    FormMain::TopPageUrl() = BuildTopPageUrl();
    window.StateChanged(WindowPart::TopPage);
    // A local clsWEB is bound to the window's web view only to start the navigation to the top
    // page.
    clsWEB web;
    web.Object(window.WebMain());
    web.PageNavigate(FormMain::TopPageUrl());
    // The option comes percent-encoded as UTF-8. When it is absent or decodes to nothing, the
    // search box keeps the text it was loaded with.
    std::u16string keyword = PercentDecodeUtf8(GetCommandOption(u"/keyword"));
    if (!keyword.empty()) {
        FormMain::ComboSearch().Text = keyword;
        window.StateChanged(WindowPart::SearchBox);
    }
}

}  // namespace kb::FormMain
