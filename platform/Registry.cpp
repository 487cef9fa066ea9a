#include "platform/Registry.h"

#include <memory>

#include "platform/AtomicFile.h"
#include "platform/CaseFold.h"
#include "platform/Folders.h"
#include "platform/RegistryFormat.h"
#include "platform/RegistryMachine.h"
#include "platform/RegistryTree.h"

// The store: the user's hive cached while its file stays the same, changes written back
// (alone or as a batch), and the reads and changes of the interface.
namespace kb::registry {
namespace {

// The user's hive, kept while its file stays the same, and kept as it is while a batch of
// changes is open.
struct UserCache {
    Stamp stamp;
    std::unique_ptr<Hive> hive;
    int batches = 0;     // batches open
    bool dirty = false;  // changes of the open batch not in the file yet
};
UserCache& TheUserCache() {
    static UserCache cache;
    return cache;
}

Hive& UserHive() {
    auto& cache = TheUserCache();
    if (cache.hive && cache.batches > 0) return *cache.hive;
    Stamp stamp = StampOf(RegistryFile(Root::CurrentUser));
    if (cache.hive && cache.stamp == stamp) return *cache.hive;
    cache.hive = std::make_unique<Hive>(ReadHive(stamp, Root::CurrentUser));
    cache.stamp = stamp;
    return *cache.hive;
}

// What writing the user's hive means: its file's new text.
std::vector<FileContent> UserHiveFiles(const Hive& hive) {
    return {{RegistryFile(Root::CurrentUser), Serialize(hive.root, Root::CurrentUser)}};
}

// The user's hive is in its file now, and the cache knows the file.
void UserHiveWritten() {
    auto& cache = TheUserCache();
    cache.dirty = false;
    if (!cache.hive) return;
    cache.hive->missing = false;
    cache.stamp = StampOf(RegistryFile(Root::CurrentUser));
}

// Changes of the user's hive that did not reach its file are dropped: the file still
// holds the state before them.
void DropUserHive() {
    auto& cache = TheUserCache();
    cache.hive.reset();
    cache.dirty = false;
}

Status WriteUserHive() {
    Hive& hive = UserHive();
    if (hive.readError != 0) return Status::WriteFailed;
    auto file = RegistryFile(Root::CurrentUser);
    std::error_code ec = folders::CreatePrivateFolders(file.parent_path());
    if (!ec) ec = SetDamagedUserFileAside();
    for (const FileContent& content : UserHiveFiles(hive))
        if (!ec) ec = WriteFileAtomically(content.file, content.bytes, 0600);
    if (ec) {
        DropUserHive();
        return Status::WriteFailed;
    }
    UserHiveWritten();
    return Status::Ok;
}

// Runs `read` on the key, or gives `missing` when it does not exist.
template <typename Result, typename Read>
Result ReadKey(Root root, std::u16string_view keyPath, Result missing, Read read) {
    auto levels = Levels(keyPath);
    if (!levels) return missing;
    if (root == Root::CurrentUser) {
        Key* key = Walk(UserHive().root, *levels);
        return key ? read(*key) : missing;
    }
    if (root == Root::LocalMachine) {
        auto hive = MachineHive(RegistryFile(Root::LocalMachine));
        Key* key = Walk(hive->root, *levels);
        return key ? read(*key) : missing;
    }
    return missing;
}

// Runs `change` on the user's hive and writes the file when it reports Ok (inside a batch,
// when the batch is written). A file that could not be read is never written over.
template <typename Change>
Status ChangeUserHive(Root root, Change change) {
    if (root != Root::CurrentUser) return Status::AccessDenied;
    Hive& hive = UserHive();
    if (hive.readError != 0) return Status::WriteFailed;
    Status status = change(hive.root);
    if (status != Status::Ok) return status;
    auto& cache = TheUserCache();
    if (cache.batches > 0) {
        cache.dirty = true;
        return Status::Ok;
    }
    return WriteUserHive();
}

}  // namespace

ExportText RewriteExportText(std::string_view bytes, Root root) {
    Hive hive = Parse(bytes, root);
    return ExportText{Serialize(hive.root, root), hive.damaged || hive.leftOut};
}

std::filesystem::path RegistryFile(Root root) {
    return folders::RegistryFolder() / (root == Root::CurrentUser ? "HKEY_CURRENT_USER.reg" : "HKEY_LOCAL_MACHINE.reg");
}

UserFileState UserFile() {
    const Hive& hive = UserHive();
    return UserFileState{RegistryFile(Root::CurrentUser), hive.readError, hive.damaged, hive.missing, hive.leftOut};
}

std::error_code SetDamagedUserFileAside(std::filesystem::path* copy) {
    Hive& hive = UserHive();
    if (!hive.damaged && !hive.leftOut) return {};
    std::filesystem::path kept;
    if (auto ec = KeepCopyAside(RegistryFile(Root::CurrentUser), hive.originalBytes, kept)) return ec;
    if (copy) *copy = kept;
    hive.damaged = false;
    hive.leftOut = false;
    hive.originalBytes.clear();
    return {};
}

Batch::Batch() {
    auto& cache = TheUserCache();
    outermost_ = cache.batches == 0;
    if (outermost_) UserHive();  // the hive the batch changes, up to date before it is kept as it is
    ++cache.batches;
}

Batch::~Batch() {
    auto& cache = TheUserCache();
    --cache.batches;
    if (outermost_ && cache.dirty) DropUserHive();
}

bool Batch::Changed() const { return TheUserCache().dirty; }

std::vector<FileContent> Batch::Files() const { return UserHiveFiles(UserHive()); }

void Batch::Written() {
    if (outermost_) UserHiveWritten();
}

Status Batch::Write() {
    if (!outermost_ || !TheUserCache().dirty) return Status::Ok;
    return WriteUserHive();
}

bool KeyExists(Root root, std::u16string_view keyPath) {
    return ReadKey(root, keyPath, false, [](const Key&) { return true; });
}

Status CreateKey(Root root, std::u16string_view keyPath) {
    auto levels = Levels(keyPath);
    if (!levels) return Status::BadName;
    if (root == Root::LocalMachine && KeyExists(root, keyPath)) return Status::Ok;  // opening is allowed
    return ChangeUserHive(root, [&](Key& top) {
        Key* key = &top;
        for (const auto& level : *levels) {
            key = &key->ChildOrNew(level);
            key->listed = true;
        }
        return Status::Ok;
    });
}

Status DeleteKey(Root root, std::u16string_view keyPath) {
    auto levels = Levels(keyPath);
    if (!levels || levels->empty()) return Status::BadName;
    return ChangeUserHive(root, [&](Key& top) {
        auto parentLevels = *levels;
        parentLevels.pop_back();
        Key* parent = Walk(top, parentLevels);
        Key* key = parent ? parent->Child(levels->back()) : nullptr;
        if (!key) return Status::NotFound;
        if (!key->subkeys.empty()) return Status::HasSubkeys;
        parent->subkeys.erase(FoldCase(levels->back()));
        return Status::Ok;
    });
}

Status SetValue(Root root, std::u16string_view keyPath, std::u16string_view name, const Value& value) {
    auto levels = Levels(keyPath);
    if (!levels || HasLineBreak(name)) return Status::BadName;
    return ChangeUserHive(root, [&](Key& top) {
        Key* key = Walk(top, *levels);
        if (!key) return Status::NotFound;
        key->Put(ThroughAnsi(name), value);
        return Status::Ok;
    });
}

Status DeleteValue(Root root, std::u16string_view keyPath, std::u16string_view name) {
    auto levels = Levels(keyPath);
    if (!levels) return Status::BadName;
    return ChangeUserHive(root, [&](Key& top) {
        Key* key = Walk(top, *levels);
        if (!key) return Status::NotFound;
        auto it = key->FindValue(ThroughAnsi(name));
        if (it == key->values.end()) return Status::NotFound;
        key->values.erase(it);
        return Status::Ok;
    });
}

std::optional<Value> QueryValue(Root root, std::u16string_view keyPath, std::u16string_view name) {
    std::u16string valueName = ThroughAnsi(name);
    return ReadKey(root, keyPath, std::optional<Value>(), [&](Key& key) -> std::optional<Value> {
        auto it = key.FindValue(valueName);
        if (it == key.values.end()) return std::nullopt;
        return it->second;
    });
}

std::optional<std::vector<std::u16string>> SubKeyNames(Root root, std::u16string_view keyPath) {
    using Names = std::optional<std::vector<std::u16string>>;
    return ReadKey(root, keyPath, Names(), [](const Key& key) -> Names {
        std::vector<std::u16string> names;
        for (const auto& [folded, child] : key.subkeys) names.push_back(child->name);
        return names;
    });
}

std::optional<std::vector<std::u16string>> ValueNames(Root root, std::u16string_view keyPath) {
    using Names = std::optional<std::vector<std::u16string>>;
    return ReadKey(root, keyPath, Names(), [](const Key& key) -> Names {
        std::vector<std::u16string> names;
        for (const auto& [name, value] : key.values) names.push_back(name);
        return names;
    });
}

}  // namespace kb::registry
