/*
 * Sets up the throw-away data the benchmarks run against. MakeBenchRoot makes a temporary root,
 * exports it as KESTRELBAY_ROOT and points DataFolder into it. WriteBenchMenu then fills the
 * global Menus and the menu tree, writes the menu file and writes a registry key for each
 * top-level entry. DropBenchRoot removes the root. The calls must come in that order, because the
 * script paths written to the registry are built from DataFolder.
 */
#include "bench/BenchMenu.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "foundation/TreeModel.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

namespace kb::bench {
namespace {

namespace fs = std::filesystem;

// Every entry shares the same group, title, parameters, context and style; only Text and Key
// differ, and both carry the running number.
MenuEntry Entry(int number, const std::u16string& key) {
    MenuEntry e;
    e.Text = u"任意サイト UTF-8 " + PadLeftFixed(number, u"0", 4);
    e.Group = u"任意サイト";
    e.Title = u"UTF-8";
    e.Key = key;
    e.Parameter[0] = u"http://s.example/search?q=";
    e.Parameter[2] = u"&lang=ja";
    e.FlagUse[0] = e.FlagUse[1] = e.FlagUse[2] = true;
    e.InsertPosition = 1;
    e.Context = 0x10;
    e.Style = u"URL";
    return e;
}

void Register(size_t index) {
    const MenuEntry& e = Menus[index];
    // The key path ends in the entry's Text, so each top-level entry needs a distinct Text. The
    // default value names a script file numbered by the entry's index in Menus.
    const std::u16string path = u"Software\\Microsoft\\Internet Explorer\\MenuExt\\" + e.Text;
    const auto i = static_cast<int>(index);
    registry::CreateKey(registry::Root::CurrentUser, path);
    registry::SetValue(registry::Root::CurrentUser, path, u"",
                       registry::Value::String(DataFolder + u"/Script/Script_" + PadLeftFixed(i, u"0", 3) + u".htm"));
    registry::SetValue(registry::Root::CurrentUser, path, u"Contexts", registry::Value::Dword(0x10));
    registry::SetValue(registry::Root::CurrentUser, path, u"ByKestrelbay", registry::Value::Dword(i));
}

}  // namespace

fs::path MakeBenchRoot() {
    std::string root = (fs::temp_directory_path() / "kestrelbay-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the string's own writable buffer is
    // passed. Without a root the benchmark cannot go on, so the process ends.
    if (!mkdtemp(root.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    // The last argument overwrites any root already exported, so the programs started after each
    // call see the newest root.
    setenv("KESTRELBAY_ROOT", root.c_str(), 1);
    DataFolder = folders::FromPath(fs::path(root) / "AppData" / "Kestrelbay");
    fs::create_directories(folders::ToPath(DataFolder));
    return root;
}

size_t WriteBenchMenu(bool full) {
    // The save takes a group's member slots from the menu tree: the tree is built too.
    ResetMenuTree();
    TreeModel& tree = TreeMenu();
    TreeNode* root = tree.Find(u"Root");
    std::vector<size_t> topLevel;
    int number = 0;
    // A key is the kind followed by the number as PadLeftFixed forms it, so a group and its
    // members never share a key.
    auto key = [](const char16_t* kind, int n) { return kind + PadLeftFixed(n, u"0", 4); };
    topLevel.push_back(Menus.size());
    Menus.push_back(Entry(number, key(u"Context_", number)));
    tree.Add(root, TreeRelation::Child, Menus.back().Key, Menus.back().Text);
    ++number;
    for (int g = 0; full && g < 31; ++g) {
        MenuEntry group;
        group.Text = u"グループ " + PadLeftFixed(g, u"0", 2);
        group.Group = u"SYSTEM";
        group.Title = u"BatchGroup";
        group.Key = key(u"Batch_", number++);
        group.Context = 0x10;
        group.Style = u"BAT";
        // Each group and each member uses up one number. Dividing the numbers left below 1000 by
        // the groups left spreads them evenly. The first group takes number 1, leaving (1000 - 2)
        // / 31 = 32 members, unless kParameterSlots is smaller.
        const int members = (1000 - number) / (31 - g);
        topLevel.push_back(Menus.size());
        Menus.push_back(group);
        TreeNode* groupNode = tree.Add(root, TreeRelation::Child, group.Key, group.Text);
        for (int slot = 0; slot < members && slot < kParameterSlots; ++slot) {
            Menus.push_back(Entry(number, key(u"Context_", number)));
            tree.Add(groupNode, TreeRelation::Child, Menus.back().Key, Menus.back().Text);
            ++number;
        }
    }
    WriteMenuFile(MenuFileName());
    // Only the plain entry and the groups get registry keys; the members get none.
    for (size_t index : topLevel) Register(index);
    return Menus.size();
}

void DropBenchRoot(const fs::path& root) {
    if (std::getenv("KB_BENCH_KEEP")) std::printf("kept: %s\n", root.c_str());
    else fs::remove_all(root);
}

}  // namespace kb::bench
