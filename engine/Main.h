#pragma once
// The program's entry: reads the command line, runs the start-up both roles share, and
// chooses between serving one right-click request and opening the editor.
#include <cstdint>
#include <string>

namespace kb {

class WindowLink;

// The entry. In the request role it never returns (the program ends there). The window
// program passes its window models, which it connects before anything else runs (the
// start-up then runs their main window's load); the request program has none, since it
// hands every start but a request to the window program.
int Main(int argc, char** argv, WindowLink* window = nullptr);

// Whether the command line asks for a right-click request (Main serves it, or ends it at
// once when "/m" names no possible entry) rather than the editor.
bool IsRequestCommandLine(int argc, char** argv);

// Sets StartedWithArguments and LauncherMode from the command line.
void ReadLauncherSwitch();

// Reads the request values (page values percent-decoded, as the scripts send them; the
// entry's identity and batch place as they stand) and returns the menu number: -1 unless
// "/m" holds a number that fits.
int16_t ReadRequestValues();

// Fills the browsers' executable paths ("" for a browser that is not installed).
void ResolveBrowserPaths();

}  // namespace kb
