#pragma once
// The main window's two trees, kept without a window: the engine builds and edits them in
// both roles, and the editor's tree widgets are views of them.
#include "foundation/TreeModel.h"

namespace kb::FormMain {

// The menu tree: "Root", the entries, the batch groups with their members and, in
// browser mode, other programs' context-menu entries.
TreeModel& TreeMenu();
// The preset tree: groups and presets.
TreeModel& TreeProj();

// Empties both trees (for tests).
void ResetTrees();

}  // namespace kb::FormMain
