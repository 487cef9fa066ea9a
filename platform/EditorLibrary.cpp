#include "platform/EditorLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#include "platform/App.h"
#include "platform/EditorHost.h"

namespace kb::editor_library {
namespace {

constexpr const char* kLibraryName = "libkbeditor.so";

void* Library() {
    static void* handle = [] {
        auto path = (app::ProgramFolder() / kLibraryName).string();
        void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!h) std::fprintf(stderr, "Kestrelbay: cannot load the editor: %s\n", dlerror());
        return h;
    }();
    return handle;
}

template <typename Fn>
Fn Symbol(const char* name) {
    void* lib = Library();
    return lib ? reinterpret_cast<Fn>(dlsym(lib, name)) : nullptr;
}

}  // namespace

bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

std::shared_ptr<EditorHost> QtHost() {
    if (!DisplayAvailable()) return nullptr;
    using Factory = EditorHost* (*)();
    auto make = Symbol<Factory>("kb_editor_make_host");
    if (!make) return nullptr;
    return std::shared_ptr<EditorHost>(make());
}

bool StartEditor(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "Kestrelbay: the editor needs a display (DISPLAY or WAYLAND_DISPLAY)\n");
        return false;
    }
    using Start = bool (*)(int, char**);
    auto start = Symbol<Start>("kb_editor_start");
    return start && start(argc, argv);
}

int RunEditor() {
    using Run = int (*)();
    auto run = Symbol<Run>("kb_editor_run");
    return run ? run() : 1;
}

}  // namespace kb::editor_library
