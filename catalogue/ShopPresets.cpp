// Shopping sites: the online store's product search (through its associate redirect),
// the auction-price site's two searches and the magazine store's search.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Amazon_Search() { return SheetLines("Amazon_Search"); }
StringArray Preset_Fujisan_SearchMagazine() { return SheetLines("Fujisan_SearchMagazine"); }
StringArray Preset_Aucfan_SearchAuction() { return SheetLines("Aucfan_SearchAuction"); }
StringArray Preset_Aucfan_SearchMarketPrice() { return SheetLines("Aucfan_SearchMarketPrice"); }

}  // namespace kb
