#include "tests/endtoend/StandIn.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/CodePage.h"
#include "platform/Registry.h"
#include "tests/endtoend/RequestRun.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace {

// Reads one JSON string starting at text[pos] == '"'; pos ends after its closing quote.
std::u16string ReadJsonString(const std::u16string& text, size_t& pos) {
    // Copies characters up to the next unescaped quote. A backslash makes the next character
    // decide what is appended.
    std::u16string out;
    for (++pos; pos < text.size() && text[pos] != u'"'; ++pos) {
        if (text[pos] != u'\\') {
            out += text[pos];
            continue;
        }
        const char16_t c = text[++pos];
        switch (c) {
            case u'n': out += u'\n'; break;
            case u'r': out += u'\r'; break;
            case u't': out += u'\t'; break;
            case u'b': out += u'\b'; break;
            case u'f': out += u'\f'; break;
            case u'u':
                out += static_cast<char16_t>(std::stoi(ToUtf8(text.substr(pos + 1, 4)), nullptr, 16));
                // Moves onto the last hex digit; the loop's ++pos then steps past it.
                pos += 4;
                break;
            default: out += c;  // \" \\ \/
        }
    }
    // Steps over the closing quote. If the string is unterminated, pos ends past the end, which
    // still ends the caller's scan.
    ++pos;
    return out;
}

}  // namespace

std::filesystem::path StandInFile(const std::string& name) {
    return std::filesystem::path(KB_TEST_DATA_DIR).parent_path() / "standin" / name;
}

std::vector<Record> ReadRecords(const std::filesystem::path& file) {
    std::vector<Record> records;
    // A missing file opens in a failed state: getline yields nothing and the result is empty.
    // Binary mode can leave a '\r' at the line end, and the scan below skips it like any character
    // outside quotes.
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        const std::u16string text = FromUtf8(line);
        Record record;
        // Only quoted strings are kept. Brackets, commas, blanks and any non-string array items
        // are stepped over one by one.
        for (size_t pos = 0; pos < text.size();) {
            if (text[pos] == u'"')
                record.push_back(ReadJsonString(text, pos));
            else
                ++pos;
        }
        // An empty line still adds an empty Record, so record positions match line positions.
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> RightClickCommand(const std::u16string& entryText, const PageClick& click,
                                           const std::filesystem::path& record, const std::string& beforeRun) {
    std::vector<std::string> args = {"node",
                                     StandInFile("browser.js").string(),
                                     "--registry",
                                     registry::RegistryFile(registry::Root::CurrentUser).string(),
                                     "--entry",
                                     ToUtf8(entryText),
                                     "--event",
                                     click.event,
                                     "--selection",
                                     ToUtf8(click.selection),
                                     "--url",
                                     ToUtf8(click.url),
                                     "--title",
                                     ToUtf8(click.title),
                                     "--record",
                                     record.string()};
    // Optional flags are added only when set. An absent link sends no --link at all, which differs
    // from sending an empty one.
    if (click.link) args.insert(args.end(), {"--link", ToUtf8(*click.link)});
    if (click.parentLink) args.insert(args.end(), {"--parent-link", ToUtf8(*click.parentLink)});
    if (click.shift) args.push_back("--shift");
    if (click.ctrl) args.push_back("--ctrl");
    if (!beforeRun.empty()) args.insert(args.end(), {"--before-run", beforeRun});
    return args;
}

std::vector<Record> RightClick(const std::u16string& entryText, const PageClick& click, int* exitCode,
                               const std::string& beforeRun) {
    // The record file goes in its own temporary folder, so records of an earlier run cannot be
    // read back.
    TempDir dir;
    const std::filesystem::path record = dir.path() / "record.jsonl";
    const std::vector<std::string> args = RightClickCommand(entryText, click, record, beforeRun);

    // A right-click waits for every program its script starts; a box one of them shows is
    // printed, so it can hold nothing up. The stand-in's own messages still reach the log.
    const Outcome run = RunChecked(args, "The right-click on \"" + ToUtf8(entryText) + "\"", std::chrono::seconds(30));
    std::fputs(run.errors.c_str(), stderr);
    // The status is passed on only when the caller asked for it.
    if (exitCode) *exitCode = run.status;
    return ReadRecords(record);
}

// Works on the UTF-8 bytes: "日" gives E6 97 A5 and becomes "%E6%97%A5", and a blank becomes "%20".
std::u16string EncodeUriComponent(const std::u16string& text) {
    static constexpr std::string_view kUnreserved = "-_.!~*'()";
    std::u16string out;
    for (unsigned char byte : ToUtf8(text)) {
        // OR-ing 0x20 maps 'A'..'Z' onto 'a'..'z'. Bytes such as '@' (0x40 to 0x60) or anything at
        // 0x80 and above stay outside the range.
        const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
        if (letter || (byte >= '0' && byte <= '9') || kUnreserved.find(static_cast<char>(byte)) != std::string_view::npos) {
            out += static_cast<char16_t>(byte);
        } else {
            // Room for '%', two uppercase hex digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += FromUtf8(hex);
        }
    }
    return out;
}

}  // namespace kb::test
