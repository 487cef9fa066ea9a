// The HTML scanners on arbitrary text, each driven the way its callers drive it: from
// position 1, element after element, until it reports the end. A scan must always move
// forward (or a caller's loop never ends) and return pieces of the text it was given.
//
// Input: a byte of flags (GetChart's three, GetLinks' six), a byte for XmlTagGet's index,
// then the text (fuzz::Text): its first line is the tag name or pattern, its second line
// the base address, the rest the HTML.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/clsWEB.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace kb;
using Text = std::u16string;

Text NextLine(std::u16string_view& rest) {
    const auto end = rest.find(u'\n');
    Text line(rest.substr(0, end));
    rest.remove_prefix(end == std::u16string_view::npos ? rest.size() : end + 1);
    return line;
}

bool IsPieceOf(const Text& piece, const Text& text) { return piece.empty() || text.find(piece) != Text::npos; }

// Calls `scan` from position 1 until it reports the end (position 0) or, where the end is
// reported by staying in place, stops moving.
template <typename Scan>
void Drive(const Text& html, const char* name, bool endsInPlace, Scan scan) {
    int32_t ofst = 1;
    for (std::size_t calls = 0; ofst > 0; ++calls) {
        fuzz::Check(calls <= html.size() + 1, name);
        const int32_t before = ofst;
        const Text content = scan(ofst);
        fuzz::Check(IsPieceOf(content, html), name);
        fuzz::Check(ofst == 0 || ofst >= before, name);
        fuzz::Check(ofst <= static_cast<int32_t>(html.size()) + 1, name);
        if (ofst == before) {
            fuzz::Check(endsInPlace && content.empty(), name);
            break;
        }
    }
}

// Whether a "<" stands before a later ">": a section the sweep should have removed.
bool HasTagSection(const Text& text) {
    const auto lt = text.find(u'<');
    return lt != Text::npos && text.find(u'>', lt) != Text::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size < 2) return 0;
    const uint8_t flags = data[0];
    const int16_t index = static_cast<int16_t>(data[1] % 4);
    const Text all = fuzz::Text(data + 2, size - 2);
    std::u16string_view rest = all;
    const Text tag = NextLine(rest);
    const Text base = NextLine(rest);
    const Text html(rest);

    Drive(html, "HtmlTagGet", false, [&](int32_t& ofst) {
        Text name = tag, pull;
        return clsWEB::HtmlTagGet(html, ofst, name, pull);
    });
    Drive(html, "HtmlTagGetOnly", true, [&](int32_t& ofst) {
        Text pull;
        return clsWEB::HtmlTagGetOnly(html, ofst, tag, pull);
    });
    Drive(html, "HtmlTagGets", false, [&](int32_t& ofst) {
        Text pull;
        return clsWEB::HtmlTagGets(html, ofst, tag, pull);
    });
    Drive(html, "HtmlTagGetWild", false, [&](int32_t& ofst) {
        Text pattern = tag, pull;
        return clsWEB::HtmlTagGetWild(html, ofst, pattern, pull);
    });
    Drive(html, "XmlTagGet", true, [&](int32_t& ofs) {
        Text pull;
        return clsWEB::XmlTagGet(html, tag, ofs, index, pull);
    });

    const Text swept = clsWEB::HtmlTagSweep(html);
    fuzz::Check(!HasTagSection(swept), "HtmlTagSweep leaves no tag");
    fuzz::Check(swept.size() <= html.size(), "HtmlTagSweep only removes");
    fuzz::Check(clsWEB::HtmlTagDelete(html, tag).size() <= html.size(), "HtmlTagDelete only removes");

    const StringGrid chart = clsWEB::GetChart(html, 1, flags & 1, flags & 2, flags & 4);
    // Each row and each cell beyond the first takes a tag of its own.
    fuzz::Check(static_cast<std::size_t>(chart.Columns()) <= html.size() && static_cast<std::size_t>(chart.Rows()) <= html.size(),
                "GetChart: no larger than its text");

    clsWEB web;
    web.GetLinks(tag, base, html, flags >> 2);
    return 0;
}
