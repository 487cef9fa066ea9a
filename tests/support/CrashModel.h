#pragma once
// The disk as a power cut may leave it, under the rules a POSIX file system promises:
// - a file's flush makes its content durable, not its name;
// - a folder's flush makes the names in it durable, not its own name in its parent;
// - what was not flushed yet may be lost, and changes to different names and to the
//   content of different files reach the disk in any order, each one's own in the order
//   they were made;
// - a rename lands whole (never both names, nor neither), and content lands a whole write
//   at a time.
// The model follows the program's write steps (platform/WriteSteps.h) from its creation and
// gives, for a power cut after any of them, every disk those rules allow. What was on the
// disk when it was made counts as flushed.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kb::test {

// What a power cut left below the model's roots: each folder (no content) and file (its
// bytes) by its path; and which of the changes not yet flushed had reached the disk.
struct Disk {
    std::map<std::filesystem::path, std::optional<std::string>> entries;
    std::string landed;
};

class CrashModel {
public:
    // From now on the steps the program takes below `roots` are followed; what is there now
    // counts as on the disk. The roots' parents must exist, and stay.
    explicit CrashModel(std::vector<std::filesystem::path> roots);
    ~CrashModel();
    CrashModel(const CrashModel&) = delete;
    CrashModel& operator=(const CrashModel&) = delete;

    // Follows no more steps (those of a start on a disk the model gave, say).
    void Stop();
    // The steps followed: a power cut can come after any 0 .. Steps() of them.
    int Steps() const;
    // Every disk a power cut right after the first `point` steps can leave.
    std::vector<Disk> DisksAt(int point) const;
    // Puts `disk` in place of the roots' content.
    void Restore(const Disk& disk) const;
    // Puts every disk a power cut after any of the steps can leave in place in turn, and
    // runs `check` on each (a failure names the step and what landed); gives their number.
    int ReplayEveryDisk(const std::function<void()>& check) const;

    struct Follower;

private:
    std::vector<std::filesystem::path> roots_;
    std::unique_ptr<Follower> follower_;
};

}  // namespace kb::test
