#include "engine/PresetCheck.h"

#include "catalogue/Presets.h"
#include "engine/IeMenu.h"

namespace kb {

bool PresetCheck::operator()(const MenuEntry& entry) {
    if (!last_ || last_->Group != entry.Group || last_->Title != entry.Title)
        found_ = HasBuiltInPreset(entry.Group, entry.Title);
    last_ = &entry;
    return found_;
}

bool MenuMayHoldVanishedPresets() {
    PresetCheck hasPreset;
    for (const MenuEntry& entry : Menus) {
        // A batch group's own preset is looked up only when it is some group's member,
        // which carries a "Context_" key.
        if (entry.Style == u"BAT" && !entry.Key.starts_with(u"Context_")) continue;
        if (!hasPreset(entry)) return true;
    }
    return false;
}

}  // namespace kb
