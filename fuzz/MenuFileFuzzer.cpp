// The menu file as a request loads it (array mode) from arbitrary bytes: the load never
// fails, the request's one-pass read sees what it sees, and what it loaded saves and loads
// back unchanged once it has been saved.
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
    for (int16_t index : {int16_t{0}, static_cast<int16_t>(full.size() - 1)}) {
        ReadMenuFileForRequest(FromUtf8(file.string()), index);
        fuzz::Check(Menus.size() == full.size(), "the request reads as many entries");
        for (size_t i = 0; i < full.size() && i < Menus.size(); ++i) {
            fuzz::Check(Menus[i].Group == full[i].Group && Menus[i].Title == full[i].Title &&
                            Menus[i].Key == full[i].Key && Menus[i].Style == full[i].Style,
                        "the request reads every entry's preset, key and style");
            if (i == static_cast<size_t>(index)) fuzz::Check(Menus[i] == full[i], "the request reads its entry whole");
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
