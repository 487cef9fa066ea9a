// The search-site analysis: a search form's drop-down lists, pasted as HTML into the
// developer window, as choice lines of a preset sheet in "解析結果.txt".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormDebugAnalysis.h"
#include "forms/FormDebugModel.h"
#include "foundation/Launch.h"
#include "foundation/RegistryReaders.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::u16string>;

// Section head for one list: a marker, a tab, 選択肢, a tab, then the list's name.
std::u16string Head(std::u16string_view name) { return u"//========\t選択肢\t" + std::u16string(name); }

// Comparing as UTF-8 makes a failure print readable text instead of UTF-16 code units.
std::vector<std::string> Utf8(const Lines& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(ToUtf8(line));
    return out;
}

struct ChoiceCase {
    const char* name;
    std::u16string html;
    Lines lines;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ChoiceLines : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceLines, AreReadFromTheLists) {
    EXPECT_EQ(Utf8(FormDebug::SearchSiteChoiceLines(GetParam().html)), Utf8(GetParam().lines));
}

// Each option becomes its text, a tab and its value, under the head of its list, and options
// outside any list are skipped. The name runs to the tag's end, quotes and other attributes
// included. Only fully lower-case or fully upper-case tags count, so a mixed-case list or option
// is skipped. Numeric references are decoded, &amp; stays, and line breaks are dropped. A list
// with no equals sign still writes an empty-named head.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceLines,
    ::testing::Values(
        ChoiceCase{"NoListNoLines", u"<input name=q><option value=1>x</option>", {}},
        ChoiceCase{"ListsInOrderEachWithItsOwnOptions",
                   u"<select name=a><option value=1>One</option></select>"
                   u"<option value=9>outside</option>"
                   u"<select name=b><option value=2>Two</option><option value=3>Three</option></select>",
                   {Head(u"a"), u"One\t1", Head(u"b"), u"Two\t2", u"Three\t3"}},
        ChoiceCase{"TheNameIsEverythingUpToTheTagEnd", u"<select name=\"q\" id='q'></select>", {Head(u"\"q\" id='q'")}},
        ChoiceCase{"AListWithoutOptionsWritesItsHeadAlone", u"<select name=e>\r\n</select>", {Head(u"e")}},
        // The value ends at the first blank before its quotes are removed.
        ChoiceCase{"AQuotedValueWithABlankKeepsThePartBeforeIt",
                   u"<select name=s><option value=\"a b\">AB</option></select>",
                   {Head(u"s"), u"AB\t\"a"}},
        ChoiceCase{"OnlyTheExactUpperCaseFormsAreRecognised",
                   u"<SELECT NAME=s><OPTION VALUE=1>One<Option Value=2>Two<OPTION value=3>Three</SELECT>"
                   u"<Select Name=t><option value=4>Four</select>",
                   {Head(u"s"), u"One\t1"}},
        ChoiceCase{"NumericReferencesAreDecodedAndLineBreaksDropped",
                   u"<select name=s><option value=&#34;q&#34;>\r\n&#26085;&#26412;\r\n &amp;</option></select>",
                   {Head(u"s"), u"日本 &amp;\tq"}},
        ChoiceCase{"AValueWithoutEndTakesTheRestOfTheList",
                   u"<select name=s><option value=abc/select>",
                   {Head(u"s"), u"\tabc"}},
        ChoiceCase{"AnUnclosedListHasNoOptions", u"<select name=s><option value=1>One", {Head(u"s")}},
        ChoiceCase{"ListsWithoutAnEqualsSignAreNotReadTwice", u"<select name<select name", {Head(u""), Head(u"")}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text editor is a recording stand-in; the program folder is a fresh folder.
class SearchSiteAnalysis : public ::testing::Test {
protected:
    // A fresh program folder in the developer edition, with the recording editor registered under
    // the settings key. This lets AnalyzeSearchSite's editor launch be checked through the record
    // file.
    void SetUp() override {
        app::SetProgramFolder(dir_.path());
        app::SetTitle(u"Kestrelbay Vestrum");
        test::InstallRecorder(editor_);
        ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, kSettingsKey), registry::Status::Ok);
        ASSERT_EQ(registry::SetValue(HKEY_CURRENT_USER, kSettingsKey, kTextEditorValue,
                                     registry::Value::String(FromUtf8(editor_.string()))),
                  registry::Status::Ok);
        test::Prompts().Clear();
    }
    void TearDown() override {
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        FormDebug::ResetWindowState();
        // The whole registry store folder is removed so the editor setting does not carry into
        // later tests.
        fs::remove_all(registry::RegistryFile(HKEY_CURRENT_USER).parent_path());
        test::Prompts().Clear();
    }
    static fs::path Result() { return app::ProgramOutputFolder() / "解析結果.txt"; }

    test::TempDir dir_;
    // Members are initialized in declaration order, so dir_ must come first for these paths, and
    // record_ must precede recordEnv_, which reads its c_str().
    fs::path editor_ = dir_.path() / "editor" / "edit";
    fs::path record_ = dir_.path() / "record";
    test::ScopedEnv recordEnv_{"KB_RECORD_FILE", record_.c_str()};
};

TEST_F(SearchSiteAnalysis, WritesTheChoiceLinesOfAPastedPageAndOpensThemInTheEditor) {
    // The pasted page is read from a data file into the tool box, as a user pasting HTML would
    // fill it.
    FormDebug::TextTool().Text = FromUtf8(test::ReadBytes(test::DataFile("search_form_with_a_mixed_case_option.html")));
    FormDebug::AnalyzeSearchSite();

    // Leading blanks and single quotes in values are kept, and the quoted "price value is cut at
    // its first blank. The empty list gives its head alone.
    const Lines expected{Head(u"\"cat\" id=\"cat\""),
                         u"すべて\tall",
                         u"本 &amp; 雑誌\tbook",
                         u"  音楽\t'mu'",
                         Head(u"sort"),
                         u"新着順\tnew",
                         u"価格の安い順\t\"price",
                         Head(u"empty")};
    std::string bytes;
    // The file holds each line in the ANSI code page, each ending in CRLF.
    for (const auto& line : expected) bytes += ToAnsi(line) + "\r\n";
    EXPECT_EQ(test::ReadBytes(Result()), bytes);

    auto recorded = test::WaitForRecord(record_);
    ASSERT_TRUE(recorded);
    // The editor is started with the result file and /sdi, and no prompt appears along the way.
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{editor_.string(), Result().string(), "/sdi"}));
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

TEST_F(SearchSiteAnalysis, WithoutListsTheOldResultMakesWayForAnEmptyFile) {
    // An existing result is replaced, not appended to, even when there are no lists to write.
    test::WriteBytes(Result(), "old\r\n");
    FormDebug::TextTool().Text = u"<p>no form here</p>";
    FormDebug::AnalyzeSearchSite();
    EXPECT_EQ(test::ReadBytes(Result()), "");
    EXPECT_TRUE(test::WaitForRecord(record_)) << "the empty file is opened too";
}

TEST_F(SearchSiteAnalysis, TheNormalEditionWritesNothing) {
    app::SetTitle(u"Kestrelbay");
    FormDebug::TextTool().Text = u"<select name=a><option value=1>One</option></select>";
    FormDebug::AnalyzeSearchSite();
    // Outside the developer edition not even an empty result file is created.
    EXPECT_FALSE(fs::exists(Result()));
}

}  // namespace
}  // namespace kb
