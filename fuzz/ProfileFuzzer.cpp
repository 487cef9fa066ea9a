// The INI reader and writer on an arbitrary file.
//
// Input: a first line "section TAB key TAB value TAB buffer size" (UTF-8) naming what is
// read and written, then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"
#include "platform/Profile.h"

namespace {

using namespace kb;

std::u16string_view Trimmed(std::u16string_view s) {
    while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
    return s;
}

// A name no INI line can misread: letters, digits, blanks and "_" only, not blank.
bool IsPlainName(std::u16string_view name) {
    if (Trimmed(name).empty()) return false;
    for (char16_t c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u' ' ||
              c == u'_'))
            return false;
    return true;
}

// What a read gives back of a written value: line breaks as blanks, through the code
// page; blanks at either end and enclosing quotes stay as they were.
std::u16string ReadBack(std::u16string_view value) {
    std::u16string oneLine;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == u'\r' || value[i] == u'\n') {
            if (value[i] == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n') ++i;
            oneLine.push_back(u' ');
        } else {
            oneLine.push_back(value[i]);
        }
    }
    return FromAnsi(ToAnsi(oneLine));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::u16string header = FromUtf8(input.substr(0, newline));
    const std::string_view bytes = input.substr(newline + 1);

    std::u16string fields[4];
    for (std::size_t i = 0, from = 0; i < 4; ++i) {
        const auto tab = i < 3 ? header.find(u'\t', from) : std::u16string::npos;
        fields[i] = header.substr(std::min(from, header.size()), tab == std::u16string::npos ? tab : tab - from);
        from = tab == std::u16string::npos ? header.size() : tab + 1;
    }
    const std::u16string &section = fields[0], &key = fields[1], &value = fields[2];
    std::size_t bufferSize = 0;
    for (char16_t c : fields[3])
        if (c >= u'0' && c <= u'9' && bufferSize < 100000) bufferSize = bufferSize * 10 + (c - u'0');

    // The document: a rewrite reads back as it was.
    auto document = profile::IniDocument::Parse(bytes);
    const auto before = document.Find(section, key);
    const std::string once = document.Serialize();
    const auto reread = profile::IniDocument::Parse(once);
    fuzz::Check(reread.Serialize() == once, "a rewritten file rewrites to itself");
    fuzz::Check(reread.Find(section, key) == before, "a rewritten file reads the same");

    document.Set(section, key, value);
    const auto after = profile::IniDocument::Parse(document.Serialize()).Find(section, key);
    if (IsPlainName(section) && IsPlainName(key)) {
        fuzz::Check(after.has_value(), "a written key is found");
        fuzz::Check(*after == ReadBack(value), "a written value reads back");
    }

    // The file functions. Parsed files are kept while the file looks the same (inode, size,
    // times), so the file is first read while missing.
    const auto file = fuzz::Root() / "profile.ini";
    std::filesystem::remove(file);
    profile::ReadString(file, section, key, u"", 1);
    fuzz::WriteFile(file, bytes);
    const std::u16string full = profile::ReadString(file, section, key, u"default", 1u << 20);
    const std::u16string cut = profile::ReadString(file, section, key, u"default", bufferSize);
    fuzz::Check(ToAnsi(cut).size() <= (bufferSize > 0 ? bufferSize - 1 : 0), "a read fits its buffer");
    fuzz::Check(full.starts_with(cut), "a short buffer cuts the value");
    profile::WriteString(file, section, key, value);
    const std::u16string written = profile::ReadString(file, section, key, u"default", 1u << 20);
    if (IsPlainName(section) && IsPlainName(key)) fuzz::Check(written == ReadBack(value), "a written value reads back");
    std::filesystem::remove(file);
    profile::ReadString(file, section, key, u"", 1);  // a missing file leaves the parsed files
    return 0;
}
