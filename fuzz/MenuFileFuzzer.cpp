// The menu file loaded from arbitrary bytes: a load never fails; the one reader at its two
// depths, the full load's and a request's, gives the same entries (a request builds the
// entry it runs whole, and every entry either whole or its head alone); a file the load
// finds nothing left out of has every key the reader sees taken by an entry (or its
// count); and what a load read saves and loads back as it was, its file never found to
// hold anything left out. The editor's full load drops an entry only with the file kept
// aside.
//
// Then a menu as the editor may hold it, built from the same input: values of any length
// and any characters, quotes and blanks at either end. A save refuses it exactly when a
// value would not read back as it is, and writes nothing then; otherwise the load and a
// request read back every entry as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "fuzz/FuzzSupport.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Profile.h"
#include "platform/SafeFile.h"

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

// The menu with the versions of `other`: a save writes a version to seven digits, so a
// version read more exactly comes back rounded.
std::vector<MenuEntry> WithVersionsOf(std::vector<MenuEntry> menu, const std::vector<MenuEntry>& other) {
    for (size_t i = 0; i < menu.size() && i < other.size(); ++i) menu[i].Version = other[i].Version;
    return menu;
}

// A menu built from the input's text (fuzz::Text) cut at U+001F into pieces: a piece's
// first unit chooses one of four entries and one of its values, the rest of the piece is
// the value (a text, or the units a number is made of).
std::vector<MenuEntry> MenuOf(std::u16string_view text) {
    std::vector<MenuEntry> menu;
    while (!text.empty()) {
        const size_t end = std::min(text.find(u'\x1F'), text.size());
        const std::u16string_view piece = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (piece.empty()) continue;
        const size_t index = piece[0] / 60 % 4;
        const int field = piece[0] % 60;
        const std::u16string value(piece.substr(1));
        if (menu.size() <= index) menu.resize(index + 1);
        MenuEntry& entry = menu[index];
        const auto unit = [&](size_t i) { return i < value.size() ? value[i] : char16_t{0}; };
        switch (field) {
            case 0: entry.Text = value; break;
            case 1: entry.Group = value; break;
            case 2: entry.Title = value; break;
            case 3: entry.Key = value; break;
            case 4: entry.Style = value; break;
            // Hundredths, as the presets' versions go: seven digits hold them exactly.
            case 55: entry.Version = static_cast<float>(unit(0) % 10000) / 100; break;
            case 56: entry.InsertPosition = static_cast<int16_t>(unit(0)); break;
            case 57: entry.Context = static_cast<int16_t>(unit(0)); break;
            case 58: entry.OpenMode = static_cast<int32_t>(unit(0) | (static_cast<uint32_t>(unit(1)) << 16)); break;
            case 59:
                for (char16_t c : value) entry.FlagUse[c % kParameterSlots] = !entry.FlagUse[c % kParameterSlots];
                break;
            default: entry.Parameter[field - 5] = value; break;
        }
    }
    return menu;
}

// The value of `entry` a key of the file names.
template <typename Entry>
auto& ValueOf(Entry& entry, std::u16string_view key) {
    if (const auto slot = Numbered(key, u"PARAMETER ")) return entry.Parameter[*slot];
    if (key == u"TEXT") return entry.Text;
    if (key == u"GROUP") return entry.Group;
    if (key == u"TITLE") return entry.Title;
    if (key == u"KEY") return entry.Key;
    return entry.Style;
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

    // The editor's full load in either mode: an entry it drops (a preset not found, in
    // browser mode one that no registration lists) goes only once the file is kept aside as
    // it was, or no save of the run may write over it.
    for (const bool launcher : {true, false}) {
        LauncherMode = launcher;
        ResetMenuModel();
        ResetMenuSaveState();
        for (const auto& item : std::filesystem::directory_iterator(fuzz::Root()))
            if (IsCopyAsideName(item.path().filename().native(), "Menu.INI")) std::filesystem::remove(item.path());
        LoadMenus(FromUtf8(file.string()), 0);
        if (Menus.size() >= full.size()) continue;
        bool keptAside = false;
        for (const auto& item : std::filesystem::directory_iterator(fuzz::Root()))
            keptAside = keptAside || (IsCopyAsideName(item.path().filename().native(), "Menu.INI") &&
                                      ReadPlainFile(item.path()).bytes == check.bytes);
        fuzz::Check(keptAside || !Session().refusal.empty(), "a load drops entries only with the file kept aside");
    }
    LauncherMode = false;
    ResetMenuSaveState();
    ResetMenuModel();
    Menus = full;

    // A save writes what a later load reads as it was (a batch group with the slots the save
    // took from the menu tree, empty here), but for a version read more exactly than a save
    // writes it, which the load finds left out; once saved, the version too. Whatever a file
    // holds, what the load read of it the file can hold.
    const std::u16string copyName = FromUtf8(copy.string());
    fuzz::Check(!FirstValueTheMenuFileCannotHold(), "a value read holds no character the file cannot hold");
    for (int round = 0; round < 3; ++round) {
        fuzz::Check(SaveMenus(copyName), "the menu is written");
        const std::vector<MenuEntry> saved = Menus;
        Menus.clear();
        fuzz::Check(!ReadMenuFileChecked(copyName).leftOut, "a saved file holds nothing left out");
        fuzz::Check(WithVersionsOf(Menus, saved) == saved, "a saved menu loads back as it was");
        if (round == 0 && !check.leftOut)
            fuzz::Check(Menus == saved, "a menu read whole loads back with its versions once saved");
        if (round == 2) fuzz::Check(Menus == saved, "a saved menu loads back with its versions");
    }

    ResetMenuModel();
    Menus = MenuOf(fuzz::Text(data, size));
    const std::vector<MenuEntry> built = Menus;
    const std::optional<UnheldValue> unheld = FirstValueTheMenuFileCannotHold();
    std::filesystem::remove(copy);
    fuzz::Check(SaveMenus(copyName) == !unheld, "a save is refused exactly when a value cannot be held");
    if (unheld) {
        fuzz::Check(Menus == built, "a refused save leaves the menu as it was");
        fuzz::Check(!std::filesystem::exists(copy), "a refused save writes nothing");
        // What a save would have written without the refusal.
        fuzz::Check(WriteMenuFile(copyName), "the menu is written");
    }
    const std::vector<MenuEntry> written = Menus;  // a batch group's slots as the save rebuilt them
    Menus.clear();
    fuzz::Check(!ReadMenuFileChecked(copyName).leftOut, "a saved file holds nothing left out");
    if (unheld) {
        fuzz::Check(unheld->entry < Menus.size() &&
                        ValueOf(Menus[unheld->entry], unheld->key) != ValueOf(written[unheld->entry], unheld->key),
                    "the value refused would not read back as it is");
        // The character named is one the file cannot hold even alone.
        Menus.assign(1, MenuEntry{});
        ValueOf(Menus[0], unheld->key) = unheld->character;
        const auto alone = FirstValueTheMenuFileCannotHold();
        fuzz::Check(alone && alone->character == unheld->character, "the character named cannot be held alone");
    } else {
        fuzz::Check(Menus == written, "a saved menu loads back as it was");
        for (size_t i = 0; i < written.size(); ++i) {
            ReadMenuFileForRequest(copyName, static_cast<int16_t>(i));
            fuzz::Check(Menus.size() == written.size() && Menus[i] == written[i],
                        "a request reads an entry as it was saved");
        }
    }
    ResetMenuModel();  // nothing kept between inputs
    return 0;
}
