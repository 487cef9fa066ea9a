/*
 * Answers the version query from a replaceable function, falling back to a fixed NT 10.0 answer,
 * and reads the monotonic clock for a millisecond tick.
 */
#include "platform/System.h"

#include <ctime>

namespace kb::os {
namespace {
std::function<std::optional<VersionInfo>()> g_query;
}

std::optional<VersionInfo> QueryVersion() {
    if (g_query) return g_query();
    return VersionInfo{2, 10, 0, ""};
}

void SetVersionQuery(std::function<std::optional<VersionInfo>()> query) { g_query = std::move(query); }

uint32_t TickCount() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Counted in 64 bits; the cast below keeps only the low 32, so the tick wraps to 0 after 2^32
    // ms.
    auto ms = static_cast<unsigned long long>(ts.tv_sec) * 1000ULL + static_cast<unsigned long long>(ts.tv_nsec) / 1000000ULL;
    return static_cast<uint32_t>(ms);
}

}  // namespace kb::os
