/*
 * Runs a process for an end-to-end test and checks what it printed. RunChecked spawns the program
 * in a process group of its own, with standard error sent to a temporary file and, by default, the
 * display variables taken out of its environment. It polls until the program ends or the limit
 * passes, and on timeout kills the whole group. It then reads the file back, splits it into boxes
 * with PrintedBoxes, and credits each box to every live ExpectedBox that matches it. Each
 * ExpectedBox adds itself to g_expected when built and leaves when destroyed, so it must be built
 * before the run whose box it awaits.
 */
#include "tests/endtoend/RequestRun.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/EditorLibrary.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace kb::test {
namespace {

// The boxes expected by the objects alive now.
std::vector<ExpectedBox*> g_expected;

// Matches only a whole "NAME=" prefix: for a listed name N, "N=v" and "N=" match, while "NX=v"
// does not, since the character after N must be '='.
bool IsDisplayVariable(std::string_view entry) {
    return std::any_of(std::begin(editor_library::kDisplayVariables), std::end(editor_library::kDisplayVariables),
                       [&](std::string_view name) {
                           return entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=';
                       });
}

std::vector<std::string> Environment(Display display) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry)
        if (display == Display::Kept || !IsDisplayVariable(*entry)) variables.emplace_back(*entry);
    return variables;
}

// The pointers point into `strings`, which must outlive them; at the spawn call the temporaries
// last until the end of the full expression, so they stay valid for the call.
std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Every box in the run's standard error is one a test expects, or a failure that says it.
void CheckBoxes(const Outcome& run, std::string_view what) {
    for (const PrintedBox& box : PrintedBoxes(run.errors)) {
        bool expected = false;
        // There is no break, so one printed box credits every expectation it matches, not just the
        // first.
        for (ExpectedBox* e : g_expected)
            if (e->Matches(box)) {
                e->Shown();
                expected = true;
            }
        if (!expected)
            ADD_FAILURE() << what << " showed a box no test expected (answered " << box.answer << "):\n[" << box.title
                          << "] " << box.text;
    }
}

}  // namespace

Outcome RunChecked(const std::vector<std::string>& argv, std::string_view what, std::chrono::seconds limit,
                   Display display) {
    TempDir dir;
    // The file lives in `dir`, which is removed on return, after ReadBytes has taken its content.
    const std::filesystem::path errorFile = dir.path() / "stderr";
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = Environment(display);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A group of its own, so that whatever it started goes with it when it must be killed.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 makes the child's pid its group id, so the kill with -pid reaches the child and
    // everything it started that stayed in the group.
    posix_spawnattr_setpgroup(&attributes, 0);
    Outcome run;
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, &attributes, NullTerminated(args).data(),
                                     NullTerminated(environment).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno; the Outcome keeps status -1,
    // hung false and no errors.
    if (spawned != 0) {
        ADD_FAILURE() << what << " could not be started: " << argv[0] << ": " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // WNOHANG returns 0 while the child runs; with 5 ms sleeps a 1 s limit takes about 200 polls.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(-pid, SIGKILL);
            // The blocking wait reaps the killed child, so no zombie is left.
            waitpid(pid, &status, 0);
            run.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal, or killed here, keeps status -1.
    if (!run.hung && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    run.errors = ReadBytes(errorFile);
    // Boxes are checked even after a hang, so an unexpected box is reported along with the
    // timeout.
    CheckBoxes(run, what);
    if (run.hung)
        ADD_FAILURE() << what << " had not ended after " << limit.count()
                      << " s and was killed with all it started; its standard error:\n"
                      << run.errors;
    return run;
}

std::vector<PrintedBox> PrintedBoxes(std::string_view errors) {
    // "[title] text" up to the line "  -> answer"; the text may run over several lines.
    std::vector<PrintedBox> boxes;
    std::optional<PrintedBox> open;
    for (size_t start = 0; start < errors.size();) {
        size_t end = errors.find('\n', start);
        if (end == std::string_view::npos) end = errors.size();
        const std::string_view line = errors.substr(start, end - start);
        // After a last line with no newline, start passes size and the loop ends.
        start = end + 1;
        if (!open) {
            // The first "] " closes the title: in "[題 [名]] text" it falls after the second ']',
            // giving the title "題 [名]"; "[not a box]" has no "] " and is skipped.
            const size_t close = line.find("] ");
            if (line.starts_with('[') && close != std::string_view::npos)
                open = PrintedBox{std::string(line.substr(1, close - 1)), std::string(line.substr(close + 2)), {}};
        } else if (line.starts_with("  -> ")) {
            open->answer = line.substr(5);
            boxes.push_back(std::move(*open));
            open.reset();
        } else {
            // While a box is open, even a line like "[x] 二行目" is text, not a new box.
            open->text.append(1, '\n').append(line);
        }
    }
    // A box still open at the end, with no answer line, is dropped.
    return boxes;
}

ExpectedBox::ExpectedBox(std::vector<std::string> parts) : parts_(std::move(parts)) { g_expected.push_back(this); }

ExpectedBox::~ExpectedBox() {
    // It is removed first, so a failure here never leaves a dangling pointer in g_expected.
    std::erase(g_expected, this);
    if (shown_ == 0) {
        std::string parts;
        for (const std::string& part : parts_) parts += "\n  " + part;
        ADD_FAILURE() << "No run showed the box expected, holding:" << parts;
    }
}

// With no parts, all_of is true and every box matches.
bool ExpectedBox::Matches(const PrintedBox& box) const {
    return std::all_of(parts_.begin(), parts_.end(),
                       [&](const std::string& part) { return box.text.find(part) != std::string::npos; });
}

}  // namespace kb::test
