/*
 * Looks up a process by executable name in the platform's process list. Waits either by sleeping
 * the thread or through the editor host, which keeps handling events while it waits.
 */
#include "foundation/Processes.h"

#include <chrono>
#include <string>
#include <thread>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Process.h"

namespace kb {

int32_t GetProcessIdByExeName(std::u16string_view exeName) {
    std::string name = ToUtf8(exeName);
    for (const auto& p : process::RunningProcesses())
        if (p.exeName == name) return p.pid;
    return -1;
}

void SleepWithEvents(int32_t milliseconds, bool eventsFirst, bool plainSleep) {
    if (eventsFirst) app::ProcessPendingEvents();
    // A negative wait becomes zero on both paths.
    if (milliseconds < 0) milliseconds = 0;
    if (plainSleep) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    Host().WaitWithEvents(milliseconds);
}

}  // namespace kb
