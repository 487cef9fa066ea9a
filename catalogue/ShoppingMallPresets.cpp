// Shopping mall: its section searches, all through the mall's affiliate redirect.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

// Each preset passes its identifier to SheetLines and returns the lines that call yields. The
// string, not the function's name, selects the sheet, so editing it changes which sheet is built.
StringArray Preset_Rakuten_SearchIchiba() { return SheetLines("Rakuten_SearchIchiba"); }
StringArray Preset_Rakuten_SearchBooks() { return SheetLines("Rakuten_SearchBooks"); }
StringArray Preset_Rakuten_SearchRental() { return SheetLines("Rakuten_SearchRental"); }
StringArray Preset_Rakuten_SearchDownload() { return SheetLines("Rakuten_SearchDownload"); }
// The string is the lookup key, so it stays exactly as written here, "Rakute_" prefix included.
StringArray Preset_Rakute_SearchAuction() { return SheetLines("Rakute_SearchAuction"); }
StringArray Preset_Rakute_SearchPresent() { return SheetLines("Rakute_SearchPresent"); }
StringArray Preset_Rakute_SearchTravel() { return SheetLines("Rakute_SearchTravel"); }
StringArray Preset_Rakute_SearchTravelStation() { return SheetLines("Rakute_SearchTravelStation"); }

}  // namespace kb
