#pragma once
// One procedure per built-in preset, named "Preset_" and the identifier its sheet holds
// in r0 c10, declared from the preset table (catalogue/PresetTable.def). Each returns its
// sheet's lines; only the catalogue index and the tests of the presets call them.
#include "foundation/DynArray.h"

namespace kb {

#define KB_PRESET(identifier, key) StringArray Preset_##identifier();
#include "catalogue/PresetTable.def"
#undef KB_PRESET

}  // namespace kb
