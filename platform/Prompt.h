#pragma once
// Message boxes. The program shows them through the editor host (platform/EditorHost.h);
// the services below are what hosts answer with: the editor's Qt boxes, the console's
// default answers, and the tests' scripted prompt that records every box and answers
// from a queue.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kb {

enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::u16string text;
    std::u16string title;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::OK;
    int defaultButton = 1;  // 1, 2 or 3: which of the buttons is the default
};

// The buttons of a box, in the order they stand.
std::vector<MsgResult> ButtonsOf(MsgButtons buttons);

// The answer a box gives when nobody is there to press a button.
MsgResult DefaultAnswer(const MessageBoxRequest& request);

class PromptService {
public:
    virtual ~PromptService() = default;
    virtual MsgResult Show(const MessageBoxRequest& request) = 0;
};

// Prints the box to standard error and takes its default answer.
class ConsolePrompt final : public PromptService {
public:
    MsgResult Show(const MessageBoxRequest& request) override;
};

// For tests: records each box; answers with the next queued answer, else the default.
class ScriptedPrompt final : public PromptService {
public:
    MsgResult Show(const MessageBoxRequest& request) override;
    void SetNextAnswer(MsgResult answer) { answers_.push_back(answer); }
    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    void Clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    std::vector<MessageBoxRequest> shown_;
    std::deque<MsgResult> answers_;
};

// Shows a box under the application title (or `title` when given).
MsgResult MsgBox(const std::u16string& text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 int defaultButton = 1, const std::u16string& title = {});

// The system's words for an error, as a box says it.
std::u16string Reason(const std::error_code& error);
std::u16string Reason(int error);

// A name a box quotes (an entry's name, a preset's, a text the user typed), cut to a length
// a person can read with "…" after it: a hand-made file may hold a name of any length, and a
// box of megabytes takes minutes to show. The file itself keeps the name whole. Characters
// are counted as a person sees them (Graphemes.h: a flag, an emoji of several joined, a
// letter with its accents is one) and a name is cut only between them. However many marks
// one character carries, a cut name keeps at most kMostQuotedUnits UTF-16 units: a character
// longer than that alone is cut after the last whole code point that fits.
constexpr size_t kMostQuotedCharacters = 100;
constexpr size_t kMostQuotedUnits = 1000;
std::u16string QuotedName(std::u16string_view name);

// A box that names many things (entries a load dropped) names this many, a line each, and
// counts the rest in one line.
constexpr size_t kMostListedNames = 30;
// Appends each of `names` on a line of its own, in 「」 and cut (QuotedName), while
// `room` lasts (each takes one); returns how many found no room.
size_t ListQuotedNames(std::u16string& text, const std::vector<std::u16string>& names, size_t& room);
// The line that counts what a list left out ("ほか 3 個", after a line break); empty for none.
std::u16string LeftOutOfTheList(size_t count);

// The character of `was`, as a reader sees it (Graphemes.h: a flag, joined emoji, a letter
// with its accents), that holds the first place where `read`, what `was` reads back as from a
// file, differs from it: the code point a file cannot hold may be only part of what the user
// sees and must change.
std::u16string FirstChangedCharacter(std::u16string_view was, std::u16string_view read);
// How a box shows a character: itself, cut as a quoted name is (QuotedName), and its code
// points, at most kMostNamedCodePoints of them; its code points alone for one that shows
// nothing (a control character, CR LF, half of a surrogate pair).
constexpr size_t kMostNamedCodePoints = 16;
std::u16string CharacterText(const std::u16string& character);

}  // namespace kb
