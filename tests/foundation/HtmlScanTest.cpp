/*
 * Tests pin down the tag scanners of clsWEB on small UTF-16 snippets: finding one element by name,
 * by name list or by pattern, removing tags, reading XML elements, turning a table into a
 * StringGrid, and collecting links. The finders share an in/out position that is 1-based, so 1
 * means the start of the text. On a hit the position moves past the match, so a loop can call
 * again for the next sibling. On a miss some finders set it to 0, which the loops use to stop,
 * while HtmlTagGetOnly and XmlTagGet leave it where it was. Table and link tests read fixture
 * pages from the test data folder, and one link test supplies the page through FakeWebView instead
 * of a string.
 */
#include <gtest/gtest.h>

#include "foundation/clsWEB.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/support/TestSupport.h"

#include "platform/CodePage.h"

namespace kb {
namespace {

using Text = std::u16string;

// ---- Finding one element ----

struct TagGetCase {
    const char* name;
    Text txt;
    // 1-based position where the search starts.
    int32_t ofst;
    Text tag;
    Text content;
    // Attribute text between the tag name and ">", written back by the finder on a hit.
    Text pull;
    int32_t ofstAfter;  // -1: only check that it is above 0
};
void PrintTo(const TagGetCase& c, std::ostream* os) { *os << c.name; }

class HtmlTagGetCases : public testing::TestWithParam<TagGetCase> {};

TEST_P(HtmlTagGetCases, ReturnsContentPullAndPosition) {
    const auto& c = GetParam();
    int32_t ofst = c.ofst;
    // pull starts as a sentinel, so a row expecting an empty pull proves that the finder cleared
    // it.
    Text tag = c.tag, pull = u"untouched";
    EXPECT_EQ(clsWEB::HtmlTagGet(c.txt, ofst, tag, pull), c.content);
    if (c.ofstAfter >= 0)
        EXPECT_EQ(ofst, c.ofstAfter);
    else
        EXPECT_GT(ofst, 0);
    // tag and pull are compared only on a hit; a miss is judged by the offset alone.
    if (ofst > 0) {
        EXPECT_EQ(pull, c.pull);
        EXPECT_EQ(tag, c.tag);
    }
}

// AnUnclosedTagRunsOnPastTheClosing shows that <hr> opens a level which </div> then closes, so the
// match ends at the later </x>. BrImgAndCommentsKeepTheDepth shows that <br>, <img> and <!-- -->
// leave the depth alone. NameIsCaseSensitive shows that "a" does not find <A>.
INSTANTIATE_TEST_SUITE_P(
    HtmlScan, HtmlTagGetCases,
    testing::Values(TagGetCase{"NestedElementsCountDepth", u"<div><p>x</p></div>", 1, u"div", u"<p>x</p>", u"", 11},
                    TagGetCase{"AttributesComeBackAsPull", u"<a href=\"u\" id=1>t</a>", 1, u"a", u"t",
                               u"href=\"u\" id=1", -1},
                    TagGetCase{"NameIsCaseSensitive", u"<A href=\"u\">t</A>", 1, u"a", u"", u"", 0},
                    TagGetCase{"ClosingTagIsNotAnOpening", u"</p><p>y</p>", 1, u"p", u"y", u"", -1},
                    TagGetCase{"BrImgAndCommentsKeepTheDepth", u"<td>a<br>b<img src=x><!-- c -->d</td>", 1, u"td",
                               u"a<br>b<img src=x><!-- c -->d", u"", -1},
                    TagGetCase{"AnUnclosedTagRunsOnPastTheClosing", u"<div>a<hr>b</div>c</x>", 1, u"div",
                               u"a<hr>b</div>c", u"", -1},
                    TagGetCase{"LineFeedInsideATagActsAsABlank", u"<p\nclass=k>v</p>", 1, u"p", u"v", u"class=k", -1},
                    TagGetCase{"NeverClosedGivesNothing", u"<div><p>x</p>", 1, u"div", u"", u"", 0},
                    TagGetCase{"NoSuchTagGivesNothing", u"<b>x</b>", 1, u"i", u"", u"", 0},
                    TagGetCase{"SearchStartsAtOfst", u"<b>1</b><b>2</b>", 2, u"b", u"2", u"", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each call restarts from the offset the previous hit left, so the loop visits the li elements in
// document order. That includes the one outside the ul, and the loop stops at the first 0.
TEST(HtmlScan, HtmlTagGetWalksSiblingsFromWhereItLeftOff) {
    const Text txt = u"<ul><li>one</li><li class=\"b\">two</li></ul><li>three</li>";
    int32_t ofst = 1;
    std::vector<Text> found;
    for (;;) {
        // tag and pull are rebuilt on every pass because the finder writes to them.
        Text tag = u"li", pull;
        const Text content = clsWEB::HtmlTagGet(txt, ofst, tag, pull);
        if (ofst == 0) break;
        found.push_back(content);
    }
    EXPECT_EQ(found, (std::vector<Text>{u"one", u"two", u"three"}));
}

// Unlike HtmlTagGet, this finder stops at the first "</" followed by the name's letters, so
// "</abbr" ends an "a" element.
TEST(HtmlScan, HtmlTagGetOnlyEndsAtTheFirstClosingTagThatStartsWithTheName) {
    int32_t ofst = 1;
    Text pull;
    EXPECT_EQ(clsWEB::HtmlTagGetOnly(u"<a id=2>x<abbr>y</abbr></a>", ofst, u"a", pull), u"x<abbr>y");
    EXPECT_EQ(pull, u"id=2");
    EXPECT_EQ(ofst, 11);  // one past the "<" of the opening abbr tag: the next "<" closes

    // No nesting is counted: the inner closing div ends the outer one.
    ofst = 1;
    EXPECT_EQ(clsWEB::HtmlTagGetOnly(u"<div>a<div>b</div>c</div>", ofst, u"div", pull), u"a<div>b");
}

// A text without the opening tag leaves the offset untouched. An opening tag without a closing one
// also returns nothing but still leaves a positive offset.
TEST(HtmlScan, HtmlTagGetOnlyKeepsAPositionWhenNothingIsFound) {
    Text pull;
    int32_t ofst = 3;
    EXPECT_EQ(clsWEB::HtmlTagGetOnly(u"plain text", ofst, u"a", pull), u"");
    EXPECT_EQ(ofst, 3);

    ofst = 1;
    EXPECT_EQ(clsWEB::HtmlTagGetOnly(u"<p>never closed", ofst, u"p", pull), u"");
    EXPECT_GT(ofst, 0);
}

// The names form a comma-separated list. Each call returns the content of whichever listed name
// opens next, so the th and td cells come back in row order.
TEST(HtmlScan, HtmlTagGetsReturnsTheNameThatOpensFirst) {
    const Text row = u"<th>h</th><td>1</td><th>x</th>";
    std::vector<Text> cells;
    for (int32_t ofst = 1;;) {
        Text pull;
        const Text cell = clsWEB::HtmlTagGets(row, ofst, u"td,th", pull);
        if (ofst == 0) break;
        cells.push_back(cell);
    }
    EXPECT_EQ(cells, (std::vector<Text>{u"h", u"1", u"x"}));

    int32_t ofst = 1;
    Text pull = u"kept";
    // With no listed name present, the offset drops to 0, which ends a loop like the one above.
    EXPECT_EQ(clsWEB::HtmlTagGets(u"<b>x</b>", ofst, u"td,th", pull), u"");
    EXPECT_EQ(ofst, 0);
}

// tag goes in as a pattern and comes back as the name that matched, here h2 for "h#". The <p>
// before it is passed over, and the nested <br> stays in the content.
TEST(HtmlScan, HtmlTagGetWildMatchesThePatternAndReportsTheName) {
    int32_t ofst = 1;
    Text tag = u"h#", pull;
    EXPECT_EQ(clsWEB::HtmlTagGetWild(u"<p>a</p><h2 id=t>Title<br>x</h2>", ofst, tag, pull), u"Title<br>x");
    EXPECT_EQ(tag, u"h2");
    EXPECT_EQ(pull, u"id=t");

    // A comment is a tag like any other here, so it opens a level that never closes.
    ofst = 1;
    tag = u"d*";
    EXPECT_EQ(clsWEB::HtmlTagGetWild(u"<div>a<!-- c -->b</div>", ofst, tag, pull), u"");
    EXPECT_EQ(ofst, 0);

    // An image tag leaves the depth alone.
    ofst = 1;
    tag = u"span";
    // <IMG> in upper case still counts as an image tag here, so the span closes at its own
    // </span>.
    EXPECT_EQ(clsWEB::HtmlTagGetWild(u"<span><IMG src=a>b</span>", ofst, tag, pull), u"<IMG src=a>b");
}

// ---- Removing tags ----

struct SweepCase {
    const char* name;
    Text txt;
    Text pattern;  // "" = HtmlTagSweep
    Text expected;
};
void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.name; }

class HtmlTagRemoval : public testing::TestWithParam<SweepCase> {};

TEST_P(HtmlTagRemoval, RemovesTheTags) {
    const auto& c = GetParam();
    // An empty pattern selects HtmlTagSweep, which takes no pattern; any other pattern goes to
    // HtmlTagDelete.
    EXPECT_EQ(c.pattern.empty() ? clsWEB::HtmlTagSweep(c.txt) : clsWEB::HtmlTagDelete(c.txt, c.pattern), c.expected);
}

// The pattern is matched against the whole text between "<" and ">". So "a" removes <a> but not <a
// href=1> or </a>, and "*b" takes both <b> and </b>. DeleteStopsAtAnEmptyTag removes the first <b>
// and then leaves everything from "<>" on.
INSTANTIATE_TEST_SUITE_P(HtmlScan, HtmlTagRemoval,
                         testing::Values(SweepCase{"SweepRemovesEveryTag", u"<p>a <b>b</b></p>c", u"", u"a bc"},
                                         SweepCase{"SweepDropsAnUnclosedTagAndTheRest", u"a<b", u"", u"a"},
                                         SweepCase{"SweepLeavesPlainText", u"a > b", u"", u"a > b"},
                                         SweepCase{"DeleteOnlyMatchingTags", u"<p><b>x</b><i>y</i></p>", u"*b",
                                                   u"<p>x<i>y</i></p>"},
                                         SweepCase{"DeleteMatchesTheWholeTagText", u"<a href=1>x</a><a>y</a>", u"a",
                                                   u"<a href=1>x</a>y</a>"},
                                         SweepCase{"DeleteWithStarRemovesAll", u"<p>a</p><br>b", u"*", u"ab"},
                                         SweepCase{"DeleteStopsAtAnEmptyTag", u"<b>x<>y<b>", u"b", u"x<>y<b>"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- XML ----

TEST(HtmlScan, XmlTagGetReadsAttributesAndMovesPastTheElement) {
    const Text xml = u"<list><item id=\"1\">v</item><item>w</item></list>";
    int32_t ofs = 1;
    Text pull = u"x";
    // Index 0 asks for the first match from ofs. pull receives the attribute text with its quotes
    // kept.
    EXPECT_EQ(clsWEB::XmlTagGet(xml, u"item", ofs, 0, pull), u"v");
    EXPECT_EQ(pull, u"id=\"1\"");
    EXPECT_EQ(ofs, 28);  // just after the first </item>
    EXPECT_EQ(clsWEB::XmlTagGet(xml, u"item", ofs, 0, pull), u"w");
    EXPECT_EQ(pull, u"");
    const int32_t before = ofs;
    // A third call finds nothing and, unlike HtmlTagGet, leaves ofs where it was rather than
    // setting it to 0.
    EXPECT_EQ(clsWEB::XmlTagGet(xml, u"item", ofs, 0, pull), u"");
    EXPECT_EQ(ofs, before);
}

TEST(HtmlScan, XmlTagGetQuirksOfItsTwoMarkers) {
    int32_t ofs = 1;
    Text pull = u"x";
    // A blank before the ">" leaves the ">" in the content.
    EXPECT_EQ(clsWEB::XmlTagGet(u"<item >v</item>", u"item", ofs, 0, pull), u">v");
    EXPECT_EQ(pull, u"");
    // Missing closing tag: nothing, the position stays.
    ofs = 1;
    EXPECT_EQ(clsWEB::XmlTagGet(u"<item>v", u"item", ofs, 0, pull), u"");
    EXPECT_EQ(ofs, 1);
    // A self-closed element is not found.
    EXPECT_EQ(clsWEB::XmlTagGet(u"<item/>", u"item", ofs, 0, pull), u"");
}

// The index counts matches to skip, so 2 returns the third element, "c". Asking with 3 for a
// fourth element finds nothing and leaves ofs at 1.
TEST(HtmlScan, XmlTagGetIndexSkipsThatManyElements) {
    const Text xml = u"<i>a</i><i>b</i><i>c</i>";
    int32_t ofs = 1;
    Text pull;
    EXPECT_EQ(clsWEB::XmlTagGet(xml, u"i", ofs, 2, pull), u"c");
    ofs = 1;
    EXPECT_EQ(clsWEB::XmlTagGet(xml, u"i", ofs, 3, pull), u"");
    EXPECT_EQ(ofs, 1);
}

// ---- Tables ----

TEST(HtmlScan, GetChartReadsRaggedRowsIntoAFullGrid) {
    const Text page = FromUtf8(test::ReadBytes(test::DataFile("chart_ragged_rows_quoted_cell.htm")));
    // The three flags after the offset are, in order, upper-case tag names, header cells, and a
    // text that is already the table's content; all three are off here.
    const StringGrid grid = clsWEB::GetChart(page, 1, false, false, false);
    ASSERT_TRUE(grid.IsAllocated());
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 2);
    // The grid is indexed as (column, row) and is as wide as the longest row.
    EXPECT_EQ(grid(0, 0), u"a");
    EXPECT_EQ(grid(1, 0), u"b link");  // tags inside a cell are removed
    EXPECT_EQ(grid(2, 0), u"");        // the short row's missing cell
    EXPECT_EQ(grid(0, 1), u"1");
    EXPECT_EQ(grid(1, 1), u"quoted");  // the surrounding quotes are gone
    EXPECT_EQ(grid(2, 1), u"3");
}

TEST(HtmlScan, GetChartFlags) {
    // Header cells count only with FlgHed; upper-case names only with FlgTcs.
    const Text lower = u"<table><tr><th>H</th><td>1</td></tr></table>";
    StringGrid grid = clsWEB::GetChart(lower, 1, false, false, false);
    // Without the header flag the th cell is skipped entirely, so this row has one column.
    ASSERT_EQ(grid.Columns(), 1);
    EXPECT_EQ(grid(0, 0), u"1");
    grid = clsWEB::GetChart(lower, 1, false, true, false);
    ASSERT_EQ(grid.Columns(), 2);
    EXPECT_EQ(grid(0, 0), u"H");

    const Text upper = u"<TABLE><TR><TD>x</TD></TR></TABLE>";
    // Lower-case matching alone finds no table here, so the result is unallocated.
    EXPECT_FALSE(clsWEB::GetChart(upper, 1, false, false, false).IsAllocated());
    grid = clsWEB::GetChart(upper, 1, true, false, false);
    ASSERT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid(0, 0), u"x");

    // FlgRdy: the text is the table's content already.
    grid = clsWEB::GetChart(u"<tr><td>r</td></tr>", 1, false, false, true);
    ASSERT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid(0, 0), u"r");

    // Ofst chooses the table.
    const Text two = u"<table><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>";
    // Offset 30 lies past the first table's opening, so the search finds the second table.
    grid = clsWEB::GetChart(two, 30, false, false, false);
    ASSERT_TRUE(grid.IsAllocated());
    EXPECT_EQ(grid(0, 0), u"2");
}

TEST(HtmlScan, GetChartWithoutATableOrRowsIsEmpty) {
    EXPECT_FALSE(clsWEB::GetChart(u"<p>no table</p>", 1, false, false, false).IsAllocated());
    // A table whose only content is a caption has no tr rows, so the grid stays unallocated.
    EXPECT_FALSE(clsWEB::GetChart(u"<table><caption>c</caption></table>", 1, false, false, false).IsAllocated());
    EXPECT_FALSE(clsWEB::GetChart(u"", 1, false, false, true).IsAllocated());
}

// ---- Links ----

std::vector<Text> Items(const StringArray& array) { return array.Items(); }

struct LinksCase {
    const char* name;
    // Bit mask passed to GetLinks. The rows show: 0x01 resolves links against the base, 0x02
    // sorts, 0x08 together with 0x02 reverses the sort, 0x04 orders by extension, 0x10 cuts at
    // "#", and 0x20 drops duplicates.
    int32_t flags;
    Text wildcard;
    std::vector<Text> expected;
};
void PrintTo(const LinksCase& c, std::ostream* os) { *os << c.name; }

class GetLinksCases : public testing::TestWithParam<LinksCase> {};

// The fixture page holds, in this order: ../x.htm, y.htm, http://o/b.gif, y.htm#top,
// www.k.jp/a.css, y.htm (again), #top, q.php?a=1&amp;b=2 and a link with no href.
const Text kBase = u"s://h/a/b/";

// Every row reads the same fixture page; only the flags and the wildcard vary.
TEST_P(GetLinksCases, CollectsTheLinksOfAPage) {
    const auto& c = GetParam();
    const Text page = FromUtf8(test::ReadBytes(test::DataFile("links_relative_duplicates_fragments.htm")));
    clsWEB web;
    EXPECT_EQ(Items(web.GetLinks(c.wildcard, kBase, page, c.flags)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    HtmlScan, GetLinksCases,
    testing::Values(LinksCase{"RawLinksInPageOrder",
                              0,
                              u"*",
                              {u"../x.htm", u"y.htm", u"http://o/b.gif", u"y.htm#top", u"http://www.k.jp/a.css",
                               u"y.htm", u"#top", u"q.php?a=1&b=2", u"name=nohref"}},
                    LinksCase{"MadeAbsolute",
                              0x01,
                              u"*",
                              {u"s://h/a/x.htm", u"s://h/a/b/y.htm", u"http://o/b.gif", u"s://h/a/b/y.htm#top",
                               u"http://www.k.jp/a.css", u"s://h/a/b/y.htm", u"s://h/a/b/#top",
                               u"s://h/a/b/q.php?a=1&b=2", u"s://h/a/b/name=nohref"}},
                    LinksCase{"CutAtHashAndNoDuplicates",
                              0x10 | 0x20,
                              u"*",
                              {u"../x.htm", u"y.htm", u"http://o/b.gif", u"http://www.k.jp/a.css", u"",
                               u"q.php?a=1&b=2", u"name=nohref"}},
                    LinksCase{
                        "WildcardFilters", 0x01 | 0x10 | 0x20, u"s://h/*.htm", {u"s://h/a/x.htm", u"s://h/a/b/y.htm"}},
                    LinksCase{"SortedAscending",
                              0x02 | 0x10 | 0x20,
                              u"*",
                              {u"", u"../x.htm", u"http://o/b.gif", u"http://www.k.jp/a.css", u"name=nohref",
                               u"q.php?a=1&b=2", u"y.htm"}},
                    LinksCase{"SortedDescending", 0x02 | 0x08, u"http*", {u"http://www.k.jp/a.css", u"http://o/b.gif"}},
                    LinksCase{"OrderedByExtension",
                              0x04 | 0x20,
                              u"*.???",
                              {u"http://www.k.jp/a.css", u"http://o/b.gif", u"y.htm", u"../x.htm"}},
                    LinksCase{"NothingMatches", 0x01, u"ftp:*", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With nothing matched, GetLinks returns an unallocated array rather than an allocated empty one.
TEST(HtmlScan, GetLinksWithoutAnyMatchIsUnallocated) {
    clsWEB web;
    EXPECT_FALSE(web.GetLinks(u"*", kBase, u"<p>no links</p>", 0).IsAllocated());
    EXPECT_FALSE(web.GetLinks(u"*", kBase, u"", 0).IsAllocated());  // no view to read either
}

// An empty HTML argument makes GetLinks read the body of the view handed to Object.
TEST(HtmlScan, GetLinksReadsTheViewsPageWhenGivenNoHtml) {
    test::FakeWebView view;
    view.bodyHtml = u"<a href=\"p.htm\">p</a>";
    clsWEB web;
    web.Object(&view);
    EXPECT_EQ(Items(web.GetLinks(u"*", u"s://h/", u"", 0x01)), (std::vector<Text>{u"s://h/p.htm"}));
}

TEST(HtmlScan, GetLinksLeavesFullAtTheLastLinkWhenOrderingByExtension) {
    clsWEB web;
    web.GetLinks(u"*", u"", u"<a href=\"s://h/1.b\">1</a><a href=\"s://h/2.a\">2</a>", 0x04);
    EXPECT_EQ(web.Full(), u"s://h/2.a");
}

}  // namespace
}  // namespace kb
