#include "platform/Clock.h"

#include <ctime>

namespace kb::clock {
namespace {
std::optional<TimePoint> g_fixed;
}

TimePoint Now() { return g_fixed ? *g_fixed : std::chrono::system_clock::now(); }

void SetNowForTests(std::optional<TimePoint> now) { g_fixed = now; }

TimePoint LocalMidnight(TimePoint t, int days) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_mday -= days;  // mktime carries into the month and year
    local.tm_isdst = -1;    // the daylight-saving state of that day, not of `t`
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace kb::clock
