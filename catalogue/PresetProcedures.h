#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10. Each returns its sheet's lines; only the catalogue index calls them.
// A new preset brings its description (catalogue/sheets/<identifier>.txt), its procedure
// here and its key in the index (Presets.cpp), in the catalogue's order.
#include "foundation/DynArray.h"

namespace kb {

// Google web search, page-address searches and bookmark (GoogleSearchPresets.cpp).
StringArray Preset_Google_Search();
StringArray Preset_Google_SearchCom();
StringArray Preset_Google_Similar();
StringArray Preset_Google_Links();
StringArray Preset_Google_AddBookmark();

// Any-site templates (FreeSitePresets.cpp).
StringArray Preset_FreeSite_EncodeNon();
StringArray Preset_FreeSite_EncodeSJIS();
StringArray Preset_FreeSite_EncodeUTF8();
StringArray Preset_FreeSite_EncodeEUC();
StringArray Preset_FreeSite_EncodeUNICODE();

}  // namespace kb
