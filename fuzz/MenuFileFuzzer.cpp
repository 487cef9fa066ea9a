// The menu file loaded from arbitrary bytes: a load never fails; the one reader at its two
// depths, the full load's and a request's, gives the same entries (a request builds the
// entry it runs whole, and every entry either whole or its head alone); and what a load
// read saves and loads back unchanged once it has been saved.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    ResetMenuModel();
    const auto file = fuzz::Root() / "Menu.INI";
    const auto copy = fuzz::Root() / "MenuCopy.INI";
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));

    LoadMenus(FromUtf8(file.string()), -1);
    fuzz::Check(Menus.size() <= 10000, "no more entries than four-digit sections");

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
        LoadMenus(copyName, -1);
        if (round == 2) fuzz::Check(Menus == saved, "a saved menu loads back unchanged");
    }
    ResetMenuModel();  // nothing kept between inputs
    return 0;
}
