// A right-click runs the entry its Run line was written for, or nothing: the browser's menu and
// the script it runs come from one save, the menu file a request reads may come from a later
// one. With the real executable and the browser stand-in, a save lands between the browser
// reading the script and the script's starts; and once one member of a click is refused, the
// click shows one box whatever its later members find.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ContextMenu.h"
#include "engine/MenuSession.h"
#include "engine/Request.h"
#include "engine/Script.h"
#include "foundation/TextCase.h"
#include "platform/CodePage.h"
#include "tests/endtoend/RequestRoadFixture.h"
#include "tests/endtoend/RequestRun.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::PageClick;
using test::Record;

// One item of the browser's menu: an entry, or a batch group of entries. Each entry's key
// goes with its name, as the editor keeps an entry's key through every save.
struct Top {
    std::u16string text;
    std::vector<std::u16string> members = {};
    std::u16string site = {};  // the entry's address before the page value; by default its name's
};
using Menu = std::vector<Top>;

constexpr const char16_t* kKeyed[] = {u"Alpha", u"Group", u"Gamma", u"Kappa", u"Zeta", u"Eta", u"Beta", u"New"};

std::u16string SiteOf(const std::u16string& text) { return u"http://" + LowerCase(text) + u".example/?q="; }

constexpr const char* kMenuChanged = "メニューが変更されたため、選ばれた項目を実行しません。";

PageClick Selecting(std::u16string text) { return test::ClickOn("MenuExtTextSelect", std::move(text)); }

// `text` as one word of a shell command.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    word += '\'';
    return word;
}
std::string Quoted(const fs::path& path) { return ShellWord(path.string()); }

class ClickIdentityRoad : public test::RequestRoadFixture {
protected:
    static std::u16string KeyOf(const std::u16string& text, const char16_t* head) {
        for (size_t k = 0; k < std::size(kKeyed); ++k)
            if (text == kKeyed[k]) return Key(head, static_cast<int>(k));
        ADD_FAILURE() << "no key for " << ToUtf8(text);
        return {};
    }

    // `menu` as the editor builds it, saved.
    static void Save(const Menu& menu) {
        Tree().Clear();
        Menus.clear();
        AddRoot();
        for (const Top& top : menu) {
            if (top.members.empty()) {
                AddNode(KeyOf(top.text, u"Context_"), top.text);
                Site(Menus.back(), top.site.empty() ? SiteOf(top.text) : top.site);
                continue;
            }
            TreeNode* group = AddNode(KeyOf(top.text, u"Batch_"), top.text);
            Menus.back().Group = u"SYSTEM";
            Menus.back().Title = u"BatchGroup";
            Menus.back().Context = ContextBit::TextSelect;
            for (const std::u16string& member : top.members) {
                AddNode(KeyOf(member, u"Context_"), member, group);
                Site(Menus.back(), SiteOf(member));
            }
        }
        ASSERT_TRUE(SaveMenus(u""));
    }

    // An any-site entry: the page value after `head`.
    static void Site(MenuEntry& entry, const std::u16string& head) {
        entry.Group = u"任意サイト";
        entry.Title = u"UTF-8";
        entry.Parameter[0] = head;
        entry.FlagUse[0] = entry.FlagUse[1] = true;
        entry.InsertPosition = 1;
        entry.Context = ContextBit::Normal | ContextBit::TextSelect;
        entry.Style = u"URL";
    }

    // The data and registry folders as they stand, kept aside under `name`.
    fs::path Keep(const char* name) const {
        const fs::path kept = kept_.path() / name;
        fs::create_directories(kept);
        fs::copy(folders::ToPath(DataFolder), kept / "data", fs::copy_options::recursive);
        fs::copy(registry::RegistryFile(registry::Root::CurrentUser).parent_path(), kept / "registry",
                 fs::copy_options::recursive);
        return kept;
    }
    // A shell command that puts folders kept by Keep in place of those in use.
    static std::string PutInPlace(const fs::path& kept) {
        const fs::path data = folders::ToPath(DataFolder);
        const fs::path registry = registry::RegistryFile(registry::Root::CurrentUser).parent_path();
        return "rm -rf " + Quoted(data) + " " + Quoted(registry) + " && cp -a " + Quoted(kept / "data") + " " +
               Quoted(data) + " && cp -a " + Quoted(kept / "registry") + " " + Quoted(registry);
    }

    test::TempDir kept_;
};

// A click on `item` of the menu `before`, whose script the browser has read, while a save of
// the menu `after` lands right before the script's start `saveBefore`: each start runs the
// entry it was written for, or nothing, and the click says so once.
struct SaveCase {
    const char* name;
    Menu before;
    Menu after;
    std::u16string item;
    int saveBefore;
    std::vector<std::u16string> opened;  // "" for a start that ran nothing
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveDuringAClick : public ClickIdentityRoad, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveDuringAClick, EachStartRunsTheEntryItsLineWasWrittenForOrNothing) {
    const SaveCase& c = GetParam();
    Save(c.after);
    const fs::path after = Keep("after");
    Save(c.before);

    const bool refuses = std::find(c.opened.begin(), c.opened.end(), u"") != c.opened.end();
    std::optional<test::ExpectedBox> told;
    if (refuses) told.emplace(std::vector<std::string>{kMenuChanged});
    int exitCode = -1;
    const std::vector<Record> records = test::RightClick(
        c.item, Selecting(u"a"), &exitCode,
        "[ \"$KB_RUN_INDEX\" != " + std::to_string(c.saveBefore) + " ] || { " + PutInPlace(after) + "; }");
    ASSERT_EQ(exitCode, 0);
    std::vector<Record> expected;
    for (const std::u16string& site : c.opened)
        expected.push_back({u"open", site.empty() ? u"" : site + u"a\r\n", u"_blank"});
    EXPECT_EQ(Opened(records), expected);
    if (told) {
        EXPECT_EQ(told->Times(), 1) << "one click, one box";
    }
}

const Menu kAlphaGroupZeta = {{u"Alpha"}, {u"Group", {u"Gamma", u"Kappa"}}, {u"Zeta"}};
// Eta becomes the group's first member: every number after it moves up by one.
const Menu kEtaFirstInTheGroup = {{u"Alpha"}, {u"Group", {u"Eta", u"Gamma", u"Kappa"}}, {u"Zeta"}};

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, SaveDuringAClick,
    ::testing::Values(
        SaveCase{"BetweenAGroupsMembers", kAlphaGroupZeta, kEtaFirstInTheGroup, u"Group", 1, {SiteOf(u"Gamma"), u""}},
        SaveCase{"BeforeAGroupsFirstMember", kAlphaGroupZeta, kEtaFirstInTheGroup, u"Group", 0, {u"", u""}},
        SaveCase{"BeforeAnItemWhoseNumberAnotherEntryTook",
                 {{u"Alpha"}, {u"Beta"}},
                 {{u"New"}, {u"Alpha"}, {u"Beta"}},
                 u"Alpha",
                 0,
                 {u""}},
        SaveCase{"BeforeAnItemThatKeptItsNumber",
                 {{u"Alpha"}, {u"Beta"}},
                 {{u"Alpha"}, {u"Beta"}, {u"Zeta"}},
                 u"Alpha",
                 0,
                 {SiteOf(u"Alpha")}},
        SaveCase{"BeforeAnItemWhoseAddressAloneChanged",
                 {{u"Alpha"}, {u"Beta"}},
                 {{u"Alpha", {}, u"http://alpha.example/new?q="}, {u"Beta"}},
                 u"Alpha",
                 0,
                 {u"http://alpha.example/new?q="}},
        SaveCase{"BetweenMembersAfterTheGroupWasRemoved",
                 kAlphaGroupZeta,
                 {{u"Alpha"}, {u"Zeta"}},
                 u"Group",
                 1,
                 {SiteOf(u"Gamma"), u""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A group's click as its script makes it, from one process: each start of the item `item`'s
// script from the `from`-th on and before the `to`-th, in turn, with the selection
// `selection`, its exit status appended to `statuses`.
std::string GroupClick(const std::u16string& item, const std::string& selection, const fs::path& statuses,
                       size_t from = 0, size_t to = 1000) {
    const std::string program = (fs::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    const auto script = registry::QueryValue(registry::Root::CurrentUser, MenuExtSubkey(item), u"");
    EXPECT_TRUE(script);
    const std::vector<ScriptStart> starts = ScriptStarts(test::ReadBytes(script ? fs::path(script->data) : fs::path()));
    std::string command;
    for (size_t k = from; k < std::min(to, starts.size()); ++k) {
        command += Quoted(program) + " /m " + std::to_string(starts[k].number);
        if (!starts[k].identity.empty()) command += " /id " + starts[k].identity;
        if (!starts[k].batch.empty()) command += " /batch " + starts[k].batch;
        command += " /e MenuExtTextSelect /ps " + selection + "; echo $? >>" + Quoted(statuses) + "; ";
    }
    return command;
}

// Once one member of a click is refused, its later members run nothing and say nothing,
// whatever the disk says by then. A start from the same process with other page data (the
// group's next member, here), or of the same script from its start again, is a click of its
// own.
TEST_F(ClickIdentityRoad, ARefusedClicksLaterMembersRunNothingAndSayNothing) {
    Save(kAlphaGroupZeta);
    test::WriteBytes(OutOfStepMarker(), "");
    const fs::path statuses = kept_.path() / "statuses";
    test::ExpectedBox told({"右クリックメニューの登録がメニューファイルと合っていません。"});
    const test::Outcome outcome =
        test::RunChecked({"sh", "-c",
                          GroupClick(u"Group", "a", statuses) + GroupClick(u"Group", "a", statuses, 0, 1) +
                              GroupClick(u"Group", "b", statuses, 1) + "rm " + Quoted(OutOfStepMarker()) + "; " +
                              GroupClick(u"Group", "b", statuses)},
                         "clicks of a group from one process", std::chrono::seconds(30));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(told.Times(), 3) << "a box for each refused click";
    EXPECT_EQ(test::ReadBytes(statuses), "1\n1\n1\n1\n0\n0\n");
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(2))), "http://gamma.example/?q=b\r\n");
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(3))), "http://kappa.example/?q=b\r\n");
}

// A note of the refused click that cannot be written (a folder at its name) costs the click's
// later members their silence, never an entry run in their place.
TEST_F(ClickIdentityRoad, ANoteThatCannotBeWrittenOnlyAddsABox) {
    Save(kAlphaGroupZeta);
    test::WriteBytes(OutOfStepMarker(), "");
    const fs::path note = folders::ToPath(TempFolder) / "Refused.Txt";
    fs::create_directories(note / "inside");
    {
        test::ExpectedBox told({"右クリックメニューの登録がメニューファイルと合っていません。"});
        int exitCode = -1;
        const std::vector<Record> records = test::RightClick(u"Group", Selecting(u"a"), &exitCode);
        EXPECT_EQ(Opened(records), (std::vector<Record>{{u"open", u"", u"_blank"}, {u"open", u"", u"_blank"}}));
        EXPECT_EQ(told.Times(), 2);
    }
    EXPECT_TRUE(fs::is_directory(note / "inside"));
    fs::remove(OutOfStepMarker());
    const std::vector<Record> records = test::RightClick(u"Group", Selecting(u"a"));
    EXPECT_EQ(Opened(records), (std::vector<Record>{{u"open", u"http://gamma.example/?q=a\r\n", u"_blank"},
                                                    {u"open", u"http://kappa.example/?q=a\r\n", u"_blank"}}));
}

// A gigabyte of address space, as a request may be given; a build with AddressSanitizer
// reserves more than that for its shadow memory before it starts at all.
#if defined(__SANITIZE_ADDRESS__)
const std::string kSmallAddressSpace;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const std::string kSmallAddressSpace;
#else
const std::string kSmallAddressSpace = "ulimit -v 1048576; ";
#endif
#else
const std::string kSmallAddressSpace = "ulimit -v 1048576; ";
#endif

// A script of an earlier build names numbers alone, and any text can look like one: a script
// as large as the request reads, its two numbers repeated, costs the refused click one box and
// a note of its few pairs of numbers, within a small address space.
TEST_F(ClickIdentityRoad, AnEarlierScriptOfAnySizeGivesOneBoxAndASmallNote) {
    Save(kAlphaGroupZeta);
    test::WriteBytes(OutOfStepMarker(), "");
    std::string script;
    while (script.size() + 10 <= (1u << 20)) script += "/m 2 /m 3 ";
    test::WriteBytes(folders::ToPath(MenuScriptPath(9)), script);
    const std::string program = (fs::path(KB_BUILD_DIR) / "Kesbay.exe").string();
    const fs::path statuses = kept_.path() / "statuses";
    std::string starts;
    for (const char* number : {"2", "3", "2", "3"})
        starts +=
            Quoted(program) + " /m " + number + " /e MenuExtTextSelect /ps a; echo $? >>" + Quoted(statuses) + "; ";
    test::ExpectedBox told({"右クリックメニューの登録がメニューファイルと合っていません。"});
    const test::Outcome outcome = test::RunChecked({"sh", "-c", kSmallAddressSpace + starts},
                                                   "an earlier build's lines", std::chrono::seconds(30));
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(told.Times(), 1);
    EXPECT_EQ(test::ReadBytes(statuses), "1\n1\n1\n1\n");
    EXPECT_LT(fs::file_size(folders::ToPath(TempFolder) / "Refused.Txt"), 1024u);
}

// Two clicks at once, of the same group, each with the script the browser read before a save
// gave its numbers other entries: they share the one note, and at worst one says once more
// what the other said; neither runs another entry.
TEST_F(ClickIdentityRoad, TwoClicksAtOnceRunNoOtherEntry) {
    Save(kEtaFirstInTheGroup);
    const fs::path after = Keep("after");
    Save(kAlphaGroupZeta);
    // Once both clicks have read the script, before either starts a program, the first to come
    // puts the save in place, once.
    const fs::path arrived = kept_.path() / "arrived", lock = kept_.path() / "lock", done = kept_.path() / "done";
    fs::create_directories(arrived);
    const std::string beforeRun =
        "[ \"$KB_RUN_INDEX\" != 0 ] || { touch " + Quoted(arrived) + "/$$; while [ $(ls " + Quoted(arrived) +
        " | wc -l) -lt 2 ]; do sleep 0.05; done; flock " + Quoted(lock) + " sh -c " +
        ShellWord("[ -e " + Quoted(done) + " ] || { " + PutInPlace(after) + " && touch " + Quoted(done) + "; }") +
        "; }";
    std::string both;
    for (const char* record : {"first.jsonl", "second.jsonl"}) {
        for (const std::string& arg :
             test::RightClickCommand(u"Group", Selecting(u"a"), kept_.path() / record, beforeRun))
            both += ShellWord(arg) + " ";
        both += "& ";
    }
    test::ExpectedBox told({kMenuChanged});
    const test::Outcome outcome =
        test::RunChecked({"sh", "-c", both + "wait"}, "two clicks at once", std::chrono::seconds(60));
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    for (const char* record : {"first.jsonl", "second.jsonl"}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(Opened(test::ReadRecords(kept_.path() / record)),
                  (std::vector<Record>{{u"open", u"", u"_blank"}, {u"open", u"", u"_blank"}}));
    }
    EXPECT_GE(told.Times(), 2) << "each click says it";
    EXPECT_LE(told.Times(), 4) << "each member at the most";
}

}  // namespace
}  // namespace kb
