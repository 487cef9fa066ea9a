#pragma once
// Whether the presets the menu's entries name are still in the catalogue, asked without
// building a sheet.
#include "engine/MenuEntry.h"

namespace kb {

// Whether an entry's preset still exists. The entries of a menu mostly come from a few
// presets: the last answer is kept.
class PresetCheck {
public:
    bool operator()(const MenuEntry& entry);

private:
    const MenuEntry* last_ = nullptr;
    bool found_ = false;
};

// False when no entry the tree could take names a preset that no longer exists: then there
// is no notice, and neither the walk nor the batch groups' slots are needed for it. Reads
// only the entries' group, title, key and style.
bool MenuMayHoldVanishedPresets();

}  // namespace kb
