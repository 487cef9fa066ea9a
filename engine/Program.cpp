/*
 * Holds the program's module-wide globals and builds the version text. The developer log is routed
 * to a file and to the connected window. ConnectWebClass gives the web class a static sink whose
 * overrides forward to the free functions here, so the sink outlives every call the web class
 * makes through it.
 */
#include "engine/Program.h"

#include "engine/WindowLink.h"
#include "foundation/Math.h"
#include "foundation/NumberText.h"
#include "foundation/Settings.h"
#include "foundation/WebSink.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb {

bool LauncherMode = false;
bool StartedWithArguments = false;
bool MenuRunMode = false;
std::u16string ArgMenu;
std::u16string ArgSelection;
std::u16string ArgPageUrl;
std::u16string ArgLink;
std::u16string ArgTitle;
std::u16string ArgEvent;
std::optional<std::u16string> ArgIdentity;
std::u16string ArgBatch;
std::u16string IeExePath;
std::u16string FirefoxExePath;
std::u16string OperaExePath;
std::u16string VivaldiExePath;
std::u16string ChromeExePath;
std::u16string TempFolder;

int VersionMajor() { return KB_VERSION_MAJOR; }
int VersionMinor() { return KB_VERSION_MINOR; }
int VersionRevision() { return KB_VERSION_REVISION; }

std::u16string VersionText(int major, int minor, int revision) {
    // For 2, 0, 5 this gives "2.05".
    return NumberToText(major) + u"." + NumberToText(minor) + NumberToText(revision);
}

std::u16string GetVersionText() { return VersionText(VersionMajor(), VersionMinor(), VersionRevision()); }

void ResetProgramState() {
    // ArgIdentity goes back to having no value, not to an empty string, which is how an absent
    // "/id" is told apart.
    LauncherMode = StartedWithArguments = MenuRunMode = false;
    ArgIdentity.reset();
    for (auto* s : {&ArgMenu, &ArgSelection, &ArgPageUrl, &ArgLink, &ArgTitle, &ArgEvent, &ArgBatch, &IeExePath,
                    &FirefoxExePath, &OperaExePath, &VivaldiExePath, &ChromeExePath, &TempFolder})
        s->clear();
}

void WriteDebugLog(const std::u16string& text, bool toFile) {
    if (!IsDeveloperEdition()) return;
    if (toFile) AppendLogLine(folders::FromPath(app::ProgramOutputFolder() / "Debug.Log"), text);
    // The window line is written whether or not toFile is set, and only while a window is
    // connected.
    if (WindowLink* window = ConnectedWindow()) window->DeveloperLogLine(text);
}

void ShowBusy(bool) {}

void ConnectWebClass() {
    struct ProgramWebSink final : WebSink {
        void ShowBusy(bool busy) override { kb::ShowBusy(busy); }
        void WriteDebugLog(const std::u16string& text, bool toFile) override { kb::WriteDebugLog(text, toFile); }
        std::u16string VersionText() const override { return GetVersionText(); }
    };
    // The sink is static so that the pointer handed to SetWebSink stays valid after this function
    // returns; a second call registers the same object again.
    static ProgramWebSink sink;
    SetWebSink(&sink);
}

}  // namespace kb
