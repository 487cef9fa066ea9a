#pragma once
// The one way from the core to the windows. The editor library installs its host when it
// starts; without it (a request, a run without a display) the console host answers, and
// tests install a host of their own. Nothing else in the core knows that a window exists.
#include <memory>
#include <optional>
#include <string>

#include "platform/Prompt.h"

namespace kb {

class WebView;
struct HttpRequest;
struct HttpResponse;

// State objects of the editor's windows that tell the host when the engine changed them, so
// the window shows exactly that part again.
enum class WindowPart {
    DebugLog,     // FormDebug::TextCons
    DebugUrl,     // FormDebug::TextUrl
    SearchBox,    // FormMain::ComboSearch
    StatusBar,    // FormMain::SBar
    Placement,    // FormMain::Placement
    SplitMarker,  // FormMain::ShapeSplit and FormMain::SplitOffset
    Caption,      // FormMain::Caption
    TopPage,      // FormMain::TopPageUrl
    ParameterPanel,  // FormMain::Panel
};

// The file-open dialog: the filter as descriptions and patterns separated by "|" ("実行ファイル|*.exe"),
// the folder it starts in and the file name it proposes ("" for none).
struct FileChooserRequest {
    std::u16string filter;
    std::u16string initialFolder;
    std::u16string fileName;
};

// The steps of the main window's load that only a window can carry out, in the order the
// engine's load runs them (between its own steps on the models).
enum class WindowLoadStep {
    UiFont,             // choose the UI font and apply it to the controls
    DeveloperButtons,   // the developer edition's hidden toolbar buttons shown
    SplitBarColour,     // the splitter bar in the button-face colour
    LauncherPictures,   // launcher mode: the seven pictures exchanged
    ClearPanel,         // the parameter panel emptied, its pictures shown
    ComboDropHeight,    // drop-down lists of 100 rows
    SizeLimits,         // the window kept between the size limits
    DeveloperWindow,    // the developer edition's developer window shown
    WebMainShown,       // the embedded web view made visible
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // A message box; the answer.
    virtual MsgResult ShowMessage(const MessageBoxRequest& request) = 0;
    // The chosen folder's path, or nothing when cancelled.
    virtual std::optional<std::u16string> ChooseFolder(const std::u16string& title) = 0;
    // The chosen existing file's full path, or nothing when cancelled.
    virtual std::optional<std::u16string> ChooseFile(const FileChooserRequest& /*request*/) { return std::nullopt; }
    // The main window's embedded web view; nullptr without a window.
    virtual WebView* WebMain() { return nullptr; }
    // Refills the developer window's menu grid from Menus.
    virtual void RefreshMenuGrid() {}
    // Lets the window system handle the events waiting for it, once.
    virtual void ProcessPendingEvents() {}
    // Waits the given time while the window system goes on handling its events.
    virtual void WaitWithEvents(int milliseconds);
    // One HTTP transfer driven by the host's event loop. False when the host has none:
    // the caller then makes a blocking transfer itself.
    virtual bool Transfer(const HttpRequest& /*request*/, HttpResponse& /*response*/) { return false; }
    // The program ends. A host that returns lets the process exit with the code; the
    // editor's leaves its event loop instead, and the tests' throws.
    virtual void EndProgram(int /*exitCode*/) {}
    // A state object of the main window changed.
    virtual void StateChanged(WindowPart /*part*/) {}
    // A window-side step of the main window's load.
    virtual void WindowLoadStep(WindowLoadStep /*step*/) {}
};

// Prints boxes to standard error and takes their default answers; no window.
class ConsoleHost : public EditorHost {
public:
    MsgResult ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::u16string> ChooseFolder(const std::u16string&) override { return std::nullopt; }
};

// The host in use. Until one is installed: no window; boxes and the folder chooser as the
// editor library's dialogs when a display is available and the library loads (loaded at
// the first box, never before), else the console host's answers.
EditorHost& Host();
// Installs a host; nullptr goes back to the one without a window.
void InstallEditorHost(std::shared_ptr<EditorHost> host);

}  // namespace kb
