// The menu file loaded from arbitrary bytes: a load never fails; the one reader at its two
// depths, the full load's and a request's, gives the same entries (a request builds the
// entry it runs whole, and every entry either whole or its head alone); a file the load
// finds nothing left out of has every key the reader sees taken by an entry (or its
// count); and what a load read saves and loads back unchanged once it has been saved, its
// file never found to hold anything left out.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/Profile.h"

using namespace kb;

namespace {

// Four decimal digits after `prefix`, as the program writes a section's or a slot's number.
std::optional<int> Numbered(std::u16string_view name, std::u16string_view prefix) {
    if (!name.starts_with(prefix) || name.size() != prefix.size() + 4) return std::nullopt;
    name.remove_prefix(prefix.size());
    if (!std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return std::nullopt;
    return std::stoi(ToUtf8(name));
}

// Whether a menu of `count` entries takes key `key` (folded) of a section named `name`
// (folded): the count of [SYSTEM], and the keys an entry has in the sections of its entries.
bool Takes(size_t count, const std::string& name, std::u16string_view key) {
    if (name == "SYSTEM") return key == u"COUNT";
    const auto index = Numbered(FromUtf8(name), u"MENU_");
    if (!index || static_cast<size_t>(*index) >= count) return false;
    for (std::u16string_view field : {u"TEXT", u"GROUP", u"TITLE", u"VERSION", u"KEY", u"INSERT POSITION", u"CONTEXT",
                                      u"FLAG NEW WINDOW", u"STYLE"})
        if (key == field) return true;
    for (std::u16string_view slot : {u"PARAMETER ", u"FLAG USE "})
        if (const auto number = Numbered(key, slot); number && *number < kParameterSlots) return true;
    return false;
}

// Every key line the profile reader sees in `bytes` is taken by a menu of `count` entries:
// in the first section of its name, the first of its name there.
bool EveryKeyTaken(std::string_view bytes, size_t count) {
    bool taken = true;
    std::set<std::string> sections;
    profile::SectionReader reader;
    profile::ScanSections(bytes, [&](std::string_view name, std::string_view lines) {
        const bool first = sections.emplace(name).second;
        std::set<std::u16string> keys;
        reader.ForEach(lines, [&](std::u16string_view key, const auto&) {
            taken = taken && first && keys.emplace(key).second && Takes(count, std::string(name), key);
            return taken;
        });
    });
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    ResetMenuModel();
    const auto file = fuzz::Root() / "Menu.INI";
    const auto copy = fuzz::Root() / "MenuCopy.INI";
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const MenuFileCheck check = ReadMenuFileChecked(FromUtf8(file.string()));
    fuzz::Check(Menus.size() <= 10000, "no more entries than four-digit sections");
    if (!check.leftOut) fuzz::Check(EveryKeyTaken(check.bytes, Menus.size()), "a key left out is found");

    const std::vector<MenuEntry> full = Menus;
    // Every request reads the whole file: a long menu (mostly sections that are missing) is
    // asked for every batch group and a spread of other indexes, and one beyond either end.
    const int last = static_cast<int>(full.size());
    const int stride = last > 256 ? last / 64 : 1;
    for (int index = -1; index <= last; ++index) {
        const bool group = index >= 0 && index < last && full[index].Style == u"BAT";
        if (index > 0 && index < last - 1 && index % stride != 0 && !group) continue;
        ReadMenuFileForRequest(FromUtf8(file.string()), static_cast<int16_t>(index));
        fuzz::Check(Menus.size() == full.size(), "the request reads as many entries");
        for (size_t i = 0; i < full.size() && i < Menus.size(); ++i) {
            MenuEntry head;
            head.Group = full[i].Group;
            head.Title = full[i].Title;
            head.Key = full[i].Key;
            head.Style = full[i].Style;
            fuzz::Check(Menus[i] == full[i] || Menus[i] == head, "the request builds an entry whole or its head alone");
            if (i == static_cast<size_t>(index)) fuzz::Check(Menus[i] == full[i], "the request builds its entry whole");
        }
    }
    Menus = full;

    // A save writes what a later load reads as it was: the first save may still
    // normalise (values are trimmed and unquoted on reading), and the second follow from
    // it (a style read as "BAT\r" is written "BAT " and read back "BAT": a group, whose
    // slots the next save takes from the menu tree, empty here); a third changes nothing.
    const std::u16string copyName = FromUtf8(copy.string());
    for (int round = 0; round < 3; ++round) {
        const std::vector<MenuEntry> saved = Menus;
        fuzz::Check(SaveMenus(copyName), "the menu is written");
        Menus.clear();
        fuzz::Check(!ReadMenuFileChecked(copyName).leftOut, "a saved file holds nothing left out");
        if (round == 2) fuzz::Check(Menus == saved, "a saved menu loads back unchanged");
    }
    ResetMenuModel();  // nothing kept between inputs
    return 0;
}
