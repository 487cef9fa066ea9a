#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10. Each returns its sheet's lines; only the catalogue index calls them.
// A new preset brings its description (catalogue/sheets/<identifier>.txt), its procedure
// here and its key in the index (Presets.cpp), in the catalogue's order.
#include "foundation/DynArray.h"

namespace kb {

// The search engine's image, book and video searches and translation (GoogleServicePresets.cpp).
StringArray Preset_Google_SearchImage();
StringArray Preset_Google_SearchBook();
StringArray Preset_Google_SearchVideo();
StringArray Preset_Google_Translate();
StringArray Preset_Google_TranslateSearch();

// Online store, magazine store and auction-price site (ShopPresets.cpp).
StringArray Preset_Amazon_Search();
StringArray Preset_Fujisan_SearchMagazine();
StringArray Preset_Aucfan_SearchAuction();
StringArray Preset_Aucfan_SearchMarketPrice();

// Any-site templates (FreeSitePresets.cpp).
StringArray Preset_FreeSite_EncodeNon();
StringArray Preset_FreeSite_EncodeSJIS();
StringArray Preset_FreeSite_EncodeUTF8();
StringArray Preset_FreeSite_EncodeEUC();
StringArray Preset_FreeSite_EncodeUNICODE();

}  // namespace kb
