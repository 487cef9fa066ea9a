#pragma once
// HKEY_LOCAL_MACHINE: what this Linux system answers where Windows keeps facts about
// itself and its browsers, under the keys and values of an optional machine-wide file.
#include <filesystem>
#include <memory>

#include "platform/RegistryFormat.h"

namespace kb::registry {

// Built anew for every read: it is read a few times at start-up, and the facts follow
// PATH and the version the program is told. `file` is the machine-wide file.
std::unique_ptr<Hive> MachineHive(const std::filesystem::path& file);

}  // namespace kb::registry
