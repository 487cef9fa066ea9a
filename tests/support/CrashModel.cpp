/*
 * Builds, from the write steps a program reports, every disk a power cut could leave, and writes
 * each back to the real disk so a test can check what the program makes of it. The constructor
 * snapshots the folders and files under the roots and registers a follower with
 * write_steps::Watch. The follower turns each step under a root into a change and applies it to
 * the disk as the program sees it. DisksAt replays the changes up to a cut, letting any prefix of
 * each object's unflushed changes land. Restore writes one such disk, and ReplayEveryDisk runs a
 * check on every cut and disk.
 */
#include "tests/support/CrashModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/WriteSteps.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace fs = std::filesystem;

namespace {

// A name in a folder stands for a file (its content by number) or a folder (by path).
struct Node {
    bool folder = false;
    // Index into State::files; stays -1 for a folder.
    int file = -1;
    // Set only for folders, to their full path.
    fs::path path;
};

// One change as it reaches the disk: to the names of a folder, or to the content of a file.
struct Change {
    // The two flush kinds change nothing in State::Apply; they only mark, in DisksAt, where
    // earlier changes can no longer be lost.
    enum class Kind { Link, Unlink, Move, Append, FlushFolder, FlushFile } kind = Kind::Link;
    fs::path folder;  // Link, Unlink, Move, FlushFolder
    std::string name, to;
    Node node;          // Link
    int file = -1;      // Append, FlushFile
    std::string bytes;  // Append

    static Change OfFolder(Kind kind, fs::path folder, std::string name = {}, std::string to = {}, Node node = {}) {
        Change c;
        c.kind = kind;
        c.folder = std::move(folder);
        c.name = std::move(name);
        c.to = std::move(to);
        c.node = std::move(node);
        return c;
    }
    static Change OfFile(Kind kind, int file, std::string bytes = {}) {
        Change c;
        c.kind = kind;
        c.file = file;
        c.bytes = std::move(bytes);
        return c;
    }

    // What the change is to: one name in a folder (two for a rename), or a file's content.
    // Changes to one of them reach the disk in order; to different ones, in any order.
    std::vector<std::string> Objects() const {
        // File content is keyed as "#" plus the number, e.g. "#3"; its parent path is empty, so no
        // folder flush clears it.
        if (kind == Kind::Append || kind == Kind::FlushFile) return {std::string("#").append(std::to_string(file))};
        // A rename touches two names, so it is ordered against later changes to either one.
        if (kind == Kind::Move) return {(folder / name).native(), (folder / to).native()};
        return {(folder / name).native()};
    }
};

// The names in each folder and the content of each file.
struct State {
    std::map<fs::path, std::map<std::string, Node>> folders;
    // File contents by number; numbers are only ever appended, so a removed file's bytes stay here
    // unreferenced.
    std::vector<std::string> files;

    void Apply(const Change& c) {
        switch (c.kind) {
            case Change::Kind::Link: folders[c.folder][c.name] = c.node; break;
            case Change::Kind::Unlink: folders[c.folder].erase(c.name); break;
            case Change::Kind::Move: {
                auto& names = folders[c.folder];
                auto from = names.find(c.name);
                // Renaming a name the state lacks, e.g. one whose link did not land in a replayed
                // disk, leaves the folder as it is.
                if (from == names.end()) break;
                Node node = from->second;
                names.erase(from);
                names[c.to] = node;
                break;
            }
            // The file number must be below files.size(); DisksAt resizes files to cover numbers
            // made after the snapshot.
            case Change::Kind::Append: files[static_cast<size_t>(c.file)] += c.bytes; break;
            default: break;
        }
    }
};

}  // namespace

// Follows the steps as the program sees them (every step done), recording each as a change.
struct CrashModel::Follower {
    std::vector<fs::path> roots;
    State initial;
    State seen;  // as the program sees the disk
    // Every change in the order the program made it; a step number in DisksAt is an index here
    // plus one.
    std::vector<Change> changes;

    // Whether the model holds `path`: a root or anything below one.
    bool Holds(const fs::path& path) const {
        // Compares path elements, not characters, so root /t/a holds /t/a/b but not /t/ab.
        return std::any_of(roots.begin(), roots.end(), [&](const fs::path& root) {
            auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
            return r == root.end();
        });
    }
    // Returns -1 when the folder is unknown, the name is absent or it names a folder.
    int FileAt(const fs::path& path) const {
        auto folder = seen.folders.find(path.parent_path());
        if (folder == seen.folders.end()) return -1;
        auto node = folder->second.find(path.filename().native());
        return node == folder->second.end() || node->second.folder ? -1 : node->second.file;
    }
    // Applied at once, so a later step, such as a write after a create, finds the new file.
    void Record(Change change) {
        seen.Apply(change);
        changes.push_back(std::move(change));
    }

    // Depth first; each regular file gets the next number and its bytes are kept, while entries
    // that are neither files, folders nor links are skipped.
    void Snapshot(const fs::path& folder) {
        auto& names = initial.folders[folder];
        for (const auto& item : fs::directory_iterator(folder)) {
            const std::string name = item.path().filename().native();
            if (item.is_symlink()) {
                ADD_FAILURE() << "the crash model holds no links: " << item.path();
            } else if (item.is_directory()) {
                names[name] = Node{true, -1, item.path()};
                Snapshot(item.path());
            } else if (item.is_regular_file()) {
                names[name] = Node{false, static_cast<int>(initial.files.size()), {}};
                initial.files.push_back(ReadBytes(item.path()));
            }
        }
    }

    // Steps outside every root are ignored, except a sync of a root's parent folder, which is what
    // makes the root's own link durable.
    void Did(const write_steps::Done& done) {
        using write_steps::Kind;
        const fs::path path(done.path);
        if (!Holds(path) && !(done.kind == Kind::SyncFolder && IsRootParent(path))) return;
        const fs::path folder = path.parent_path();
        const std::string name = path.filename().native();
        using C = Change::Kind;
        switch (done.kind) {
            case Kind::CreateFile:
                // A new file starts empty and takes the next number, e.g. with files 0 to 2 known
                // it becomes file 3.
                seen.files.emplace_back();
                Record(Change::OfFolder(C::Link, folder, name, {},
                                        Node{false, static_cast<int>(seen.files.size()) - 1, {}}));
                break;
            case Kind::CreateFolder: Record(Change::OfFolder(C::Link, folder, name, {}, Node{true, -1, path})); break;
            case Kind::Write:
                // A write to a path not known as a file records nothing.
                if (int file = FileAt(path); file >= 0)
                    Record(Change::OfFile(C::Append, file, std::string(done.bytes)));
                break;
            case Kind::SyncFile:
                if (int file = FileAt(path); file >= 0) Record(Change::OfFile(C::FlushFile, file));
                break;
            case Kind::Rename: {
                const fs::path to(done.to);
                EXPECT_EQ(to.parent_path(), folder) << "a rename across folders: " << path << " -> " << to;
                Record(Change::OfFolder(C::Move, folder, name, to.filename().native()));
                break;
            }
            case Kind::Remove: Record(Change::OfFolder(C::Unlink, folder, name)); break;
            case Kind::SyncFolder: Record(Change::OfFolder(C::FlushFolder, path)); break;
            // Modes are not modelled: a replayed disk holds only names and content.
            case Kind::SetMode: break;
        }
    }
    bool IsRootParent(const fs::path& folder) const {
        return std::any_of(roots.begin(), roots.end(),
                           [&](const fs::path& root) { return root.parent_path() == folder; });
    }
};

CrashModel::CrashModel(std::vector<fs::path> roots)
    : roots_(std::move(roots)), follower_(std::make_unique<Follower>()) {
    follower_->roots = roots_;
    for (const fs::path& root : roots_) {
        auto& parent = follower_->initial.folders[root.parent_path()];
        // A missing root gets no entry, so it is absent from every disk until a recorded create
        // links it.
        if (!fs::is_directory(root)) continue;
        parent[root.filename().native()] = Node{true, -1, root};
        follower_->Snapshot(root);
    }
    // The program's view starts as the snapshot; only seen changes from here on.
    follower_->seen = follower_->initial;
    // The callback keeps the raw follower pointer; the destructor's Stop unregisters it before
    // follower_ is freed.
    write_steps::Watch([follower = follower_.get()](const write_steps::Done& done) { follower->Did(done); });
}

CrashModel::~CrashModel() { Stop(); }

void CrashModel::Stop() { write_steps::Watch(nullptr); }

// One step per recorded change, so ReplayEveryDisk tries cut points 0 to this count.
int CrashModel::Steps() const { return static_cast<int>(follower_->changes.size()); }

std::vector<Disk> CrashModel::DisksAt(int point) const {
    const std::vector<Change>& changes = follower_->changes;
    const size_t cut = static_cast<size_t>(point);
    // Each object's changes since the flush that last covered it: a prefix of them landed.
    std::map<std::string, std::vector<size_t>> pending;
    // A folder flush clears every name queued in that folder, a file flush clears that file's
    // content, and any other change queues under each object it touches.
    for (size_t i = 0; i < cut; ++i) {
        const Change& c = changes[i];
        if (c.kind == Change::Kind::FlushFolder) {
            for (auto& [object, list] : pending)
                if (fs::path(object).parent_path() == c.folder) list.clear();
        } else if (c.kind == Change::Kind::FlushFile) {
            pending[c.Objects().front()].clear();
        } else {
            for (const std::string& object : c.Objects()) pending[object].push_back(i);
        }
    }
    // Only objects with unflushed changes give choices; every flushed change lands in every disk.
    std::vector<std::pair<std::string, std::vector<size_t>>> open;
    for (auto& [object, list] : pending)
        if (!list.empty()) open.emplace_back(object, list);
    std::set<size_t> unflushed;
    for (const auto& [object, list] : open) unflushed.insert(list.begin(), list.end());
    // Far more than a save leaves open at once: a test that would walk them all is a test
    // of something that flushes too little.
    double choices = 1;
    // Each object offers its list size plus one prefixes, e.g. lists of 2 and 3 changes give 3
    // times 4, that is 12 combinations, before inconsistent ones are dropped.
    for (const auto& [object, list] : open) choices *= static_cast<double>(list.size() + 1);
    if (choices > 1e5) {
        ADD_FAILURE() << "a power cut after step " << point << " can leave " << choices << " disks: too many to try";
        return {};
    }

    std::vector<Disk> disks;
    std::set<std::set<size_t>> seen;
    std::vector<size_t> prefix(open.size(), 0);  // how many of each object's pending changes landed
    // Counts through every prefix combination like a mixed-radix number; with nothing open it runs
    // once and yields the fully flushed disk.
    for (;;) {
        // A change landed when it is within the landed prefix of each of its objects; a choice
        // that would land a change after one of the same object that did not is none.
        std::set<size_t> landed;
        for (size_t i : unflushed) {
            bool in = true;
            for (size_t o = 0; o < open.size() && in; ++o) {
                const auto& list = open[o].second;
                const auto at = std::find(list.begin(), list.end(), i);
                in = at == list.end() || static_cast<size_t>(at - list.begin()) < prefix[o];
            }
            if (in) landed.insert(i);
        }
        // A rename queued under two names lands in both or neither: first under A and second under
        // B, prefixes A=1, B=1 leave it unlanded though A's prefix needs it, so that choice is
        // dropped.
        bool consistent = true;
        for (size_t o = 0; o < open.size() && consistent; ++o)
            for (size_t k = 0; k < prefix[o] && consistent; ++k) consistent = landed.count(open[o].second[k]) > 0;

        // Each landed set is turned into a disk only once.
        if (consistent && seen.insert(landed).second) {
            State state = follower_->initial;
            // Sized to every file number the program made, so appends to files created after the
            // snapshot have a slot.
            state.files.resize(follower_->seen.files.size());
            for (size_t i = 0; i < cut; ++i)
                if (!unflushed.count(i) || landed.count(i)) state.Apply(changes[i]);

            Disk disk;
            for (size_t i : unflushed) {
                // Lists each unflushed step by its 1-based number, + if it landed and - if not,
                // e.g. "+4, -7".
                disk.landed.append(disk.landed.empty() ? "" : ", ").append(landed.count(i) ? "+" : "-");
                disk.landed.append(std::to_string(i + 1));
            }
            if (disk.landed.empty()) disk.landed = "everything flushed";
            std::vector<fs::path> walk;
            // Only roots that are folders in this state are walked; a root not yet created at the
            // cut is left out.
            for (const fs::path& root : roots_) {
                const auto& parent = state.folders[root.parent_path()];
                auto node = parent.find(root.filename().native());
                if (node != parent.end() && node->second.folder) walk.push_back(root);
            }
            while (!walk.empty()) {
                const fs::path folder = walk.back();
                walk.pop_back();
                // A folder maps to no content, a file to its bytes.
                disk.entries[folder] = std::nullopt;
                for (const auto& [name, node] : state.folders[folder]) {
                    if (node.folder)
                        walk.push_back(folder / name);
                    else
                        disk.entries[folder / name] = state.files[static_cast<size_t>(node.file)];
                }
            }
            disks.push_back(std::move(disk));
        }

        // Increments the first prefix, carrying into the next whenever one passes its list size; a
        // carry past the last ends the loop.
        size_t o = 0;
        while (o < open.size() && ++prefix[o] > open[o].second.size()) prefix[o++] = 0;
        if (o == open.size()) break;
    }
    return disks;
}

void CrashModel::Restore(const Disk& disk) const {
    // Each root is removed whole first, so nothing of an earlier disk or of the test's own run
    // remains.
    for (const fs::path& root : roots_) fs::remove_all(root);
    for (const auto& [path, content] : disk.entries) {
        // create_directory makes no parents, so a folder's entry must be restored before what it
        // holds.
        if (content)
            WriteBytes(path, *content);
        else
            fs::create_directory(path);
    }
}

// Point 0 replays the snapshot alone; each disk is restored before check runs, and the number of
// disks checked is returned.
int CrashModel::ReplayEveryDisk(const std::function<void()>& check) const {
    int disks = 0;
    for (int point = 0; point <= Steps(); ++point) {
        for (const Disk& disk : DisksAt(point)) {
            SCOPED_TRACE("power cut after step " + std::to_string(point) + " of " + std::to_string(Steps()) +
                         ", of what was not flushed on the disk: " + disk.landed);
            Restore(disk);
            check();
            ++disks;
        }
    }
    return disks;
}

}  // namespace kb::test
