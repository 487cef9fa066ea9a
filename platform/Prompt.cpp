/*
 * Turns a box request into an answer and builds the texts boxes quote. ButtonsOf and DefaultAnswer
 * give a box's buttons and the answer taken when nobody presses one. The console prompt prints
 * that answer, the scripted prompt records each request and answers from its queue or with that
 * default, and MsgBox hands requests to the host. The quoting helpers cut names and pick out
 * characters only between characters as Graphemes.h counts them.
 */
#include "platform/Prompt.h"

#include <algorithm>
#include <cstdio>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/Graphemes.h"

namespace kb {
namespace {

// Whether a surrogate pair, one character, begins at `at`.
bool IsSurrogatePair(std::u16string_view text, size_t at) {
    // The first unit must be a high surrogate (D800–DBFF) and the next a low one (DC00–DFFF); a
    // pair cut off by the end of the text counts as none.
    return at + 1 < text.size() && (text[at] & 0xFC00) == 0xD800 && (text[at + 1] & 0xFC00) == 0xDC00;
}

const char* NameOf(MsgResult r) {
    switch (r) {
        case MsgResult::OK: return "OK";
        case MsgResult::Cancel: return "Cancel";
        case MsgResult::Abort: return "Abort";
        case MsgResult::Retry: return "Retry";
        case MsgResult::Ignore: return "Ignore";
        case MsgResult::Yes: return "Yes";
        case MsgResult::No: return "No";
    }
    return "?";
}

}  // namespace

std::vector<MsgResult> ButtonsOf(MsgButtons buttons) {
    switch (buttons) {
        case MsgButtons::OK: return {MsgResult::OK};
        case MsgButtons::OKCancel: return {MsgResult::OK, MsgResult::Cancel};
        case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
        case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
        case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
        case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    }
    return {MsgResult::OK};
}

MsgResult DefaultAnswer(const MessageBoxRequest& request) {
    auto buttons = ButtonsOf(request.buttons);
    // defaultButton counts from 1, and zero, a negative number or one past the set falls back to
    // the first button: YesNo with defaultButton 3 gives index 2, not below 2, so Yes.
    size_t index = request.defaultButton >= 1 ? static_cast<size_t>(request.defaultButton - 1) : 0;
    if (index >= buttons.size()) index = 0;
    return buttons[index];
}

MsgResult ConsolePrompt::Show(const MessageBoxRequest& request) {
    MsgResult answer = DefaultAnswer(request);
    std::fprintf(stderr, "[%s] %s\n  -> %s\n", ToUtf8(request.title).c_str(), ToUtf8(request.text).c_str(),
                 NameOf(answer));
    return answer;
}

MsgResult ScriptedPrompt::Show(const MessageBoxRequest& request) {
    // Every request is recorded, those answered from the queue too; an empty queue gives the
    // default answer.
    shown_.push_back(request);
    if (answers_.empty()) return DefaultAnswer(request);
    MsgResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

MsgResult MsgBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon, int defaultButton,
                 const std::u16string& title) {
    MessageBoxRequest request{text, title.empty() ? app::Title() : title, icon, buttons, defaultButton};
    return Host().ShowMessage(request);
}

std::u16string QuotedName(std::u16string_view name) {
    // Every end up to the bound is read whole from this much: a code point takes two units at most.
    const std::u16string_view head = name.substr(0, kMostQuotedUnits + 2);
    size_t cut = 0;
    // Counts at most kMostQuotedCharacters characters and stops before one whose end passes
    // kMostQuotedUnits: 150 one-unit letters stop at cut 100, giving those 100 and "…".
    for (size_t characters = 0; characters < kMostQuotedCharacters && cut < name.size(); ++characters) {
        const size_t end = NextCharacterBoundary(head, cut);
        if (end > kMostQuotedUnits) break;
        cut = end;
    }
    if (cut == name.size()) return std::u16string(name);
    // Cut 0 means the first character alone runs past kMostQuotedUnits: the cut falls at that
    // bound, one unit sooner when it would split a surrogate pair.
    if (cut == 0) {
        cut = kMostQuotedUnits;
        if (IsSurrogatePair(name, cut - 1)) --cut;
    }
    return std::u16string(name.substr(0, cut)) + u"…";
}

size_t ListQuotedNames(std::u16string& text, const std::vector<std::u16string>& names, size_t& room) {
    size_t listed = 0;
    // Each name uses one of the room the caller carries across lists: 35 names with room 30 list
    // 30, leave room 0 and return 5.
    for (; listed < names.size() && room > 0; ++listed, --room)
        text += std::u16string(kCrLf) + u"「" + QuotedName(names[listed]) + u"」";
    return names.size() - listed;
}

std::u16string LeftOutOfTheList(size_t count) {
    if (count == 0) return {};
    const std::string digits = std::to_string(count);
    return std::u16string(kCrLf) + u"ほか " + std::u16string(digits.begin(), digits.end()) + u" 個";
}

std::u16string FirstChangedCharacter(std::u16string_view was, std::u16string_view read) {
    if (was.empty()) return {};
    size_t at = 0;
    while (at < was.size() && at < read.size() && was[at] == read[at]) ++at;
    // at is the first unit that differs; when read holds all of was, the clamp makes it was's last
    // unit. For was "ab" and read "a?", at is 1, the walk passes [0,1) and stops at [1,2), giving
    // "b".
    at = std::min(at, was.size() - 1);
    size_t begin = 0, end = NextCharacterBoundary(was, 0);
    while (end <= at) {
        begin = end;
        end = NextCharacterBoundary(was, begin);
    }
    return std::u16string(was.substr(begin, end - begin));
}

std::u16string CharacterText(const std::u16string& character) {
    std::u16string codes;
    bool shows = !character.empty();
    size_t named = 0;
    for (size_t at = 0; at < character.size(); ++named) {
        const bool pair = IsSurrogatePair(character, at);
        const char32_t c =
            pair ? 0x10000 + ((static_cast<char32_t>(character[at]) - 0xD800) << 10) + (character[at + 1] - 0xDC00)
                 : character[at];
        at += pair ? 2 : 1;
        shows = shows && c >= 0x20 && !(c >= 0x7F && c < 0xA0) && !(c >= 0xD800 && c < 0xE000);
        // The first kMostNamedCodePoints code points are named; the next adds " …" once, and later
        // ones are only checked for showing.
        if (named == kMostNamedCodePoints) {
            codes += u" …";
            continue;  // reading on only to tell whether it shows
        }
        if (named > kMostNamedCodePoints) continue;
        char code[16];
        std::snprintf(code, sizeof code, "%sU+%04X", named == 0 ? "" : " ", static_cast<unsigned>(c));
        codes.append(code, code + std::char_traits<char>::length(code));
    }
    // An empty character shows nothing and reads "U+0000"; CR LF reads "U+000D U+000A" alone.
    if (codes.empty()) codes = u"U+0000";
    if (!shows) return codes;
    return u"「" + QuotedName(character) + u"」(" + codes + u")";
}

std::u16string Reason(const std::error_code& error) { return FromUtf8(error.message()); }
// The int is read as an errno value in the generic category.
std::u16string Reason(int error) { return Reason(std::error_code(error, std::generic_category())); }

}  // namespace kb
