/*
 * Holds the developer window's three text boxes in one file-local State; the accessors return
 * references to it, and ResetWindowState replaces it wholesale.
 */
#include "forms/FormDebugModel.h"

namespace kb::FormDebug {
namespace {

struct State {
    TextBoxState textCons;
    TextBoxState textTool;
    TextBoxState textUrl;
};

State g_state;

}  // namespace

TextBoxState& TextCons() { return g_state.textCons; }
TextBoxState& TextTool() { return g_state.textTool; }
TextBoxState& TextUrl() { return g_state.textUrl; }
void ResetWindowState() { g_state = State{}; }

}  // namespace kb::FormDebug
