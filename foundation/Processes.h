#pragma once
// Running processes, and waiting while the window's events are handled.
#include <cstdint>
#include <string_view>

namespace kb {

// Process id of the first running process whose executable file name is exactly
// `exeName` (letter case counts); -1 when none.
int32_t GetProcessIdByExeName(std::u16string_view exeName);

// Waits `milliseconds`; with `eventsFirst` pending events are handled first; without
// `plainSleep` events keep being handled while it waits.
void SleepWithEvents(int32_t milliseconds, bool eventsFirst, bool plainSleep);

}  // namespace kb
