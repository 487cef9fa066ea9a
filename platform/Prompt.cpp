#include "platform/Prompt.h"

#include <cstdio>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"

namespace kb {
namespace {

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
    if (name.size() <= kMostQuotedCharacters) return std::u16string(name);
    size_t cut = kMostQuotedCharacters;
    // Never half of a surrogate pair.
    if ((name[cut - 1] & 0xFC00) == 0xD800) --cut;
    return std::u16string(name.substr(0, cut)) + u"…";
}

}  // namespace kb
