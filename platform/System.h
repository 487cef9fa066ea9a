#pragma once
// Facts about the system the program runs on, as the program asks for them.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kb::os {

struct VersionInfo {
    int32_t platformId = 0;
    int32_t major = 0;
    int32_t minor = 0;
    std::string servicePack;  // ANSI, may hold a NUL and what follows it
};

// The Windows version the program is told on Linux: platform 2 (NT), version 10.0, no
// service pack. Nothing when the query fails.
std::optional<VersionInfo> QueryVersion();
// Tests replace the answer; an empty function restores the real one.
void SetVersionQuery(std::function<std::optional<VersionInfo>()> query);

// Milliseconds since the system started, wrapping at 2^32 like the Windows tick count.
uint32_t TickCount();

}  // namespace kb::os
