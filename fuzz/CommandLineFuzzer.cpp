// The command line a web page's script fills: the switch readers and the value decoding
// on arbitrary argument text, and a page value sent the way the scripts send it must
// come back whole from its switch, whatever it holds, and never as the entry's identity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/Program.h"
#include "engine/Script.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

namespace {

using namespace kb;

// What encodeURIComponent makes of a value (a lone surrogate taken as U+FFFD).
std::u16string EncodeUriComponent(std::u16string_view value) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    for (unsigned char b : ToUtf8(value)) {
        const bool kept = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                          std::u16string_view(u"-_.!~*'()").find(b) != std::u16string_view::npos;
        if (kept) {
            out.push_back(b);
        } else {
            out.push_back(u'%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 15]);
        }
    }
    return out;
}

// The text with every lone surrogate as U+FFFD: what survives UTF-8.
std::u16string WellFormed(std::u16string_view text) { return FromUtf8(ToUtf8(text)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    ResetProgramState();
    const std::u16string text = fuzz::Text(data, size);

    // The input as the whole argument text: every reader the program runs on it.
    SetCommandLineText(text);
    ReadLauncherSwitch();
    ReadRequestValues();
    FindCommandSwitch(u"/launcher");
    PercentDecodeUtf8(GetCommandOption(u"/keyword"));
    PercentDecodeUtf8(text);

    // The input as the argument vector (split at NUL bytes) the process is started with.
    {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        std::vector<std::string> args{"Kesbay.exe"};
        std::size_t start = 0;
        for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
            args.push_back(bytes.substr(start, nul - start));
        args.push_back(bytes.substr(start));
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        SetCommandLineText(BuildArgumentText(static_cast<int>(argv.size()), argv.data()));
        ReadRequestValues();
    }

    // The input as a page value, encoded as the scripts encode it, between other switches.
    const std::u16string encoded = EncodeUriComponent(text);
    SetCommandLineText(u"/m 7 /ps " + encoded + u" /pu " + encoded + u" /pl  /pt " + encoded + u" /e link");
    fuzz::Check(ReadRequestValues() == 7, "the menu number stays 7");
    const std::u16string expected = WellFormed(text);
    fuzz::Check(ArgSelection == expected, "/ps gives the value back");
    fuzz::Check(ArgPageUrl == expected, "/pu gives the value back");
    fuzz::Check(ArgLink.empty(), "/pl stays empty");
    fuzz::Check(ArgTitle == expected, "/pt gives the value back");
    fuzz::Check(ArgEvent == u"link", "/e stays link");
    fuzz::Check(!ArgIdentity && ArgBatch.empty(), "no page value names an entry or a batch place");

    // A Run line's identity and batch place come back as the save wrote them, before any
    // page value; whatever "/batch" holds is read as a place or as none.
    SetCommandLineText(u"/m 7 /id 0123456789abcdef /batch 0123456789abcdef.3 /ps " + encoded);
    fuzz::Check(ReadRequestValues() == 7 && ArgIdentity == u"0123456789abcdef", "the identity comes back");
    fuzz::Check(ReadBatchPlace(ArgBatch) == BatchPlace{u"0123456789abcdef", 3}, "the batch place comes back");
    ReadBatchPlace(text);

    // Nothing kept between inputs (libFuzzer looks for leaks when an input leaves
    // more allocated than it found).
    ResetProgramState();
    SetCommandLineText({});
    return 0;
}
