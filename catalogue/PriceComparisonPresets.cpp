// Price comparison: keyword searches on two comparison sites.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Kakaku_Search() { return SheetLines("Kakaku_Search"); }
StringArray Preset_BestGate_Search() { return SheetLines("BestGate_Search"); }

}  // namespace kb
