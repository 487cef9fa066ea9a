#pragma once
// The module-level state of the core as a whole.
namespace kb {

// Puts every module-level state of the core back to its start-up value: the settings
// (data folder, start tick), the program's role and request values, the command line,
// the main and developer windows' state and trees, the menu model and the current
// preset. The test programs call it before every test, so that tests run in any order.
void ResetModuleState();

}  // namespace kb
