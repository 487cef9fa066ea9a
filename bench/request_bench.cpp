// Times one right-click request the way a script starts it, against a menu of one entry
// and one of 1000 entries (32 top-level, browser mode) with the registry filled to match,
// and compares it with starting a trivial program. Prints the medians of alternating
// runs, their ratio and the request's peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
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

struct RunFigures {
    double ms = -1;
    long peakKb = 0;  // the child's peak resident memory
};

RunFigures RunOnce(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss};
}

// Medians of alternating runs of the two commands, so that a change in the machine's load
// falls on both alike.
struct Pair {
    double first = 0;
    double second = 0;
    long firstPeakKb = 0;
};
Pair AlternatingMedians(const std::vector<std::string>& first, const std::vector<std::string>& second, int runs) {
    std::vector<double> a, b;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        RunFigures one = RunOnce(first);
        a.push_back(one.ms);
        peak = std::max(peak, one.peakKb);
        b.push_back(RunOnce(second).ms);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2], peak};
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

void Register(size_t index) {
    const MenuEntry& e = Menus[index];
    const std::u16string path = u"Software\\Microsoft\\Internet Explorer\\MenuExt\\" + e.Text;
    const auto i = static_cast<int>(index);
    registry::CreateKey(registry::Root::CurrentUser, path);
    registry::SetValue(registry::Root::CurrentUser, path, u"",
                       registry::Value::String(DataFolder + u"/Script/Script_" + PadLeftFixed(i, u"0", 3) + u".htm"));
    registry::SetValue(registry::Root::CurrentUser, path, u"Contexts", registry::Value::Dword(0x10));
    registry::SetValue(registry::Root::CurrentUser, path, u"ByKestrelbay", registry::Value::Dword(i));
}

// A menu of one entry, or 32 top-level nodes: one plain entry and 31 batch groups sharing
// the other 968 entries as members; 1000 entries in all. The registry as a save leaves it:
// one key per top-level entry.
void WriteMenu(bool full) {
    Menus.clear();
    std::vector<size_t> topLevel;
    int number = 0;
    auto key = [](const char16_t* kind, int n) { return kind + PadLeftFixed(n, u"0", 4); };
    topLevel.push_back(Menus.size());
    Menus.push_back(Entry(number, key(u"Context_", number)));
    ++number;
    for (int g = 0; full && g < 31; ++g) {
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
    for (size_t index : topLevel) Register(index);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 30;
    if (runs < 1) runs = 1;
    const std::string exe = std::string(KB_BUILD_DIR) + "/Kesbay.exe";
    const std::vector<std::string> request = {exe,  "/m",          "0",  "/ps", "%E6%97%A5%E6%9C%AC", "/pu",
                                              "http%3A%2F%2Fh%2F", "/e", "MenuExtTextSelect", "/pl", "undefined",
                                              "/pt", "t"};
    std::printf("%-12s %12s %12s %7s %12s\n", "menu", "request ms", "trivial ms", "ratio", "peak KiB");
    for (bool full : {false, true}) {
        std::string root = (fs::temp_directory_path() / "kestrelbay-bench-XXXXXX").string();
        if (!mkdtemp(root.data())) return 1;
        setenv("KESTRELBAY_ROOT", root.c_str(), 1);
        DataFolder = folders::FromPath(fs::path(root) / "AppData" / "Kestrelbay");
        fs::create_directories(folders::ToPath(DataFolder));
        WriteMenu(full);
        const size_t entries = Menus.size();
        RunOnce(request);  // warm the caches
        Pair medians = AlternatingMedians(request, {KB_TRIVIAL}, runs);
        std::printf("%-12s %12.2f %12.2f %7.1f %12ld\n", (std::to_string(entries) + " entries").c_str(), medians.first,
                    medians.second, medians.first / medians.second, medians.firstPeakKb);
        if (!std::getenv("KB_BENCH_KEEP")) fs::remove_all(root);
        else std::printf("kept: %s\n", root.c_str());
    }
    return 0;
}
