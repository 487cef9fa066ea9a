#pragma once
// The module-level state of the layers up to the engine: what a right-click request has.
namespace kb {

// Puts every module-level state up to the engine back to its start-up value: the settings
// (data folder, start tick), the program's role and request values, the command line, the
// menu model (the menu tree included), the save's state and the current preset. The test
// programs of the engine call it before every test, so that tests run in any order.
void ResetEngineState();

}  // namespace kb
