#pragma once
// The window models as the engine sees them (engine/WindowLink.h), and the module-level
// state of the whole core.
#include "engine/WindowLink.h"

namespace kb {

// The window models' side of the link: the main window's load, the developer window's
// grid and the status bar's count after a menu change, the developer log's window.
WindowLink& WindowModels();

// Puts every module-level state of the core back to its start-up value: the engine's
// (ResetEngineState), the main and developer windows' state and trees, and the window
// models connected to the engine. The test programs of the whole core call it before every
// test, so that tests run in any order.
void ResetModuleState();

}  // namespace kb
