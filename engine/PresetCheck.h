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

}  // namespace kb
