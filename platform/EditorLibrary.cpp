#include "platform/EditorLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

#include "platform/App.h"
#include "platform/FolderChooser.h"
#include "platform/Prompt.h"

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

std::shared_ptr<PromptService> QtPrompt() {
    if (!DisplayAvailable()) return nullptr;
    using Factory = PromptService* (*)();
    auto make = Symbol<Factory>("kb_editor_make_prompt");
    if (!make) return nullptr;
    return std::shared_ptr<PromptService>(make());
}

std::shared_ptr<FolderChooserService> QtFolderChooser() {
    if (!DisplayAvailable()) return nullptr;
    using Factory = FolderChooserService* (*)();
    auto make = Symbol<Factory>("kb_editor_make_folder_chooser");
    if (!make) return nullptr;
    return std::shared_ptr<FolderChooserService>(make());
}

int RunEditor(int argc, char** argv) {
    using Run = int (*)(int, char**);
    auto run = Symbol<Run>("kb_editor_run");
    return run ? run(argc, argv) : -1;
}

}  // namespace kb::editor_library
