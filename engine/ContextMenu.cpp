#include "engine/ContextMenu.h"

#include "foundation/RegistryReaders.h"
#include "platform/Registry.h"

namespace kb {

std::u16string MenuExtSubkey(std::u16string_view name) {
    return std::u16string(kMenuExtKey) + u"\\" + std::u16string(name);
}

bool IsRegistrableMenuText(std::u16string_view text) {
    return !text.empty() && text.find(u'\\') == std::u16string_view::npos;
}

bool RegisterMenuExt(std::u16string_view text, std::u16string_view markerName, std::u16string_view scriptPath,
                     int32_t contexts, int32_t index, int32_t flags) {
    // A "\" would register the entry under another subkey's name, where the next load
    // finds no marker and so drops it.
    if (!IsRegistrableMenuText(text)) return false;
    const std::u16string subkey = MenuExtSubkey(text);
    // The key and its values reach the file together (or with the rest of a save).
    registry::Batch batch;
    if (registry::CreateKey(registry::Root::CurrentUser, subkey) != registry::Status::Ok) return false;

    using registry::Value;
    const auto set = [&](std::u16string_view name, const Value& value) {
        return registry::SetValue(registry::Root::CurrentUser, subkey, name, value) == registry::Status::Ok;
    };
    // Each value only when the one before it was written.
    if (set(u"", Value::String(scriptPath)) && set(u"Contexts", Value::Dword(static_cast<uint32_t>(contexts))) &&
        set(markerName, Value::Dword(static_cast<uint32_t>(index))) && flags != 0)
        set(u"Flags", Value::Dword(static_cast<uint32_t>(flags)));
    return batch.Write() == registry::Status::Ok;
}

bool DeleteMenuExt(std::u16string_view text, std::u16string_view markerName) {
    const std::u16string subkey = MenuExtSubkey(text);
    if (!registry::KeyExists(registry::Root::CurrentUser, subkey)) return false;
    registry::Batch batch;
    for (std::u16string_view name : {std::u16string_view(), markerName, std::u16string_view(u"Contexts")})
        registry::DeleteValue(registry::Root::CurrentUser, subkey, name);
    registry::DeleteKey(registry::Root::CurrentUser, subkey);
    batch.Write();
    return true;
}

void DeleteMenuExtByMarker(std::u16string_view markerName) {
    const StringArray names = GetMenuExtNames();
    registry::Batch batch;  // one rewrite of the registry file for all of them
    for (const std::u16string& name : names) {
        bool failed = false;
        RegReadDword(HKEY_CURRENT_USER, MenuExtSubkey(name), markerName, failed);
        if (!failed) DeleteMenuExt(name, markerName);
    }
    batch.Write();
}

StringArray GetMenuExtNames() { return RegGetSubKeyNames(HKEY_CURRENT_USER, kMenuExtKey); }

}  // namespace kb
