/*
 * Holds all of the window's non-tree state in one file-local State value. Each accessor hands back
 * a reference into that value, so callers edit it in place, and ResetWindowState replaces the
 * whole value with its defaults.
 */
#include "forms/FormMainModel.h"

namespace kb::FormMain {
namespace {

struct State {
    FormPlacement placement;
    ShapeState shapeSplit{0, 4};  // an 8 x 4 pixel marker
    int16_t splitOffset = 0;
    ComboBoxState comboSearch;
    StatusBarState sbar;
    std::u16string caption;
    std::u16string topPageUrl;
};

State g_state;

}  // namespace

FormPlacement& Placement() { return g_state.placement; }
ShapeState& ShapeSplit() { return g_state.shapeSplit; }
int16_t& SplitOffset() { return g_state.splitOffset; }
ComboBoxState& ComboSearch() { return g_state.comboSearch; }
StatusBarState& SBar() { return g_state.sbar; }
std::u16string& Caption() { return g_state.caption; }
std::u16string& TopPageUrl() { return g_state.topPageUrl; }
void ResetWindowState() { g_state = State{}; }

}  // namespace kb::FormMain
