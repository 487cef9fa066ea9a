#pragma once
// The menus the whole-process benchmarks start the program with, in a throw-away root.
#include <cstddef>
#include <filesystem>

namespace kb::bench {

// A fresh KESTRELBAY_ROOT (set in the environment, so the programs started later see it)
// with the data folder made and DataFolder pointing at it.
std::filesystem::path MakeBenchRoot();

// Writes the browser mode's menu file and registers its top-level entries as a save leaves
// them: one entry, or (full) 32 top-level nodes, one plain entry and 31 batch groups
// sharing the other 968 entries as members; 1000 entries in all. The number of entries.
std::size_t WriteBenchMenu(bool full);

// Removes the root unless KB_BENCH_KEEP is set (then prints where it is).
void DropBenchRoot(const std::filesystem::path& root);

}  // namespace kb::bench
