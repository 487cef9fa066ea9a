#include "engine/RequestRefusal.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Program.h"
#include "engine/Script.h"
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
// Far longer than a script takes from one member to the next.
constexpr long kOneClickSeconds = 2;
// Far longer than any script a save writes.
constexpr size_t kLongestScript = 1 << 20;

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

// The entry numbers a script starts the program with, in order, each once where it follows
// itself (a body starts it on one of two lines).
std::vector<uint16_t> StartedNumbers(std::string_view script) {
    std::vector<uint16_t> numbers;
    constexpr std::string_view kSwitch = "/m ";
    for (size_t at = script.find(kSwitch); at != std::string_view::npos; at = script.find(kSwitch, at + 1)) {
        const size_t digits = at + kSwitch.size();
        const size_t end = script.find_first_not_of("0123456789", digits);
        const auto number = ParseDecimal<uint16_t>(script.substr(digits, end - digits));
        if (number && (numbers.empty() || numbers.back() != *number)) numbers.push_back(*number);
    }
    return numbers;
}

// What the menu's scripts start after entry `refused`, each script's rest from there: the
// members of a batch group's click still to come. Read when the refusal is made, as the
// browser read the script it runs; the editor may write others while the box is up.
std::vector<std::vector<uint16_t>> StillToCome(uint16_t refused) {
    std::vector<std::vector<uint16_t>> rests;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folders::ToPath(DataFolder + u"/Script"), error)) {
        if (!IsMenuScriptName(entry.path().filename().native())) continue;
        const FileBytes script = ReadPlainFile(entry.path(), kLongestScript, AtLink::Refuse);
        if (script.error != 0) continue;
        const std::vector<uint16_t> numbers = StartedNumbers(script.bytes);
        for (auto at = std::find(numbers.begin(), numbers.end(), refused);
             at != numbers.end() && at + 1 != numbers.end(); at = std::find(at + 1, numbers.end(), refused))
            rests.emplace_back(at + 1, numbers.end());
    }
    return rests;
}

// The note of a refused click: the click, when the box closed, and what its script may start
// still, a line each.
struct RefusedClick {
    std::string click;
    unsigned long long closed = 0;
    std::vector<std::vector<uint16_t>> stillToCome;
};

void Note(const RefusedClick& refused) {
    std::string text = refused.click + "\n" + std::to_string(refused.closed) + "\n";
    for (const std::vector<uint16_t>& rest : refused.stillToCome) {
        for (uint16_t number : rest) text += std::to_string(number) + " ";
        text += "\n";
    }
    WriteFileAtomically(RefusalNote(), text, 0600, Flush::No);
}

std::optional<RefusedClick> ReadNote() {
    const FileBytes note = ReadPlainFile(RefusalNote(), kLongestScript, AtLink::Refuse);
    if (note.error != 0) return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::string_view text = note.bytes; !text.empty();) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 2) return std::nullopt;
    RefusedClick refused{std::string(lines[0]), 0, {}};
    const auto closed = ParseDecimal<unsigned long long>(lines[1]);
    if (!closed) return std::nullopt;
    refused.closed = *closed;
    for (size_t k = 2; k < lines.size(); ++k) {
        std::vector<uint16_t> rest;
        for (std::string_view line = lines[k]; !line.empty();) {
            const size_t blank = line.find(' ');
            const auto number = ParseDecimal<uint16_t>(line.substr(0, blank));
            if (!number || blank == std::string_view::npos) return std::nullopt;
            rest.push_back(*number);
            line.remove_prefix(blank + 1);
        }
        if (!rest.empty()) refused.stillToCome.push_back(std::move(rest));
    }
    return refused;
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

bool ClickRefusedAlready(int16_t menuIndex) {
    if (menuIndex < 0) return false;
    // Most requests find no note, and need not look at the process that started them.
    std::optional<RefusedClick> refused = ReadNote();
    if (!refused) return false;
    const std::optional<std::string> click = ThisClick();
    if (!click || refused->click != *click) return false;
    // Started right after the box closed (a start counts from the tick it began in), as the
    // next member its script starts.
    const auto started = process::StartTicks(::getpid());
    const auto oneClick = static_cast<unsigned long long>(kOneClickSeconds * process::TicksPerSecond());
    if (!started || *started + 1 < refused->closed || *started > refused->closed + oneClick) return false;
    bool next = false;
    std::vector<std::vector<uint16_t>> stillToCome;
    for (const std::vector<uint16_t>& rest : refused->stillToCome) {
        if (rest.front() != static_cast<uint16_t>(menuIndex)) continue;
        next = true;
        if (rest.size() > 1) stillToCome.emplace_back(rest.begin() + 1, rest.end());
    }
    if (!next) return false;
    // The member after this one follows it in turn.
    Note({*click, process::TicksSinceBoot(), std::move(stillToCome)});
    return true;
}

void TellRefusal(const std::u16string& why, int16_t menuIndex) {
    const std::optional<std::string> click = ThisClick();
    // What the script may start still is read before the box, as the browser read it.
    std::vector<std::vector<uint16_t>> stillToCome;
    if (click && menuIndex >= 0) stillToCome = StillToCome(static_cast<uint16_t>(menuIndex));
    MsgBox(why, MsgButtons::OK, MsgIcon::Critical);
    if (click) Note({*click, process::TicksSinceBoot(), std::move(stillToCome)});
}

bool IsRefusalNoteName(std::string_view name) { return FromUtf8(name) == kRefusalNoteName; }

}  // namespace kb
