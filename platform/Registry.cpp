#include "platform/Registry.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unordered_map>

#include "platform/AtomicFile.h"
#include "platform/Browsers.h"
#include "platform/CaseFold.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"
#include "platform/System.h"

namespace kb::registry {
namespace {

// ---- The tree -------------------------------------------------------------------------

struct Key {
    std::u16string name;
    // Whether the key is written with a heading line of its own. A key that only stands on
    // the way to a deeper one in the file it was read from is not: writing a heading for
    // every level of a deep path would turn a short file into a huge one.
    bool listed = false;
    std::vector<std::pair<std::u16string, Value>> values;  // in the order created
    std::map<std::u16string, std::unique_ptr<Key>> subkeys;  // by folded name

    Key* Child(std::u16string_view childName) const {
        auto it = subkeys.find(FoldCase(childName));
        return it == subkeys.end() ? nullptr : it->second.get();
    }
    Key& ChildOrNew(const std::u16string& childName) {
        auto& slot = subkeys[FoldCase(childName)];
        if (!slot) {
            slot = std::make_unique<Key>();
            slot->name = childName;
        }
        return *slot;
    }
    std::vector<std::pair<std::u16string, Value>>::iterator FindValue(std::u16string_view valueName) {
        for (auto it = values.begin(); it != values.end(); ++it)
            if (EqualsNoCase(it->first, valueName)) return it;
        return values.end();
    }
    void Put(const std::u16string& valueName, Value value) {
        auto it = FindValue(valueName);
        if (it != values.end())
            it->second = std::move(value);
        else
            values.emplace_back(valueName, std::move(value));
    }
    // Adds `other`'s keys and values; its values win.
    void Overlay(const Key& other) {
        for (const auto& [valueName, value] : other.values) Put(valueName, value);
        for (const auto& [folded, child] : other.subkeys) ChildOrNew(child->name).Overlay(*child);
    }
};

struct Hive {
    Key root;
    bool damaged = false;       // lines this store could not read
    std::string originalBytes;  // kept while damaged, to copy aside before a rewrite
    int readError = 0;          // the file is there but could not be read: never written
};

// Deeper paths than the system's own registry allows are taken for damage.
constexpr std::size_t kMaxDepth = 512;

// What Windows would make of a name passed through the ANSI interface. The same paths come
// again and again (a request reads a value of each key whose name it has just read): the
// answers are kept.
std::u16string ThroughAnsi(std::u16string_view name) {
    if (std::all_of(name.begin(), name.end(), [](char16_t c) { return c < 0x80; })) return std::u16string(name);
    static std::unordered_map<std::u16string, std::u16string> known;
    std::u16string key(name);
    if (auto it = known.find(key); it != known.end()) return it->second;
    if (known.size() >= 4096) known.clear();
    return known.emplace(std::move(key), FromAnsi(ToAnsi(name))).first->second;
}

bool HasLineBreak(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The levels of a key path; nothing when a level is empty or holds a line break.
std::optional<std::vector<std::u16string>> Levels(std::u16string_view path) {
    std::vector<std::u16string> levels;
    if (path.empty()) return levels;
    std::u16string normalized = ThroughAnsi(path);
    std::size_t start = 0;
    while (true) {
        std::size_t end = normalized.find(u'\\', start);
        std::u16string level = normalized.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        if (level.empty() || HasLineBreak(level) || levels.size() == kMaxDepth) return std::nullopt;
        levels.push_back(std::move(level));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return levels;
}

Key* Walk(Key& root, const std::vector<std::u16string>& levels) {
    Key* key = &root;
    for (const auto& level : levels) {
        key = key->Child(level);
        if (!key) return nullptr;
    }
    return key;
}

const char16_t* RootName(Root root) {
    return root == Root::CurrentUser ? u"HKEY_CURRENT_USER" : u"HKEY_LOCAL_MACHINE";
}

// ---- The export format ----------------------------------------------------------------

std::u16string Escape(std::u16string_view s) {
    std::u16string out;
    for (char16_t c : s) {
        if (c == u'\\' || c == u'"') out.push_back(u'\\');
        out.push_back(c);
    }
    return out;
}

// Reads a quoted text starting at s[pos] == '"'; pos ends after the closing quote.
std::optional<std::u16string> ReadQuoted(std::u16string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] != u'"') return std::nullopt;
    std::u16string out;
    for (++pos; pos < s.size(); ++pos) {
        char16_t c = s[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\' && pos + 1 < s.size()) c = s[++pos];
        out.push_back(c);
    }
    return std::nullopt;
}

std::optional<std::string> ReadHexBytes(std::u16string_view s) {
    std::string bytes;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t')) ++i;
    };
    auto hexDigit = [](char16_t c) -> int {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    skipBlanks();
    while (i < s.size()) {
        if (i + 1 >= s.size()) return std::nullopt;
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        skipBlanks();
        if (i < s.size()) {
            if (s[i] != u',') return std::nullopt;
            ++i;
            skipBlanks();
        }
    }
    return bytes;
}

std::optional<Value> ReadData(std::u16string_view s) {
    if (!s.empty() && s.front() == u'"') {
        std::size_t pos = 0;
        auto text = ReadQuoted(s, pos);
        if (!text || pos != s.size()) return std::nullopt;
        return Value::String(*text);
    }
    if (s.substr(0, 6) == u"dword:") {
        auto digits = s.substr(6);
        if (digits.empty() || digits.size() > 8) return std::nullopt;
        uint32_t n = 0;
        for (char16_t c : digits) {
            int d = (c >= u'0' && c <= u'9') ? c - u'0'
                    : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                    : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                               : -1;
            if (d < 0) return std::nullopt;
            n = n * 16 + static_cast<uint32_t>(d);
        }
        return Value::Dword(n);
    }
    uint32_t type = 0;
    std::u16string_view rest;
    if (s.substr(0, 4) == u"hex:") {
        type = static_cast<uint32_t>(ValueType::Binary);
        rest = s.substr(4);
    } else if (s.substr(0, 4) == u"hex(") {
        auto close = s.find(u"):");
        if (close == std::u16string_view::npos || close == 4) return std::nullopt;
        for (char16_t c : s.substr(4, close - 4)) {
            int d = (c >= u'0' && c <= u'9') ? c - u'0'
                    : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                    : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                               : -1;
            if (d < 0 || type > 0x0FFFFFFF) return std::nullopt;
            type = type * 16 + static_cast<uint32_t>(d);
        }
        rest = s.substr(close + 2);
    } else {
        return std::nullopt;
    }
    auto bytes = ReadHexBytes(rest);
    if (!bytes) return std::nullopt;
    Value value{type, std::move(*bytes)};
    bool stringType = type == static_cast<uint32_t>(ValueType::String) ||
                      type == static_cast<uint32_t>(ValueType::ExpandString);
    if (stringType && !value.data.empty() && value.data.back() == '\0') value.data.pop_back();
    return value;
}

Hive Parse(std::string_view bytes, Root root) {
    Hive hive;
    // The lines one at a time, in the code page's reading.
    std::size_t pos = 0;
    auto nextLine = [&](std::u16string& line) {
        if (pos >= bytes.size()) return false;
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view text = bytes.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        line = FromAnsi(text);
        pos = end + 1;
        return true;
    };

    const std::u16string rootName = RootName(root);
    Key* current = nullptr;
    bool headerSeen = false;
    std::u16string line, next;
    while (nextLine(line)) {
        // A value written over several lines ends each but the last with "\".
        while (!line.empty() && line.back() == u'\\' && line.find(u"=hex") != std::u16string::npos && nextLine(next)) {
            line.pop_back();
            std::u16string_view rest = next;
            while (!rest.empty() && (rest.front() == u' ' || rest.front() == u'\t')) rest.remove_prefix(1);
            line += rest;
        }
        std::u16string_view view = line;
        while (!view.empty() && (view.back() == u' ' || view.back() == u'\t')) view.remove_suffix(1);
        if (view.empty() || view.front() == u';') continue;
        if (!headerSeen) {
            headerSeen = true;
            if (view == u"REGEDIT4") continue;
            hive.damaged = true;
        }
        if (view.front() == u'[') {
            current = nullptr;
            auto close = view.rfind(u']');
            std::u16string_view path = close == std::u16string_view::npos ? view.substr(1) : view.substr(1, close - 1);
            std::u16string_view head = path.substr(0, path.find(u'\\'));
            if (close != view.size() - 1 || !EqualsNoCase(head, rootName)) {
                hive.damaged = true;
                continue;
            }
            path.remove_prefix(head.size());
            if (!path.empty()) path.remove_prefix(1);
            auto levels = Levels(path);
            if (!levels) {
                hive.damaged = true;
                continue;
            }
            current = &hive.root;
            for (const auto& level : *levels) current = &current->ChildOrNew(level);
            current->listed = true;
            continue;
        }
        std::u16string name;
        std::size_t pos = 0;
        if (view.front() == u'@') {
            pos = 1;
        } else if (auto quoted = ReadQuoted(view, pos)) {
            name = std::move(*quoted);
        } else {
            hive.damaged = true;
            continue;
        }
        std::optional<Value> value;
        if (current && pos < view.size() && view[pos] == u'=') value = ReadData(view.substr(pos + 1));
        if (!value) {
            hive.damaged = true;
            continue;
        }
        current->Put(name, std::move(*value));
    }
    if (hive.damaged) hive.originalBytes = std::string(bytes);
    return hive;
}

void AppendHex(std::u16string& out, const std::string& bytes, std::size_t lineStart) {
    static const char16_t* digits = u"0123456789abcdef";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto b = static_cast<unsigned char>(bytes[i]);
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
        if (i + 1 < bytes.size()) {
            out.push_back(u',');
            if (out.size() - lineStart > 74) {
                out += u"\\\r\n  ";
                lineStart = out.size() - 2;
            }
        }
    }
}

void WriteValue(std::u16string& out, const std::u16string& name, const Value& value) {
    std::size_t lineStart = out.size();
    if (name.empty()) {
        out += u"@=";
    } else {
        out += u'"';
        out += Escape(name);
        out += u"\"=";
    }
    const auto type = value.type;
    if (type == static_cast<uint32_t>(ValueType::String)) {
        std::u16string text = FromAnsi(value.data);
        // Line breaks cannot stand inside a quoted line, and bytes that are no text in
        // the code page would not survive one: both are kept as bytes.
        if (!HasLineBreak(text) && ToAnsi(text) == value.data) {
            out += u'"';
            out += Escape(text);
            out += u"\"\r\n";
            return;
        }
    }
    if (type == static_cast<uint32_t>(ValueType::Dword) && value.data.size() == 4) {
        uint32_t n = 0;
        for (int i = 3; i >= 0; --i) n = n * 256 + static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", n);
        for (const char* p = buffer; *p; ++p) out.push_back(static_cast<char16_t>(*p));
        out += u"\r\n";
        return;
    }
    std::string bytes = value.data;
    if (type == static_cast<uint32_t>(ValueType::String) || type == static_cast<uint32_t>(ValueType::ExpandString))
        bytes.push_back('\0');
    if (type == static_cast<uint32_t>(ValueType::Binary)) {
        out += u"hex:";
    } else {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "hex(%x):", type);
        for (const char* p = buffer; *p; ++p) out.push_back(static_cast<char16_t>(*p));
    }
    AppendHex(out, bytes, lineStart);
    out += u"\r\n";
}

// Each key's lines are converted to the code page as they are made, so the whole text is
// never held twice.
void WriteKey(std::string& out, const Key& key, const std::u16string& path, bool isRoot) {
    const bool heading = isRoot ? !key.values.empty() : key.listed || !key.values.empty() || key.subkeys.empty();
    if (heading) {
        std::u16string lines = u"[" + path + u"]\r\n";
        auto defaultValue = std::find_if(key.values.begin(), key.values.end(),
                                         [](const auto& v) { return v.first.empty(); });
        if (defaultValue != key.values.end()) WriteValue(lines, defaultValue->first, defaultValue->second);
        for (const auto& [name, value] : key.values)
            if (!name.empty()) WriteValue(lines, name, value);
        lines += u"\r\n";
        out += ToAnsi(lines);
    }
    for (const auto& [folded, child] : key.subkeys) WriteKey(out, *child, path + u"\\" + child->name, false);
}

std::string Serialize(const Key& root, Root rootId) {
    std::string out = "REGEDIT4\r\n\r\n";
    WriteKey(out, root, RootName(rootId), true);
    return out;
}

// ---- Loading --------------------------------------------------------------------------

struct Stamp {
    std::filesystem::path file;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtime = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};
Stamp StampOf(const std::filesystem::path& file) {
    Stamp stamp{file};
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0) {
        stamp.dev = st.st_dev;
        stamp.ino = st.st_ino;
        stamp.size = st.st_size;
        stamp.mtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return stamp;
}

// The hive a file holds. A folder, FIFO, device, unreadable or oversized file in the
// file's place gives an empty hive that knows why.
Hive ReadHive(const Stamp& stamp, Root root) {
    if (stamp.size < 0) return Hive{};
    FileBytes read = ReadPlainFile(stamp.file);
    if (read.error == ENOENT) return Hive{};
    if (read.error != 0) {
        Hive hive;
        hive.readError = read.error;
        return hive;
    }
    return Parse(read.bytes, root);
}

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

std::filesystem::path DamagedCopyOf(const std::filesystem::path& file) {
    auto aside = file;
    aside += ".damaged";
    return aside;
}

// What writing the user's hive means: its file's new text, and first the copy aside of a
// damaged file.
std::vector<FileContent> UserHiveFiles(const Hive& hive) {
    const auto file = RegistryFile(Root::CurrentUser);
    std::vector<FileContent> files;
    if (hive.damaged) files.push_back({DamagedCopyOf(file), hive.originalBytes});
    files.push_back({file, Serialize(hive.root, Root::CurrentUser)});
    return files;
}

// The user's hive is in its file now: its copy aside is done, and the cache knows the file.
void UserHiveWritten() {
    auto& cache = TheUserCache();
    cache.dirty = false;
    if (!cache.hive) return;
    cache.hive->damaged = false;
    cache.hive->originalBytes.clear();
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
    for (const FileContent& content : UserHiveFiles(hive))
        if (!ec) ec = WriteFileAtomically(content.file, content.bytes, 0600);
    if (ec) {
        DropUserHive();
        return Status::WriteFailed;
    }
    UserHiveWritten();
    return Status::Ok;
}

void SetString(Key& key, const std::u16string& name, const std::u16string& text) { key.Put(name, Value::String(text)); }
Key& Path(Key& root, std::initializer_list<const char16_t*> levels) {
    Key* key = &root;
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
        Key& key = Path(root, {u"SOFTWARE", u"Microsoft", u"Windows", u"CurrentVersion", u"App Paths", u"IEXPLORE.EXE"});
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
const std::optional<Hive>& MachineSeed() {
    static Stamp stamp{{}, 0, 0, -2, 0};
    static std::optional<Hive> seed;
    auto file = RegistryFile(Root::LocalMachine);
    Stamp now = StampOf(file);
    if (now == stamp) return seed;
    stamp = now;
    seed.reset();
    if (Hive hive = ReadHive(now, Root::LocalMachine); hive.readError == 0) seed = std::move(hive);
    return seed;
}

// Built anew for every read: it is read a few times at start-up, and the facts follow
// PATH and the version the program is told.
std::unique_ptr<Hive> MachineHive() {
    auto hive = std::make_unique<Hive>();
    AddSystemFacts(hive->root);
    if (const auto& seed = MachineSeed()) hive->root.Overlay(seed->root);
    return hive;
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
        auto hive = MachineHive();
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

Value Value::String(std::u16string_view text) { return Value{static_cast<uint32_t>(ValueType::String), ToAnsi(text)}; }

Value Value::Dword(uint32_t number) {
    std::string data(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) data[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return Value{static_cast<uint32_t>(ValueType::Dword), std::move(data)};
}

std::size_t Value::DataSize() const {
    bool stringType = type == static_cast<uint32_t>(ValueType::String) ||
                      type == static_cast<uint32_t>(ValueType::ExpandString);
    return data.size() + (stringType ? 1 : 0);
}

ExportText RewriteExportText(std::string_view bytes, Root root) {
    Hive hive = Parse(bytes, root);
    return ExportText{Serialize(hive.root, root), hive.damaged};
}

std::filesystem::path RegistryFile(Root root) {
    return folders::RegistryFolder() / (root == Root::CurrentUser ? "HKEY_CURRENT_USER.reg" : "HKEY_LOCAL_MACHINE.reg");
}

UserFileState UserFile() {
    const Hive& hive = UserHive();
    return UserFileState{RegistryFile(Root::CurrentUser), hive.readError, hive.damaged};
}

std::error_code SetDamagedUserFileAside() {
    Hive& hive = UserHive();
    if (!hive.damaged) return {};
    if (auto ec = WriteFileAtomically(DamagedCopyOf(RegistryFile(Root::CurrentUser)), hive.originalBytes, 0600))
        return ec;
    hive.damaged = false;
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
