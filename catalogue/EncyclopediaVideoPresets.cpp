// The encyclopedia's article for the selected text, and a second video site's search.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Wikipedia_Search() { return SheetLines("Wikipedia_Search"); }
StringArray Preset_Niconico_SearchMovie() { return SheetLines("Niconico_SearchMovie"); }

}  // namespace kb
