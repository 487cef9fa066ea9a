#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10. Each returns its sheet's lines; only the catalogue index calls them.
// A new preset brings its description (catalogue/sheets/<identifier>.txt), its procedure
// here and its key in the index (Presets.cpp), in the catalogue's order.
#include "foundation/DynArray.h"

namespace kb {

// NAVER searches (NaverPresets.cpp).
StringArray Preset_Naver_Search();
StringArray Preset_Naver_SearchWeb();
StringArray Preset_Naver_SearchImage();
StringArray Preset_Naver_SearchBlog();
StringArray Preset_Naver_SearchBBS();
StringArray Preset_Naver_SearchSummary();

// English dictionary and microblog (DictionaryAndMicroblogPresets.cpp).
StringArray Preset_SpaceALC_SearchEijiro();
StringArray Preset_Twitter_Search();
StringArray Preset_Twitter_Tweet();

// Yahoo translation, auction, shopping, travel and finance (YahooServicesPresets.cpp).
StringArray Preset_Yahoo_SearchShopping();
StringArray Preset_Yahoo_SearchFinance();
StringArray Preset_Yahoo_SearchAuction();
StringArray Preset_Yahoo_SearchTravel();
StringArray Preset_Yahoo_Translate();

// Any-site templates (FreeSitePresets.cpp).
StringArray Preset_FreeSite_EncodeNon();
StringArray Preset_FreeSite_EncodeSJIS();
StringArray Preset_FreeSite_EncodeUTF8();
StringArray Preset_FreeSite_EncodeEUC();
StringArray Preset_FreeSite_EncodeUNICODE();

}  // namespace kb
