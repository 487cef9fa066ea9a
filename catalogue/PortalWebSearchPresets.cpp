// The portal's web search with its advanced-search options.
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_Yahoo_Search() { return SheetLines("Yahoo_Search"); }

}  // namespace kb
