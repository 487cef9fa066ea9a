// The English-Japanese dictionary search and the two microblog presets (search, post).
#include "catalogue/PresetProcedures.h"
#include "catalogue/Presets.h"

namespace kb {

StringArray Preset_SpaceALC_SearchEijiro() { return SheetLines("SpaceALC_SearchEijiro"); }
StringArray Preset_Twitter_Search() { return SheetLines("Twitter_Search"); }
StringArray Preset_Twitter_Tweet() { return SheetLines("Twitter_Tweet"); }

}  // namespace kb
