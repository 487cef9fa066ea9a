// NAVER searches: one preset per search vertical of the portal's Japanese site.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Naver_Search() { return SheetLines("Naver_Search"); }
StringArray Preset_Naver_SearchWeb() { return SheetLines("Naver_SearchWeb"); }
StringArray Preset_Naver_SearchImage() { return SheetLines("Naver_SearchImage"); }
StringArray Preset_Naver_SearchBlog() { return SheetLines("Naver_SearchBlog"); }
StringArray Preset_Naver_SearchBBS() { return SheetLines("Naver_SearchBBS"); }
StringArray Preset_Naver_SearchSummary() { return SheetLines("Naver_SearchSummary"); }

}  // namespace kb
