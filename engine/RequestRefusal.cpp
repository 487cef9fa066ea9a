#include "engine/RequestRefusal.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Script.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/ContentDigest.h"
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
// A note of an earlier build's script holds one line for each pair of numbers at most.
constexpr size_t kLongestNote = 8 << 20;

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
           std::to_string(ContentDigest(ToUtf8(page)));
}

// The place this request's Run line gives in a batch group's script of this build.
std::optional<BatchPlace> ThisBatchPlace() { return ArgIdentity ? ReadBatchPlace(ArgBatch) : std::nullopt; }

using NumberPair = std::pair<uint16_t, uint16_t>;

// What the scripts of an earlier build, whose Run lines give only numbers, may start right
// after one another from entry `refused` on: each number that follows a start, once. Read
// when the refusal is made, as the browser read the script it runs; the editor may write
// others while the box is up.
std::set<NumberPair> NextNumbersFrom(uint16_t refused) {
    std::set<NumberPair> pairs;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folders::ToPath(DataFolder + u"/Script"), error)) {
        if (!IsMenuScriptName(entry.path().filename().native())) continue;
        const FileBytes script = ReadPlainFile(entry.path(), kLongestScript, AtLink::Refuse);
        if (script.error != 0) continue;
        const std::vector<ScriptStart> starts = ScriptStarts(script.bytes);
        if (std::none_of(starts.begin(), starts.end(),
                         [refused](const ScriptStart& s) { return !s.editor && s.number == refused; }))
            continue;
        // An editor the script starts in between ends the run of requests.
        for (size_t k = 1; k < starts.size(); ++k)
            if (!starts[k - 1].editor && !starts[k].editor) pairs.emplace(starts[k - 1].number, starts[k].number);
    }
    // Only what can follow the refused entry.
    std::set<NumberPair> reached;
    std::vector<uint16_t> from{refused};
    std::set<uint16_t> seen{refused};
    while (!from.empty()) {
        const uint16_t number = from.back();
        from.pop_back();
        for (auto at = pairs.lower_bound({number, 0}); at != pairs.end() && at->first == number; ++at) {
            reached.insert(*at);
            if (seen.insert(at->second).second) from.push_back(at->second);
        }
    }
    return reached;
}

// The note of a refused click: the click and when the box closed; then what its later
// members need to know they belong to it. A script of this build: the batch group and the
// refused member's place. An earlier build's script: the number refused last and what may
// follow each number.
struct RefusedClick {
    std::string click;
    unsigned long long closed = 0;
    std::optional<BatchPlace> batch;
    uint16_t last = 0;
    std::set<NumberPair> next;
};

constexpr std::string_view kBatchLine = "batch ";
constexpr std::string_view kLastLine = "last ";

void Note(const RefusedClick& refused) {
    std::string text = refused.click + "\n" + std::to_string(refused.closed) + "\n";
    if (refused.batch) {
        text += std::string(kBatchLine) + ToUtf8(BatchPlaceText(*refused.batch)) + "\n";
    } else {
        text += std::string(kLastLine) + std::to_string(refused.last) + "\n";
        for (const auto& [from, to] : refused.next) text += std::to_string(from) + " " + std::to_string(to) + "\n";
    }
    WriteFileAtomically(RefusalNote(), text, 0600, Flush::No);
}

std::optional<RefusedClick> ReadNote() {
    const FileBytes note = ReadPlainFile(RefusalNote(), kLongestNote, AtLink::Refuse);
    if (note.error != 0) return std::nullopt;
    std::vector<std::string_view> lines;
    for (std::string_view text = note.bytes; !text.empty();) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (lines.size() < 3) return std::nullopt;
    RefusedClick refused;
    refused.click = lines[0];
    const auto closed = ParseDecimal<unsigned long long>(lines[1]);
    if (!closed) return std::nullopt;
    refused.closed = *closed;
    if (lines[2].starts_with(kBatchLine)) {
        refused.batch = ReadBatchPlace(FromUtf8(lines[2].substr(kBatchLine.size())));
        return refused.batch && lines.size() == 3 ? std::optional(refused) : std::nullopt;
    }
    if (!lines[2].starts_with(kLastLine)) return std::nullopt;
    const auto last = ParseDecimal<uint16_t>(lines[2].substr(kLastLine.size()));
    if (!last) return std::nullopt;
    refused.last = *last;
    for (size_t k = 3; k < lines.size(); ++k) {
        const size_t blank = lines[k].find(' ');
        if (blank == std::string_view::npos) return std::nullopt;
        const auto from = ParseDecimal<uint16_t>(lines[k].substr(0, blank));
        const auto to = ParseDecimal<uint16_t>(lines[k].substr(blank + 1));
        if (!from || !to) return std::nullopt;
        refused.next.emplace(*from, *to);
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

std::u16string EntryChangedRefusal(int16_t menuIndex) {
    if (!ArgIdentity) return {};
    if (menuIndex >= 0 && static_cast<size_t>(menuIndex) < Menus.size() &&
        EntryIdentity(Menus[static_cast<size_t>(menuIndex)]) == *ArgIdentity)
        return {};
    return u"ブラウザの右クリックメニューが作られた後でメニューが変更されたため、選ばれた項目を実行しません。"
           u"もう一度右クリックして、選び直してください。";
}

bool ClickRefusedAlready(int16_t menuIndex) {
    if (menuIndex < 0) return false;
    // A line of this build outside a batch group's script ends its click alone.
    if (ArgIdentity && ArgBatch.empty()) return false;
    // Most requests find no note, and need not look at the process that started them.
    std::optional<RefusedClick> refused = ReadNote();
    if (!refused) return false;
    const std::optional<std::string> click = ThisClick();
    if (!click || refused->click != *click) return false;
    if (ArgIdentity) {
        // A line of this build says where in which group's script it stands.
        const std::optional<BatchPlace> batch = ThisBatchPlace();
        if (!batch || !refused->batch || batch->group != refused->batch->group) return false;
        if (batch->place > refused->batch->place) return true;
        // The script runs from its start again: a click of its own, which the note does not
        // concern.
        ::unlink(RefusalNote().c_str());
        return false;
    }
    // An earlier build's line gives its number alone: the next member is started right after
    // the box closed (a start counts from the tick it began in), as a number its script
    // starts next.
    if (refused->batch) return false;
    const auto started = process::StartTicks(::getpid());
    const auto oneClick = static_cast<unsigned long long>(kOneClickSeconds * process::TicksPerSecond());
    if (!started || *started + 1 < refused->closed || *started > refused->closed + oneClick) return false;
    const auto number = static_cast<uint16_t>(menuIndex);
    if (!refused->next.contains({refused->last, number})) return false;
    // The member after this one follows it in turn.
    refused->last = number;
    refused->closed = process::TicksSinceBoot();
    Note(*refused);
    return true;
}

void TellRefusal(const std::u16string& why, int16_t menuIndex) {
    std::optional<RefusedClick> refused;
    if (const std::optional<std::string> click = ThisClick(); click && menuIndex >= 0) {
        RefusedClick note;
        note.click = *click;
        if (ArgIdentity) {
            // Only a batch group's script starts anything after this request.
            note.batch = ThisBatchPlace();
            if (note.batch) refused = std::move(note);
        } else {
            // What the scripts may start next is read before the box, as the browser read them.
            note.last = static_cast<uint16_t>(menuIndex);
            note.next = NextNumbersFrom(note.last);
            if (!note.next.empty()) refused = std::move(note);
        }
    }
    MsgBox(why, MsgButtons::OK, MsgIcon::Critical);
    if (refused) {
        refused->closed = process::TicksSinceBoot();
        Note(*refused);
    }
}

bool IsRefusalNoteName(std::string_view name) { return FromUtf8(name) == kRefusalNoteName; }

}  // namespace kb
