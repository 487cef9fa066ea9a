#include "engine/RequestRefusal.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Digits.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"

namespace kb {

namespace {

constexpr std::u16string_view kRefusalNoteName = u"Refused.Txt";
// Far longer than a script takes from one member to the next, far shorter than a person
// takes to right-click again.
constexpr long kOneClickSeconds = 2;

std::filesystem::path RefusalNote() { return folders::ToPath(TempFolder + u"/" + std::u16string(kRefusalNoteName)); }

// The click that started this request: the process that runs its script, as one start of
// it, and the page data; none when the system cannot tell which process started it.
std::optional<std::string> ThisClick() {
    const pid_t parent = ::getppid();
    const auto parentStart = process::StartTicks(parent);
    if (!parentStart) return std::nullopt;
    std::u16string page;
    for (const std::u16string* value : {&ArgSelection, &ArgPageUrl, &ArgLink, &ArgTitle, &ArgEvent}) {
        page += *value;
        page += u'\0';
    }
    return std::to_string(parent) + " " + std::to_string(*parentStart) + " " +
           std::to_string(std::hash<std::u16string>{}(page));
}

// Whether the last refusal was of the click `click`: its note names it, and this request
// started right after that box closed.
bool Refused(const std::string& click) {
    const FileBytes note = ReadPlainFile(RefusalNote(), 256, AtLink::Refuse);
    const size_t last = note.bytes.rfind(' ');
    if (note.error != 0 || last == std::string::npos || note.bytes.substr(0, last) != click) return false;
    const auto closed = ParseDecimal<unsigned long long>(std::string_view(note.bytes).substr(last + 1));
    const auto started = process::StartTicks(::getpid());
    if (!closed || !started) return false;
    // A start counts from the tick it began in.
    const auto oneClick = static_cast<unsigned long long>(kOneClickSeconds * process::TicksPerSecond());
    return *started + 1 >= *closed && *started <= *closed + oneClick;
}

}  // namespace

std::u16string OutOfStepRefusal(OutOfStep outOfStep) {
    if (outOfStep == OutOfStep::No) return {};
    const bool editorOpen = FolderLock::TakenByAnother(folders::ToPath(DataFolder));
    switch (outOfStep) {
        case OutOfStep::SaveUnfinished:
            if (editorOpen)
                return u"メニューの保存がまだ終わっていないため、右クリックメニューの項目を実行できません。"
                       u"エディタでの保存が終わってから、もう一度右クリックしてください。";
            return u"前回のメニューの保存が最後まで終わっていないため、右クリックメニューの項目を実行できません。"
                   u"エディタを開くと保存の残りを終えますので、それからもう一度右クリックしてください。";
        case OutOfStep::No:
        case OutOfStep::Marked:
        case OutOfStep::ThisRun: break;
    }
    return editorOpen ? u"右クリックメニューの登録がメニューファイルと合っていません。エディタでメニューを一度保存して"
                        u"ください。"
                      : u"右クリックメニューの登録がメニューファイルと合っていません。エディタを開いて、メニューを一度"
                        u"保存してください。";
}

bool ClickRefusedAlready() {
    const std::optional<std::string> click = ThisClick();
    return click && Refused(*click);
}

void TellRefusal(const std::u16string& why) {
    MsgBox(why, MsgButtons::OK, MsgIcon::Critical);
    if (const std::optional<std::string> click = ThisClick())
        WriteFileAtomically(RefusalNote(), *click + " " + std::to_string(process::TicksSinceBoot()), 0600, Flush::No);
}

bool IsRefusalNoteName(std::string_view name) { return FromUtf8(name) == kRefusalNoteName; }

}  // namespace kb
