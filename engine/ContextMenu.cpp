#include "engine/ContextMenu.h"

#include "foundation/WindowsAPI.h"
#include "platform/Registry.h"

namespace kb {

bool DeleteMenuExt(std::u16string_view text, std::u16string_view markerName) {
    std::u16string path = std::u16string(kMenuExtKey) + u"\\" + std::u16string(text);
    if (!registry::KeyExists(registry::Root::CurrentUser, path)) return false;
    for (std::u16string_view value : {std::u16string_view(), markerName, std::u16string_view(u"Contexts")})
        registry::DeleteValue(registry::Root::CurrentUser, path, value);
    registry::DeleteKey(registry::Root::CurrentUser, path);
    return true;
}

void DeleteMenuExtByMarker(std::u16string& markerName) {
    StringArray names = GetMenuExtNames();
    for (const auto& name : names) {
        bool failed = false;
        RegReadDword(HKEY_CURRENT_USER, std::u16string(kMenuExtKey) + u"\\" + name, markerName, failed);
        if (!failed) DeleteMenuExt(name, markerName);
    }
}

StringArray GetMenuExtNames() { return RegGetSubKeyNames(HKEY_CURRENT_USER, kMenuExtKey); }

}  // namespace kb
