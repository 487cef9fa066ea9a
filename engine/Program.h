#pragma once
// Module state of the program's entry: the role, the command-line values and the
// installed browsers. Set once at start-up, read everywhere.
#include <optional>
#include <string>

namespace kb {

extern bool LauncherMode;          // "/launcher" given: own menu file, nothing registered
extern bool StartedWithArguments;  // arguments given without "/launcher"
extern bool MenuRunMode;           // a right-click request is being served

// Values of "/m", "/ps", "/pu", "/pl", "/pt", "/e" ("" when absent).
extern std::u16string ArgMenu;
extern std::u16string ArgSelection;
extern std::u16string ArgPageUrl;
extern std::u16string ArgLink;
extern std::u16string ArgTitle;
extern std::u16string ArgEvent;
// Values of "/id" (none when the switch is absent: a Run line of an earlier build) and
// "/batch" ("" when absent).
extern std::optional<std::u16string> ArgIdentity;
extern std::u16string ArgBatch;

// Full paths of the browsers' executables, "" when missing.
extern std::u16string IeExePath;
extern std::u16string FirefoxExePath;
extern std::u16string OperaExePath;
extern std::u16string VivaldiExePath;
extern std::u16string ChromeExePath;

// The private temporary folder of the program (the system's temporary folder + "Kestrelbay").
extern std::u16string TempFolder;

// Puts every value above back to its start-up state (for tests).
void ResetProgramState();

// The version as the caption shows it: major, ".", minor and revision run together.
std::u16string GetVersionText();
std::u16string VersionText(int major, int minor, int revision);
int VersionMajor();
int VersionMinor();
int VersionRevision();

// The developer log: in the developer edition the text becomes the last line of the
// developer window's log (which keeps the last 8192 characters; the window models are
// told, engine/WindowLink.h) and, with `toFile`, is appended as one line to "Debug.Log"
// in app::ProgramOutputFolder(). Outside the developer edition it does nothing.
void WriteDebugLog(const std::u16string& text, bool toFile);

// Called around waiting for a page; a hook that does nothing.
void ShowBusy(bool busy);

// Connects the web class (foundation/WebSink.h) to ShowBusy and WriteDebugLog above and
// to GetVersionText; done once at start.
void ConnectWebClass();

}  // namespace kb
