/*
 * Keeps both of the debug window's text-box states in one file-local struct, so ResetWindowState
 * returns both to their defaults together.
 */
#include "engine/DebugWindowModel.h"

namespace kb::FormDebug {
namespace {

struct State {
    TextBoxState textCons;
    TextBoxState textTool;
};

State g_state;

}  // namespace

TextBoxState& TextCons() { return g_state.textCons; }
TextBoxState& TextTool() { return g_state.textTool; }
void ResetWindowState() { g_state = State{}; }

}  // namespace kb::FormDebug
