#pragma once
// The registry export format ("REGEDIT4") the store keeps its files in: reading a file's
// text into a hive and writing a tree back as text.
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/RegistryTree.h"
#include "platform/RegistryValue.h"

namespace kb::registry {

struct Hive {
    Key root;
    bool damaged = false;  // lines this store could not read
    // Lines it does not keep though it lists every key the file names: a note, a line
    // before the heading, a value a later one of the same name replaces, bytes the code
    // page does not define. A rewrite would lose them.
    bool leftOut = false;
    std::string originalBytes;  // kept while damaged or left out, to copy aside before a rewrite
    int readError = 0;          // the file is there but could not be read: never written
    bool missing = false;       // there is no file
};

// The hive a file's text holds; lines it cannot read mark it damaged and are left out,
// lines it does not keep mark it `leftOut`.
Hive Parse(std::string_view bytes, Root root);
// The file text of the tree below `root`, in the code page.
std::string Serialize(const Key& root, Root rootId);

// What tells whether a file changed since it was read.
struct Stamp {
    std::filesystem::path file;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    long long mtime = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};
Stamp StampOf(const std::filesystem::path& file);

// The hive a file holds. A folder, FIFO, device, unreadable or oversized file in the
// file's place gives an empty hive that knows why.
Hive ReadHive(const Stamp& stamp, Root root);

}  // namespace kb::registry
