#pragma once
// How a test starts a process on the right-click road (the request program itself, or the
// browser stand-in that starts it): without a display, so that a box the request shows is
// printed on its standard error with its default answer instead of waiting for a click
// that never comes; with its standard error collected; and killed, with all it started,
// when it has not ended in time. Each box it printed must be one the test expects
// (ExpectedBox); any other fails the test with the box's text.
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
// ended after `limit` is killed and fails the test, as does a box no test expects; `what`
// names the run in those messages.
Outcome RunChecked(const std::vector<std::string>& argv, std::string_view what, std::chrono::seconds limit,
                   Display display = Display::Removed);

// A message box as the console prints it (platform/Prompt.h, ConsolePrompt).
struct PrintedBox {
    std::string title;
    std::string text;
    std::string answer;  // the button the default answer pressed
    bool operator==(const PrintedBox&) const = default;
};

// The boxes in a process's standard error, in order; other lines are left out.
std::vector<PrintedBox> PrintedBoxes(std::string_view errors);

// A box the runs of a test may show while the object lives: one whose text holds every
// one of `parts` (UTF-8), any number of times. It fails the test when it goes unless such
// a box was shown.
class ExpectedBox {
public:
    explicit ExpectedBox(std::vector<std::string> parts);
    ~ExpectedBox();
    ExpectedBox(const ExpectedBox&) = delete;
    ExpectedBox& operator=(const ExpectedBox&) = delete;

    bool Matches(const PrintedBox& box) const;
    void Shown() { ++shown_; }
    // How many times such a box was shown.
    int Times() const { return shown_; }

private:
    std::vector<std::string> parts_;
    int shown_ = 0;
};

}  // namespace kb::test
