#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10. Each returns its sheet's lines; only the catalogue index calls them.
// A new preset brings its description (catalogue/sheets/<identifier>.txt), its procedure
// here and its key in the index (Presets.cpp), in the catalogue's order.
#include "foundation/DynArray.h"

namespace kb {

// Price comparison (PriceComparisonPresets.cpp).
StringArray Preset_Kakaku_Search();
StringArray Preset_BestGate_Search();

// The maker's browsers and the program's own editor and launcher (MakerPresets.cpp).
StringArray Preset_Open_KestrelbayForSetting();
StringArray Preset_Open_KestrelbayLauncher();
StringArray Preset_Open_Glintvoyage();
StringArray Preset_Open_Sorrelgate();

// Browser launchers (BrowserPresets.cpp).
StringArray Preset_Browser_Firefox();
StringArray Preset_Browser_Opera();
StringArray Preset_Browser_GoogleChrome();
StringArray Preset_Browser_Vivaldi();
StringArray Preset_Browser_Lunascape();
StringArray Preset_Browser_IE();
StringArray Preset_Browser_Other();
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

// Chinese search engine (ChineseSearchPresets.cpp).
StringArray Preset_Baidu_Search();
StringArray Preset_Baidu_SearchImage();
StringArray Preset_Baidu_SearchVideo();

// Shopping mall (ShoppingMallPresets.cpp).
StringArray Preset_Rakuten_SearchIchiba();
StringArray Preset_Rakuten_SearchBooks();
StringArray Preset_Rakuten_SearchRental();
StringArray Preset_Rakuten_SearchDownload();
StringArray Preset_Rakute_SearchAuction();
StringArray Preset_Rakute_SearchPresent();
StringArray Preset_Rakute_SearchTravel();
StringArray Preset_Rakute_SearchTravelStation();

// Bulletin board (BulletinBoardPresets.cpp).
StringArray Preset_2ch_SearchThread();
StringArray Preset_2ch_BrowserOpen();
// The dictionary application (DictionaryAppPresets.cpp).
StringArray Preset_App_SearchFromDDWin();

// Local files (LocalFilePresets.cpp).
StringArray Preset_Local_Exec();
StringArray Preset_Local_Open();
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
