// Local files: a chosen program run with the page value, or a chosen file opened.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Local_Exec() { return SheetLines("Local_Exec"); }
StringArray Preset_Local_Open() { return SheetLines("Local_Open"); }

}  // namespace kb
