#pragma once
// The clock the program reads for "today" (old result pages, old files). Tests set it.
#include <chrono>
#include <optional>

namespace kb::clock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();

// Fixes the time Now() answers; std::nullopt returns to the system clock.
void SetNowForTests(std::optional<TimePoint> now);

// 00:00 local time of the day `days` days before the day of `t` (0 = that day itself).
TimePoint LocalMidnight(TimePoint t, int days = 0);

}  // namespace kb::clock
