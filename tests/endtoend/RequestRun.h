#pragma once
// How a test starts a process on the right-click road (the request program itself, or the
// browser stand-in that starts it): without a display, so that a box the request shows is
// printed on its standard error with its default answer instead of waiting for a click
// that never comes; with its standard error collected; and killed, with all it started,
// when it has not ended in time.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kb::test {

struct Outcome {
    int status = -1;  // the exit status; -1 when it did not exit by itself
    bool hung = false;
    std::string errors;  // what it, and what it started, wrote to standard error
};

// Whether the run sees the test's display. Only a test of the window program itself keeps
// it; everything on the right-click road runs without.
enum class Display { Removed, Kept };

// Runs `argv` (argv[0] found in PATH when it names no folder) and waits for it. A run not
// ended after `limit` is killed and fails the test; `what` names the run in the message.
Outcome RunChecked(const std::vector<std::string>& argv, std::string_view what, std::chrono::seconds limit,
                   Display display = Display::Removed);

}  // namespace kb::test
