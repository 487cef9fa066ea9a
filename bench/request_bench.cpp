// Times one right-click request the way a script starts it, against a menu of 1000
// entries (32 top-level, browser mode) with the registry filled to match, and compares
// it with starting a trivial program. Prints the medians and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "foundation/Common.h"
#include "foundation/Settings.h"
#include "platform/Folders.h"
#include "platform/Registry.h"

extern char** environ;

namespace {

using namespace kb;
namespace fs = std::filesystem;

double RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<std::string> args, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(RunOnce(args));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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

// 32 top-level nodes: one plain entry and 31 batch groups sharing the other 968 entries
// as members; 1000 entries in all.
void WriteMenu() {
    Menus.clear();
    std::vector<size_t> topLevel;
    int number = 0;
    auto key = [](const char16_t* kind, int n) { return kind + PadLeftFixed(n, u"0", 4); };
    topLevel.push_back(Menus.size());
    Menus.push_back(Entry(number, key(u"Context_", number)));
    ++number;
    for (int g = 0; g < 31; ++g) {
        MenuEntry group;
        group.Text = u"グループ " + PadLeftFixed(g, u"0", 2);
        group.Group = u"SYSTEM";
        group.Title = u"BatchGroup";
        group.Key = key(u"Batch_", number++);
        group.Context = 0x10;
        group.Style = u"BAT";
        const int members = (1000 - number) / (31 - g);
        topLevel.push_back(Menus.size());
        Menus.push_back(group);
        for (int slot = 0; slot < members && slot < kParameterSlots; ++slot) {
            Menus[topLevel.back()].Parameter[slot] = PadLeftFixed(number, u"0", 4);
            Menus[topLevel.back()].FlagUse[slot] = true;
            Menus.push_back(Entry(number, key(u"Context_", number)));
            ++number;
        }
    }
    WriteMenuFile(MenuFileName());
    // The registry as a save leaves it: one key per top-level entry.
    for (size_t index : topLevel) {
        const MenuEntry& e = Menus[index];
        const std::u16string path = u"Software\\Microsoft\\Internet Explorer\\MenuExt\\" + e.Text;
        const auto i = static_cast<int>(index);
        registry::CreateKey(registry::Root::CurrentUser, path);
        registry::SetValue(
            registry::Root::CurrentUser, path, u"",
            registry::Value::String(DataFolder + u"/Script/Script_" + PadLeftFixed(i, u"0", 3) + u".htm"));
        registry::SetValue(registry::Root::CurrentUser, path, u"Contexts", registry::Value::Dword(0x10));
        registry::SetValue(registry::Root::CurrentUser, path, u"ByKestrelbay", registry::Value::Dword(i));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    if (runs < 1) runs = 1;
    std::string root = (fs::temp_directory_path() / "kestrelbay-bench-XXXXXX").string();
    if (!mkdtemp(root.data())) return 1;
    setenv("KESTRELBAY_ROOT", root.c_str(), 1);
    DataFolder = folders::FromPath(fs::path(root) / "AppData" / "Kestrelbay");
    fs::create_directories(folders::ToPath(DataFolder));
    WriteMenu();
    std::printf("menu: %zu entries\n", Menus.size());

    const std::string exe = std::string(KB_BUILD_DIR) + "/Kesbay.exe";
    std::vector<std::string> request = {
        exe,   "/m",        "0",   "/ps", "%E6%97%A5%E6%9C%AC", "/pu", "http%3A%2F%2Fh%2F", "/e", "MenuExtTextSelect",
        "/pl", "undefined", "/pt", "t"};
    RunOnce(request);  // warm the caches
    double requestMs = Median(request, runs);
    double trivialMs = Median({KB_TRIVIAL}, runs);
    std::printf("request median: %.2f ms\ntrivial program median: %.2f ms\nratio: %.1f\n", requestMs, trivialMs,
                requestMs / trivialMs);
    if (!std::getenv("KB_BENCH_KEEP"))
        fs::remove_all(root);
    else
        std::printf("kept: %s\n", root.c_str());
    return 0;
}
