// The maker's browsers and this program's own editor and launcher.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Open_KestrelbayForSetting() { return SheetLines("Open_KestrelbayForSetting"); }
StringArray Preset_Open_KestrelbayLauncher() { return SheetLines("Open_KestrelbayLauncher"); }
StringArray Preset_Open_Glintvoyage() { return SheetLines("Open_Glintvoyage"); }
StringArray Preset_Open_Sorrelgate() { return SheetLines("Open_Sorrelgate"); }

}  // namespace kb
