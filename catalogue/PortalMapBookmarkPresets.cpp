// The portal's map search (its keyword EUC-encoded) and its bookmark, which sends the
// page title with the page address.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Yahoo_SearchMap() { return SheetLines("Yahoo_SearchMap"); }
StringArray Preset_Yahoo_AddBookmark() { return SheetLines("Yahoo_AddBookmark"); }

}  // namespace kb
