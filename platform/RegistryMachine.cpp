/*
 * Builds the machine-wide hive afresh on every call. First it writes facts about this system into
 * an empty tree: the OS version and the install paths of browsers found under the "IE" and "FF"
 * names. Then it overlays the keys of the machine-wide file, so the file's values replace facts of
 * the same name. The parsed file is cached in function statics and parsed again only when its
 * stamp changes. A file that is there but cannot be read adds nothing, leaving only the facts.
 */
#include "platform/RegistryMachine.h"

#include <optional>
#include <string>

#include "platform/Browsers.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/System.h"

namespace kb::registry {
namespace {

void SetString(Key& key, const std::u16string& name, const std::u16string& text) { key.Put(name, Value::String(text)); }
Key& Path(Key& root, std::initializer_list<const char16_t*> levels) {
    Key* key = &root;
    // ChildOrNew creates every missing level, so the returned key always exists and the facts can
    // be written into an empty tree.
    for (const char16_t* level : levels) key = &key->ChildOrNew(level);
    return *key;
}

// What this system answers where Windows keeps facts about itself and its browsers.
void AddSystemFacts(Key& root) {
    if (auto version = os::QueryVersion()) {
        SetString(Path(root, {u"SOFTWARE", u"Microsoft", u"Windows NT", u"CurrentVersion"}), u"CurrentVersion",
                  FromUtf8(std::to_string(version->major) + "." + std::to_string(version->minor)));
    }
    SetString(Path(root, {u"SOFTWARE", u"Microsoft", u"Internet Explorer"}), u"svcVersion", u"11.0");
    if (auto ie = browsers::FindInstalled(u"IE")) {
        Key& key =
            Path(root, {u"SOFTWARE", u"Microsoft", u"Windows", u"CurrentVersion", u"App Paths", u"IEXPLORE.EXE"});
        SetString(key, u"", folders::FromPath(*ie));
        SetString(key, u"Path", folders::FromPath(ie->parent_path()));
    }
    if (auto firefox = browsers::FindInstalled(u"FF")) {
        const std::u16string version = u"1.0 (Linux)";
        Key& key = Path(root, {u"SOFTWARE", u"Mozilla", u"Mozilla Firefox"});
        SetString(key, u"CurrentVersion", version);
        Key& main = key.ChildOrNew(version).ChildOrNew(u"Main");
        SetString(main, u"Install Directory", folders::FromPath(firefox->parent_path()));
        SetString(main, u"PathToExe", folders::FromPath(*firefox));
    }
}

// The machine-wide file, parsed once while it stays the same: a request reads the
// machine's keys several times.
const std::optional<Hive>& MachineSeed(const std::filesystem::path& file) {
    // Starts with a size of -2, which no file has, so the first call reads the file.
    static Stamp stamp{{}, 0, 0, -2, 0};
    static std::optional<Hive> seed;
    Stamp now = StampOf(file);
    // An unchanged stamp returns the cached result, and that includes a cached "nothing" after a
    // read error, so an unreadable file is not retried until it changes.
    if (now == stamp) return seed;
    stamp = now;
    seed.reset();
    // Only a hive whose readError is 0 becomes the seed.
    if (Hive hive = ReadHive(now, Root::LocalMachine); hive.readError == 0) seed = std::move(hive);
    return seed;
}

}  // namespace

std::unique_ptr<Hive> MachineHive(const std::filesystem::path& file) {
    auto hive = std::make_unique<Hive>();
    AddSystemFacts(hive->root);
    // Overlay runs after the facts so that a value the file sets under the same key and name wins.
    if (const auto& seed = MachineSeed(file)) hive->root.Overlay(seed->root);
    return hive;
}

}  // namespace kb::registry
