// The dictionary application DDWin, started with the selection to look up.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_App_SearchFromDDWin() { return SheetLines("App_SearchFromDDWin"); }

}  // namespace kb
