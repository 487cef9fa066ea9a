// Bulletin board: its thread-title search, and opening a page in a board browser.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_2ch_SearchThread() { return SheetLines("2ch_SearchThread"); }
StringArray Preset_2ch_BrowserOpen() { return SheetLines("2ch_BrowserOpen"); }

}  // namespace kb
