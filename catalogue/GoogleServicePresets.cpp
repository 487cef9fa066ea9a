// The search engine's image, book and video searches and its two translation services.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Google_SearchImage() { return SheetLines("Google_SearchImage"); }
StringArray Preset_Google_SearchBook() { return SheetLines("Google_SearchBook"); }
StringArray Preset_Google_SearchVideo() { return SheetLines("Google_SearchVideo"); }
StringArray Preset_Google_Translate() { return SheetLines("Google_Translate"); }
StringArray Preset_Google_TranslateSearch() { return SheetLines("Google_TranslateSearch"); }

}  // namespace kb
