// Yahoo's Japanese services: page translation and the auction, shopping, travel and
// finance searches.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Yahoo_SearchShopping() { return SheetLines("Yahoo_SearchShopping"); }
StringArray Preset_Yahoo_SearchFinance() { return SheetLines("Yahoo_SearchFinance"); }
StringArray Preset_Yahoo_SearchAuction() { return SheetLines("Yahoo_SearchAuction"); }
StringArray Preset_Yahoo_SearchTravel() { return SheetLines("Yahoo_SearchTravel"); }
StringArray Preset_Yahoo_Translate() { return SheetLines("Yahoo_Translate"); }

}  // namespace kb
