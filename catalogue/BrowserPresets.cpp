// Browser launchers: the page, the link or the selection opened in another browser.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Browser_Firefox() { return SheetLines("Browser_Firefox"); }
StringArray Preset_Browser_Opera() { return SheetLines("Browser_Opera"); }
StringArray Preset_Browser_GoogleChrome() { return SheetLines("Browser_GoogleChrome"); }
StringArray Preset_Browser_Vivaldi() { return SheetLines("Browser_Vivaldi"); }
StringArray Preset_Browser_Lunascape() { return SheetLines("Browser_Lunascape"); }
StringArray Preset_Browser_IE() { return SheetLines("Browser_IE"); }
StringArray Preset_Browser_Other() { return SheetLines("Browser_Other"); }

}  // namespace kb
