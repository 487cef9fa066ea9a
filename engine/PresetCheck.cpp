/*
 * Tells whether a menu entry's preset is built in, asking the catalogue only when the group or
 * title differs from the previous entry's.
 */
#include "engine/PresetCheck.h"

#include "catalogue/Presets.h"

namespace kb {

bool PresetCheck::operator()(const MenuEntry& entry) {
    if (!last_ || last_->Group != entry.Group || last_->Title != entry.Title)
        found_ = HasBuiltInPreset(entry.Group, entry.Title);
    last_ = &entry;
    return found_;
}

}  // namespace kb
