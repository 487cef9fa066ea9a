// The HTML scanning members of clsWEB: plain text scanners, not parsers. Positions are
// 1-based and count UTF-16 code units; every comparison is exact.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Common.h"
#include "foundation/WebView.h"
#include "foundation/clsWEB.h"

namespace kb {
namespace {

using Text = std::u16string;
using Pos = int32_t;

Pos InStr(Pos start, const Text& text, std::u16string_view what) { return FindFrom(text, what, start); }

Text Mid(const Text& text, Pos start, Pos count = -1) { return Text(MidText(text, start, count)); }

// Finds the next of some characters after a position, moving forward only: the positions
// asked for never decrease within one scan, so a page full of "<" is still read in linear
// time.
class ForwardFinder {
public:
    ForwardFinder(const Text& txt, std::u16string_view chars) : txt_(txt), chars_(chars) {}
    // The first position after `lt` that holds one of the characters; 0 when there is none.
    Pos After(Pos lt) {
        if (!exhausted_ && found_ <= lt) {
            const size_t at = txt_.find_first_of(chars_, static_cast<size_t>(lt));
            exhausted_ = at == Text::npos;
            found_ = exhausted_ ? 0 : static_cast<Pos>(at + 1);
        }
        return exhausted_ ? 0 : found_;
    }

private:
    const Text& txt_;
    std::u16string_view chars_;
    Pos found_ = 0;
    bool exhausted_ = false;
};

// The tag text: the characters between the "<" at `lt` and its ">" at `end`, line feeds
// read as blanks.
Text TagText(const Text& txt, Pos lt, Pos end) {
    Text tag = Mid(txt, lt + 1, end - lt - 1);
    std::replace(tag.begin(), tag.end(), u'\n', u' ');
    return tag;
}

Text AttributeText(const Text& tagText, size_t nameLength) { return TrimBlanks(tagText.substr(nameLength)); }

struct OpeningTag {
    Pos lt = 0;            // position of its "<"; 0 when none was found
    Pos lastFrom = 0;      // where the last search for a "<" started
    Pos contentStart = 0;  // just after its ">"
    Text name;
    Text attributes;
};

// The next opening tag from `from` whose name `matches`.
template <typename Matches>
OpeningTag FindOpeningTag(const Text& txt, Pos from, Matches matches) {
    ForwardFinder ends(txt, u">");
    ForwardFinder blanks(txt, u" \n");  // a line feed in a tag reads as a blank
    for (Pos lt = InStr(from, txt, u"<"); lt; lt = InStr(from, txt, u"<")) {
        // With no ">" left, no element can be read from here on: its content would start
        // past the end of the text.
        const Pos end = ends.After(lt);
        if (!end) break;
        const bool closing = lt + 1 < end && txt[static_cast<size_t>(lt)] == u'/';
        if (!closing) {
            const Pos blank = blanks.After(lt);
            const Pos nameEnd = blank && blank < end ? blank : end;
            const std::u16string_view name = std::u16string_view(txt).substr(static_cast<size_t>(lt), nameEnd - lt - 1);
            if (matches(name)) {
                const Text tag = TagText(txt, lt, end);
                return {lt, from, lt + static_cast<Pos>(tag.size()) + 2, Text(name), AttributeText(tag, name.size())};
            }
        }
        from = lt + 1;
    }
    OpeningTag none;
    none.lastFrom = from;
    return none;
}

// From the content start, counts tags until the one that closes the element: `depthChange`
// says for the "<" at a position whether it opens (+1), closes (-1) or is passed over (0).
// Returns the content, with Ofst left where the closing tag's "<" was searched from; or
// nullopt with Ofst 0 when the element never closes.
template <typename DepthChange>
std::optional<Text> ReadToClosing(const Text& txt, Pos contentStart, Pos& Ofst, DepthChange depthChange) {
    Ofst = contentStart;
    int depth = 1;
    for (Pos lt = InStr(Ofst, txt, u"<"); lt; lt = InStr(Ofst, txt, u"<")) {
        depth += depthChange(lt);
        if (depth == 0) return Mid(txt, contentStart, lt - contentStart);
        Ofst = lt + 1;
    }
    Ofst = 0;
    return std::nullopt;
}

Text TagGet(const Text& txt, Pos& Ofst, Text& Tag, Text& Pull, Pos* openedAt) {
    const Text wanted = Tag;
    const OpeningTag open = FindOpeningTag(txt, Ofst, [&](std::u16string_view name) { return name == wanted; });
    if (!open.lt) {
        Ofst = 0;
        return u"";
    }
    Tag = open.name;
    Pull = open.attributes;
    if (openedAt) *openedAt = open.lt;
    const auto content = ReadToClosing(txt, open.contentStart, Ofst, [&](Pos lt) {
        const Text two = Mid(txt, lt + 1, 2);
        if (two == u"BR" || two == u"br" || two == u"im" || two == u"IM" || two == u"!-") return 0;
        return two.starts_with(u"/") ? -1 : 1;
    });
    return content.value_or(u"");
}

// Splits at every TAB, keeping empty fields.
std::vector<Text> SplitTabs(const Text& row) {
    std::vector<Text> fields;
    size_t start = 0;
    for (size_t tab = row.find(u'\t'); tab != Text::npos; tab = row.find(u'\t', start)) {
        fields.push_back(row.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(row.substr(start));
    return fields;
}

}  // namespace

Text clsWEB::HtmlTagGet(const Text& txt, Pos& Ofst, Text& Tag, Text& Pull) {
    return TagGet(txt, Ofst, Tag, Pull, nullptr);
}

Text clsWEB::HtmlTagGetOnly(const Text& txt, Pos& Ofst, const Text& Tag, Text& Pull) {
    const OpeningTag open = FindOpeningTag(txt, Ofst, [&](std::u16string_view name) { return name == Tag; });
    if (!open.lt) {
        Ofst = open.lastFrom;
        return u"";
    }
    Pull = open.attributes;
    const Text closing = u"/" + Tag;
    Ofst = open.contentStart;
    for (Pos lt = InStr(Ofst, txt, u"<"); lt; lt = InStr(Ofst, txt, u"<")) {
        if (Mid(txt, lt + 1, static_cast<Pos>(closing.size())) == closing)
            return Mid(txt, open.contentStart, lt - open.contentStart);
        Ofst = lt + 1;
    }
    return u"";
}

Text clsWEB::HtmlTagGets(const Text& txt, Pos& Ofst, const Text& Tag, Text& Pull) {
    // Each name searches from the same start; of those found, the element that opens
    // first in the text wins, so that cells of a row come back left to right.
    const StringArray names = SplitQuoted(Tag, u",", false, false, true);
    bool found = false;
    Text best, bestPull;
    Pos bestOfst = 0, bestOpened = 0;
    for (const Text& n : names) {
        Pos ofst = Ofst, opened = 0;
        Text name = n, pull;
        Text content = TagGet(txt, ofst, name, pull, &opened);
        if (ofst > 0 && (!found || opened < bestOpened)) {
            found = true;
            best = std::move(content);
            bestOfst = ofst;
            bestOpened = opened;
            bestPull = std::move(pull);
        }
    }
    Ofst = bestOfst;
    if (found) Pull = bestPull;
    return best;
}

Text clsWEB::HtmlTagGetWild(const Text& txt, Pos& Ofst, Text& Tag, Text& Pull) {
    const Text pattern = Tag;
    const OpeningTag open =
        FindOpeningTag(txt, Ofst, [&](std::u16string_view name) { return WildcardMatch(name, pattern); });
    if (!open.lt) {
        Ofst = 0;
        return u"";
    }
    Tag = open.name;
    Pull = open.attributes;
    ForwardFinder ends(txt, u">");
    const auto content = ReadToClosing(txt, open.contentStart, Ofst, [&](Pos lt) {
        // The whole section up to the ">" (none: an empty text, as GetBetween gives).
        const Pos gt = ends.After(lt);
        const Text tag = gt ? Mid(txt, lt + 1, std::min<Pos>(gt - lt - 1, 4)) : Text();
        const Pos length = gt ? gt - lt - 1 : 0;
        if (tag.starts_with(u"IMG") || tag.starts_with(u"img") || (length == 2 && (tag == u"BR" || tag == u"br")))
            return 0;
        return tag.starts_with(u"/") ? -1 : 1;
    });
    return content.value_or(u"");
}

Text clsWEB::HtmlTagSweep(const Text& txt) {
    Pos start = 1;
    return DeleteBetween(txt, u"<", u">", -1, start);
}

Text clsWEB::HtmlTagDelete(const Text& txt, const Text& Tag) {
    // One pass over the sections from a "<" to the next ">": a deleted section leaves no "<"
    // behind it, so the next section is found where the deleted one ended, as when counting
    // sections from the start of the shortened text again.
    Text result;
    Pos from = 1;
    for (;;) {
        const Pos lt = InStr(from, txt, u"<");
        const Pos gt = lt ? InStr(lt + 1, txt, u">") : 0;
        if (!gt || gt == lt + 1) break;  // no further tag, or an empty "<>"
        const bool drop = WildcardMatch(std::u16string_view(txt).substr(static_cast<size_t>(lt), gt - lt - 1), Tag);
        result += MidText(txt, from, (drop ? lt : gt + 1) - from);
        from = gt + 1;
    }
    result += MidText(txt, from);
    return result;
}

Text clsWEB::XmlTagGet(const Text& Xml, const Text& Tag, Pos& Ofs, int16_t Idx, Text& Pull) {
    // Idx n reads the n-th following element of that name (0 = the next one).
    if (Idx < 0) return u"";
    Pos from = Ofs;
    for (int16_t skipped = 0;; ++skipped) {
        Text marker = u"<" + Tag + u" ";
        Pos at = InStr(from, Xml, marker);
        if (!at) {
            marker = u"<" + Tag + u">";
            at = InStr(from, Xml, marker);
        }
        if (!at) return u"";
        Pos contentStart = at + static_cast<Pos>(marker.size());
        Text pull;
        if (marker.back() == u' ') {
            const Pos gt = InStr(contentStart, Xml, u">");
            if (gt > contentStart) {
                pull = Mid(Xml, contentStart, gt - contentStart);
                contentStart = gt + 1;
            }
        }
        const Text closing = u"</" + Tag + u">";
        const Pos end = InStr(contentStart, Xml, closing);
        if (!end) return u"";
        from = end + static_cast<Pos>(closing.size());
        if (skipped == Idx) {
            Ofs = from;
            Pull = pull;
            return Mid(Xml, contentStart, end - contentStart);
        }
    }
}

StringGrid clsWEB::GetChart(const Text& Htm, Pos Ofst, bool FlgTcs, bool FlgHed, bool FlgRdy) {
    const Text tableName = FlgTcs ? u"TABLE" : u"table";
    const Text rowName = FlgTcs ? u"TR" : u"tr";
    const Text cellNames = FlgTcs ? (FlgHed ? u"TD,TH" : u"TD") : (FlgHed ? u"td,th" : u"td");

    Text pull;
    Text table = Htm;
    if (!FlgRdy) {
        Text name = tableName;
        table = HtmlTagGet(Htm, Ofst, name, pull);
    }
    if (table.empty()) return {};

    std::vector<std::vector<Text>> rows;
    size_t columns = 0;
    for (Pos rowAt = 1;;) {
        Text name = rowName;
        const Text rowContent = HtmlTagGet(table, rowAt, name, pull);
        if (rowAt == 0) break;
        Text row;
        bool first = true;
        for (Pos cellAt = 1;;) {
            const Text cell = HtmlTagGets(rowContent, cellAt, cellNames, pull);
            if (cellAt == 0) break;
            if (!first) row += u'\t';
            row += HtmlTagSweep(cell);
            first = false;
        }
        rows.push_back(SplitTabs(row));
        columns = std::max(columns, rows.back().size());
    }
    if (rows.empty()) return {};

    StringGrid grid(static_cast<int32_t>(columns), static_cast<int32_t>(rows.size()));
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            grid(static_cast<int32_t>(c), static_cast<int32_t>(r)) = Unquote(rows[r][c]);
    return grid;
}

StringArray clsWEB::GetLinks(const Text& WildCard, const Text& Base, const Text& Html, int32_t FlgLnk) {
    Text source = Html;
    if (source.empty() && object_) source = object_->BodyOuterHtml().value_or(u"");
    if (source.empty()) return {};
    const Text base = Base.empty() ? Path() : Base;

    std::vector<Text> raw;
    for (Pos at = 1; at < static_cast<Pos>(source.size());) {
        const Pos lower = InStr(at, source, u"<a ");
        const Pos upper = InStr(at, source, u"<A ");
        if (!lower && !upper) break;
        const bool useLower = lower && (!upper || lower < upper);
        at = useLower ? lower : upper;
        Text name = useLower ? u"a" : u"A";
        Text attributes;
        if (HtmlTagGet(source, at, name, attributes).empty()) break;
        const Pos lowerHref = InStr(1, attributes, u"href=\"");
        const Pos upperHref = InStr(1, attributes, u"HREF=\"");
        Text link = attributes;
        if (lowerHref || upperHref) {
            const Pos href = !upperHref || (lowerHref && lowerHref < upperHref) ? lowerHref : upperHref;
            const Pos valueStart = href + 6;
            const Pos quote = InStr(valueStart, attributes, u"\"");
            link = quote ? Mid(attributes, valueStart, quote - valueStart) : Mid(attributes, valueStart);
        }
        if (!link.empty()) raw.push_back(link);
    }

    StringArray taken;
    for (Text link : raw) {
        link = ReplaceAll(link, u"&amp;", u"&");
        if (link.starts_with(u"www")) link = u"http://" + link;
        if ((FlgLnk & 0x01) && link.find(u"//") == Text::npos) {
            if (link.find(u"../") != Text::npos) {
                Full(base);
                while (link.starts_with(u"../")) {
                    link.erase(0, 3);
                    Full(Parent());
                }
                link = Path() + u"/" + (link.starts_with(u"/") ? link.substr(1) : link);
            } else {
                link = base + link;
            }
        }
        if (FlgLnk & 0x10) link = link.substr(0, link.find(u'#'));
        if ((FlgLnk & 0x20) && ArrayIndexOf(taken, link) >= 0) continue;
        if (WildcardMatch(link, WildCard)) taken.Append(link);
    }
    if (!taken.HasElements()) return {};

    const int32_t order = (FlgLnk & 0x08) ? 8192 : kSortAscending;
    if (FlgLnk & 0x04) {
        StringArray extensions;
        for (const Text& link : taken) {
            Full(link);
            extensions.Append(Ext());
        }
        StringArray sorted;
        for (int32_t i : SortIndex(extensions, order)) sorted.Append(taken[i]);
        return sorted;
    }
    if (FlgLnk & 0x02) return SortStrings(taken, order);
    return taken;
}

}  // namespace kb
