// Google: web search on the Japanese and the .com site, the searches for pages linking
// to or like a page address, and adding a page to the bookmarks.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Google_Search() { return SheetLines("Google_Search"); }
StringArray Preset_Google_SearchCom() { return SheetLines("Google_SearchCom"); }
StringArray Preset_Google_Similar() { return SheetLines("Google_Similar"); }
StringArray Preset_Google_Links() { return SheetLines("Google_Links"); }
StringArray Preset_Google_AddBookmark() { return SheetLines("Google_AddBookmark"); }

}  // namespace kb
