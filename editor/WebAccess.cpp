/*
 * Loads the web library, once per process, from the folder of the library that holds this code,
 * and hands out the WebAccess object that its kb_editor_web entry point returns. The first call's
 * result, or the reason it failed, is kept and given to every later call.
 */
#include "editor/WebAccess.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace kb::editor {
namespace {

constexpr const char* kWebLibrary = "libkbeditorweb.so";

struct Loaded {
    WebAccess* access = nullptr;
    QString why;
};

Loaded Load() {
    // Beside this library, wherever the program or a test loaded it from.
    Dl_info self{};
    // dladdr on a function of this library gives the path of the loaded shared object, not of the
    // program.
    if (!dladdr(reinterpret_cast<const void*>(&Load), &self) || !self.dli_fname)
        return {nullptr, QStringLiteral("the editor library's folder is unknown")};
    const std::filesystem::path path = std::filesystem::path(self.dli_fname).parent_path() / kWebLibrary;
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) return {nullptr, QString::fromLocal8Bit(dlerror())};
    using Entry = WebAccess* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(library, "kb_editor_web"));
    if (!entry) return {nullptr, QString::fromLocal8Bit(dlerror())};
    return {entry(), QString()};
}

}  // namespace

WebAccess* Web(QString* why) {
    // A static local is initialized once, so the load and the failure message happen only on the
    // first call.
    static const Loaded loaded = [] {
        Loaded l = Load();
        if (!l.access) std::fprintf(stderr, "Kestrelbay: no web access: %s\n", qPrintable(l.why));
        return l;
    }();
    if (why) *why = loaded.why;
    return loaded.access;
}

}  // namespace kb::editor
