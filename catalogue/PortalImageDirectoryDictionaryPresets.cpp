// The portal's image, registered-site and dictionary searches.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Yahoo_SearchImage() { return SheetLines("Yahoo_SearchImage"); }
StringArray Preset_Yahoo_SearchCategory() { return SheetLines("Yahoo_SearchCategory"); }
StringArray Preset_Yahoo_SearchDictionary() { return SheetLines("Yahoo_SearchDictionary"); }

}  // namespace kb
