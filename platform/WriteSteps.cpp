/*
 * Keeps one process-wide step counter with an optional armed fault, and one optional watcher. Take
 * counts each step before it runs and, at the armed one, ends the process or returns the error to
 * fail it with. Did reports each successful step to the watcher, if one is set.
 */
#include "platform/WriteSteps.h"

#include <unistd.h>
#include <utility>

namespace kb::write_steps {
namespace {

struct Armed {
    int count = 0;
    int at = 0;  // 0: nothing armed
    Fault fault = Fault::Fail;
    int error = 0;
};

Armed& State() {
    static Armed armed;
    return armed;
}

std::function<void(const Done&)>& Watcher() {
    static std::function<void(const Done&)> watcher;
    return watcher;
}

}  // namespace

void Arm(int step, Fault fault, int error) { State() = Armed{0, step, fault, error}; }

void Disarm() { State() = Armed{}; }

int Count() { return State().count; }

int Take() {
    Armed& armed = State();
    // The count is raised first, so Arm(1, ...) hits the very next step; after Disarm `at` is 0,
    // which the count never equals, so every step goes ahead.
    if (++armed.count != armed.at) return 0;
    if (armed.fault == Fault::Stop) ::_exit(0);
    return armed.error;
}

void Did(const Done& done) {
    if (Watcher()) Watcher()(done);
}

void Watch(std::function<void(const Done&)> watcher) { Watcher() = std::move(watcher); }

}  // namespace kb::write_steps
