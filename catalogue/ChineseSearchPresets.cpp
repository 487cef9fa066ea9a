// Chinese search engine: its web, image and video searches.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Baidu_Search() { return SheetLines("Baidu_Search"); }
StringArray Preset_Baidu_SearchImage() { return SheetLines("Baidu_SearchImage"); }
StringArray Preset_Baidu_SearchVideo() { return SheetLines("Baidu_SearchVideo"); }

}  // namespace kb
