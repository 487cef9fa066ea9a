// A video site's search, the selected text opened as an address, and a social bookmark.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_YouTube_SearchMovie() { return SheetLines("YouTube_SearchMovie"); }
StringArray Preset_Miscellaneous_TextToURL() { return SheetLines("Miscellaneous_TextToURL"); }
StringArray Preset_Hatena_AddBookmark() { return SheetLines("Hatena_AddBookmark"); }

}  // namespace kb
