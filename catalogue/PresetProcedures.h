#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10. Each returns its sheet's lines; only the catalogue index calls them.
// A new preset brings its description (catalogue/sheets/<identifier>.txt), its procedure
// here and its key in the index (Presets.cpp), in the catalogue's order.
#include "foundation/DynArray.h"

namespace kb {

// Any-site templates (FreeSitePresets.cpp).
StringArray Preset_FreeSite_EncodeNon();
StringArray Preset_FreeSite_EncodeSJIS();
StringArray Preset_FreeSite_EncodeUTF8();
StringArray Preset_FreeSite_EncodeEUC();
StringArray Preset_FreeSite_EncodeUNICODE();

// Portal web search (PortalWebSearchPresets.cpp).
StringArray Preset_Yahoo_Search();

// Portal map search and bookmark (PortalMapBookmarkPresets.cpp).
StringArray Preset_Yahoo_SearchMap();
StringArray Preset_Yahoo_AddBookmark();

// Portal image, directory and dictionary searches (PortalImageDirectoryDictionaryPresets.cpp).
StringArray Preset_Yahoo_SearchImage();
StringArray Preset_Yahoo_SearchCategory();
StringArray Preset_Yahoo_SearchDictionary();

// Video site, text as address, social bookmark (VideoTextBookmarkPresets.cpp).
StringArray Preset_YouTube_SearchMovie();
StringArray Preset_Miscellaneous_TextToURL();
StringArray Preset_Hatena_AddBookmark();

// Encyclopedia and second video site (EncyclopediaVideoPresets.cpp).
StringArray Preset_Wikipedia_Search();
StringArray Preset_Niconico_SearchMovie();

}  // namespace kb
