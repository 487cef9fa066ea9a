// The registry export file reader on an arbitrary file: what it reads rewrites to
// itself, every key and value it lists can be reached by name, and a file with lines
// it cannot read is copied aside whole before the first change rewrites it.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Registry.h"

namespace {

using namespace kb;
using registry::Root;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Walk(const std::u16string& path, int depth) {
    fuzz::Check(registry::KeyExists(Root::CurrentUser, path), "a listed key exists");
    auto values = registry::ValueNames(Root::CurrentUser, path);
    fuzz::Check(values.has_value(), "a listed key has its values");
    for (const auto& name : *values)
        fuzz::Check(registry::QueryValue(Root::CurrentUser, path, name).has_value(), "a listed value exists");
    auto subkeys = registry::SubKeyNames(Root::CurrentUser, path);
    fuzz::Check(subkeys.has_value(), "a listed key has its subkeys");
    if (depth > 16) return;
    for (const auto& name : *subkeys) Walk(path.empty() ? name : path + u"\\" + name, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
        const auto first = registry::RewriteExportText(bytes, root);
        const auto second = registry::RewriteExportText(first.text, root);
        fuzz::Check(!second.damaged, "a rewritten file reads whole");
        fuzz::Check(second.text == first.text, "a rewritten file rewrites to itself");
    }

    // The same text as the user's file. A missing file first, so that nothing read before
    // can pass for this input.
    const auto file = registry::RegistryFile(Root::CurrentUser);
    auto aside = file;
    aside += ".damaged";
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::remove(file);
    std::filesystem::remove(aside);
    registry::KeyExists(Root::CurrentUser, u"");
    fuzz::WriteFile(file, bytes);

    Walk(u"", 0);
    const bool damaged = registry::RewriteExportText(bytes, Root::CurrentUser).damaged;
    fuzz::Check(registry::SetValue(Root::CurrentUser, u"", u"fuzz", registry::Value::String(u"x")) ==
                    registry::Status::Ok,
                "a change is written");
    fuzz::Check(std::filesystem::exists(aside) == damaged, "only a damaged file is copied aside");
    if (damaged) fuzz::Check(ReadAll(aside) == bytes, "the copy aside holds the file as it was");
    fuzz::Check(!registry::RewriteExportText(ReadAll(file), Root::CurrentUser).damaged, "the rewritten file reads whole");

    // The store keeps the file it read: leave it an empty one, as at the start.
    std::filesystem::remove(file);
    std::filesystem::remove(aside);
    registry::KeyExists(Root::CurrentUser, u"");
    return 0;
}
