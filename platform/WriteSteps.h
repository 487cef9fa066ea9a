#pragma once
// Every change the program's rewrites and saves make on disk (AtomicFile.h, FileCommit.h)
// and every folder it makes for its own files (Folders.h) — creating, writing, syncing,
// renaming or removing a file, creating or syncing a folder — is one step counted here.
// (Files written in place, such as the search history, are not.) Tests arm
// the count to fail the k-th step (as a full disk or a failing device would) or to end the
// process at it (as a kill would), and so try a save interrupted at each of its steps; a
// test may also watch what each step did, to replay them as a power cut would leave the
// disk (tests/support/CrashModel.h).
#include <cerrno>
#include <functional>
#include <string_view>

namespace kb::write_steps {

enum class Fault {
    Fail,  // the step fails with the armed error; later steps run as usual
    Stop,  // the process ends at once (_exit) before the step, as if killed
};

// Arms `fault` for the `step`-th step from now (1 = the next one).
void Arm(int step, Fault fault, int error = EIO);
// No fault; the count starts again from 0.
void Disarm();
// The steps taken since the last Arm or Disarm.
int Count();

// Called before each step: the error to fail it with, or 0 to go ahead.
int Take();

// What a step did.
enum class Kind {
    CreateFile,    // `path` made, empty
    Write,         // `bytes` added at the end of `path`
    SetMode,       // `path`'s permission bits set
    SyncFile,      // `path`'s content flushed to the disk
    Rename,        // `path` renamed to `to` (in the same folder)
    Remove,        // `path` removed
    CreateFolder,  // `path` made, an empty folder
    SyncFolder,    // the names in the folder `path` flushed to the disk
};
struct Done {
    Kind kind;
    std::string_view path;
    std::string_view to = {};
    std::string_view bytes = {};
};

// Called after each step that succeeded, with what it did.
void Did(const Done& done);

// `watcher` sees every step that succeeds from now on; an empty one stops watching.
void Watch(std::function<void(const Done&)> watcher);

}  // namespace kb::write_steps
