// The catalogue index: the key table, the lookup, the sheet assembly and the recovery
// that a missing preset leads to.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "catalogue/Presets.h"
#include "engine/ContextMenu.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/support/TestHost.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

// Every catalogue key in the order in which the index compares them. Keys of presets
// that are not built yet are missing from the index; those it has must keep this order.
constexpr std::u16string_view kCatalogueOrder[] = {
    u"Google 検索", u"Google 検索(com)", u"Google イメージ検索", u"Google ブック検索", u"Google ビデオ検索",
    u"Google 類似ページ検索", u"Google リンクページ検索", u"Google ウェブページ翻訳", u"Google 翻訳検索",
    u"Google ブックマーク追加", u"YAHOO 検索", u"YAHOO 登録サイト検索", u"YAHOO 画像検索", u"YAHOO 辞書検索",
    u"YAHOO ショッピング検索", u"YAHOO ファイナンス検索", u"YAHOO ヤフオク!検索", u"YAHOO トラベル検索",
    u"YAHOO ウェブ翻訳", u"YAHOO 地図情報検索", u"YAHOO ブックマーク追加", u"百度 ウェブ検索", u"百度 画像検索",
    u"百度 動画検索", u"NAVER 統合検索", u"NAVER ウェブ検索", u"NAVER 画像検索", u"NAVER ブログ検索",
    u"NAVER クチコミ検索", u"NAVER まとめ検索", u"Amazon 商品サーチ", u"楽天 商品検索", u"楽天 ブックス検索",
    u"楽天 レンタル検索", u"楽天 ダウンロード検索", u"楽天 オークション検索", u"楽天 懸賞市場検索",
    u"楽天 トラベル検索", u"楽天 トラベル駅名検索", u"Fujisan 雑誌検索", u"aucfan オークション検索",
    u"aucfan 落札相場検索", u"価格com キーワード検索", u"ベストゲート キーワード検索", u"SPACEALC 英辞朗検索",
    u"２ちゃんねる スレタイ検索", u"２ちゃんねる ２ちゃんねるブラウザで開く", u"twitter 検索", u"twitter ツイート",
    u"はてな ブックマーク追加", u"ウィキペディア 検索", u"YouTube 動画検索", u"ニコニコ動画 動画検索",
    u"ターンホロウ Kestrelbayの設定をする", u"ターンホロウ Kestrelbayランチャで開く",
    u"ターンホロウ Glintvoyageで開く", u"ターンホロウ Sorrelgateで開く", u"ブラウザ Firefoxで開く",
    u"ブラウザ Operaで開く", u"ブラウザ GoogleChromeで開く", u"ブラウザ Vivaldiで開く", u"ブラウザ Lunascapeで開く",
    u"ブラウザ インターネットエクスプローラーで開く", u"ブラウザ 色々なブラウザで開く", u"任意サイト エンコード無し",
    u"任意サイト シフトJIS", u"任意サイト UTF-8", u"任意サイト EUC", u"任意サイト UNICODE",
    u"アプリケーション DDWinで検索", u"その他 テキストをURLとしてアクセス", u"ローカル 指定ファイル実行",
    u"ローカル 指定ファイルを開く",
};

// Walks the catalogue order once: each index key must be found at or after the slot just past the
// previous match, so a key that is not in the catalogue, or comes too early, runs the search off
// the end. For example, keys at slots 3 then 1: the second search starts at 4 and finds nothing.
TEST(PresetKeyTable, HoldsOnlyCatalogueKeysInTheCatalogueOrder) {
    // Pins the catalogue itself, so a key added to or dropped from the list shows here.
    ASSERT_EQ(std::size(kCatalogueOrder), 73u);
    size_t next = 0;
    for (const auto& entry : PresetKeyTable()) {
        size_t at = next;
        while (at < std::size(kCatalogueOrder) && kCatalogueOrder[at] != entry.key) ++at;
        ASSERT_LT(at, std::size(kCatalogueOrder)) << ToUtf8(entry.key) << " is not a catalogue key or out of order";
        // Each key in the index must have a procedure to build its sheet.
        ASSERT_NE(entry.procedure, nullptr);
        next = at + 1;
    }
}

// --- lookup -------------------------------------------------------------------------

struct Lookup {
    const char* name;
    std::u16string_view group;
    std::u16string_view title;
    bool found;
    // Only meaningful when `found` is true.
    std::u16string_view sheetGroup = {};  // r0 c1 of the sheet found
};
void PrintTo(const Lookup& lookup, std::ostream* os) { *os << lookup.name; }

class PresetLookup : public ::testing::TestWithParam<Lookup> {
protected:
    // The recorded prompts are cleared so each row starts with none shown.
    void TearDown() override { test::Prompts().Clear(); }
};

TEST_P(PresetLookup, ComparesTheKeyExactly) {
    const Lookup& lookup = GetParam();
    bool notFound = !lookup.found;  // the opposite of the expected answer: it must be reset
    StringGrid sheet = GetPresetSheet(lookup.group, lookup.title, notFound, false);
    EXPECT_EQ(notFound, !lookup.found);
    // A miss leaves the sheet unallocated.
    EXPECT_EQ(sheet.IsAllocated(), lookup.found);
    EXPECT_TRUE(test::Prompts().Shown().empty()) << "without showError nothing is shown";
    if (lookup.found) {
        // Indexed (column, row): row 0 holds the sheet's own group in cell 1, which may differ
        // from the key's group (YAHOO against Yahoo), and the title in cell 4.
        EXPECT_EQ(sheet(1, 0), lookup.sheetGroup);
        EXPECT_EQ(sheet(4, 0), lookup.title);
    }
}

// The rows show the key is compared exactly: no letter-case or full-width folding, no trimming,
// group and title not interchangeable, and the sheet's group never stands in for the key's.
INSTANTIATE_TEST_SUITE_P(
    , PresetLookup,
    ::testing::Values(Lookup{"ExactKey", u"任意サイト", u"UTF-8", true, u"任意サイト"},
                      Lookup{"TitleLetterCase", u"任意サイト", u"Unicode", false},
                      Lookup{"TitleAsTheEncodingName", u"任意サイト", u"UTF8", false},
                      Lookup{"FullWidthLetters", u"任意サイト", u"シフトＪＩＳ", false},
                      Lookup{"LeadingBlank", u" 任意サイト", u"EUC", false},
                      Lookup{"TrailingBlank", u"任意サイト", u"EUC ", false},
                      Lookup{"GroupAndTitleSwapped", u"EUC", u"任意サイト", false},
                      Lookup{"KeyGroupIsNotTheSheetGroup", u"YAHOO", u"検索", true, u"Yahoo"},
                      Lookup{"SheetGroupIsNotTheKeyGroup", u"Yahoo", u"検索", false},
                      Lookup{"Empty", u"", u"", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A miss without showError leaves the menu file and the program's marked registry entry in place,
// unlike the recovery tested below, which removes both.
TEST(PresetLookupMiss, WithoutShowErrorChangesNothing) {
    test::TempDir dir;
    std::u16string savedDataFolder = DataFolder;
    // The menu file is looked for in the data folder, so the global is pointed at the temporary
    // one and restored at the end.
    DataFolder = folders::FromPath(dir.path());
    test::WriteBytes(dir.path() / "Menu.INI", "[SYSTEM]\r\nCOUNT=0\r\n");
    // A key under the menu extension key carrying the ByKestrelbay value, the kind of entry the
    // recovery removes.
    std::u16string key = std::u16string(kMenuExtKey) + u"\\Mine";
    ASSERT_EQ(registry::CreateKey(registry::Root::CurrentUser, key), registry::Status::Ok);
    registry::SetValue(registry::Root::CurrentUser, key, u"ByKestrelbay", registry::Value::Dword(0));

    bool notFound = false;
    StringGrid sheet = GetPresetSheet(u"無い", u"プリセット", notFound, false);
    EXPECT_TRUE(notFound);
    EXPECT_FALSE(sheet.IsAllocated());
    EXPECT_TRUE(fs::exists(dir.path() / "Menu.INI"));
    EXPECT_TRUE(registry::KeyExists(registry::Root::CurrentUser, key));

    registry::DeleteValue(registry::Root::CurrentUser, key, u"ByKestrelbay");
    registry::DeleteKey(registry::Root::CurrentUser, key);
    DataFolder = savedDataFolder;
}

// --- assembly -----------------------------------------------------------------------

TEST(AssembleSheet, IsAsWideAsTheLongestLineAndCountsTrailingEmptyCells) {
    // Three lines: "a" with two trailing TABs makes three cells, the empty line one empty cell,
    // and "b\tc" two cells; the grid is indexed (column, row).
    StringGrid grid = AssembleSheet(StringArray{u"a\t\t", u"", u"b\tc"});
    ASSERT_EQ(grid.Columns(), 3);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid(0, 0), u"a");
    EXPECT_EQ(grid(2, 0), u"");
    EXPECT_EQ(grid(0, 1), u"");
    EXPECT_EQ(grid(0, 2), u"b");
    EXPECT_EQ(grid(1, 2), u"c");
    EXPECT_EQ(grid(2, 2), u"") << "a shorter line leaves the rest of its row empty";
}

TEST(AssembleSheet, KeepsAnOddWidth) {
    std::u16string line(16, u'\t');  // 17 cells
    StringGrid grid = AssembleSheet(StringArray{line, u"x"});
    EXPECT_EQ(grid.Columns(), 17);
}

// --- recovery -----------------------------------------------------------------------

class Recovery : public ::testing::Test {
protected:
    // Each test gets its own program and data folders under a temporary root, both menu files in
    // the data folder, a decoy Menu.INI in the program folder, one marked and one unmarked
    // registry entry, and recording stubs for both executables the recovery may restart.
    void SetUp() override {
        root_ = dir_.path();
        programFolder_ = root_ / "program";
        dataFolder_ = root_ / "data";
        fs::create_directories(programFolder_);
        fs::create_directories(dataFolder_);
        app::SetProgramFolder(programFolder_);
        DataFolder = folders::FromPath(dataFolder_);
        test::WriteBytes(dataFolder_ / "Menu.INI", "[SYSTEM]\r\nCOUNT=1\r\n");
        test::WriteBytes(dataFolder_ / "MenuLauncher.INI", "[SYSTEM]\r\nCOUNT=1\r\n");
        // Same name as the menu file but in the program folder; the recovery must leave it alone.
        test::WriteBytes(programFolder_ / "Menu.INI", "not the program's menu\r\n");
        Register(u"Mine", true);
        Register(u"Other", false);
        // Both names are stubs because the title decides which edition is restarted.
        for (const char* exe : {"Kesbay.exe", "KestrelbayVestrum.exe"}) WriteRecordingStub(programFolder_ / exe);
    }

    // Removes every value the tests may have set on both keys, then each key, and puts the title,
    // program folder and program and settings globals back.
    void TearDown() override {
        for (std::u16string_view name : {u"Mine", u"Other"}) {
            std::u16string key = std::u16string(kMenuExtKey) + u"\\" + std::u16string(name);
            for (std::u16string_view value : {u"", u"ByKestrelbay", u"Contexts"})
                registry::DeleteValue(registry::Root::CurrentUser, key, value);
            registry::DeleteKey(registry::Root::CurrentUser, key);
        }
        test::Prompts().Clear();
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        ResetProgramState();
        ResetSettingsState();
    }

    static void Register(std::u16string_view name, bool withMarker) {
        std::u16string key = std::u16string(kMenuExtKey) + u"\\" + std::u16string(name);
        ASSERT_EQ(registry::CreateKey(registry::Root::CurrentUser, key), registry::Status::Ok);
        // Both keys get Contexts 0x10; only withMarker adds ByKestrelbay, the value that separates
        // the program's own entry from another program's.
        registry::SetValue(registry::Root::CurrentUser, key, u"Contexts", registry::Value::Dword(0x10));
        if (withMarker) registry::SetValue(registry::Root::CurrentUser, key, u"ByKestrelbay", registry::Value::Dword(0));
    }

    static bool Registered(std::u16string_view name) {
        return registry::KeyExists(registry::Root::CurrentUser, std::u16string(kMenuExtKey) + u"\\" + std::u16string(name));
    }

    // A program that writes down how it was started and what it found at its start: which
    // menu files were there and whether the program's context-menu entry still was.
    void WriteRecordingStub(const fs::path& file) {
        // The stub writes record.tmp and renames it to record, so WaitForRecord sees the file only
        // once it is complete.
        std::string record = (root_ / "record").string();
        // The stub checks, at its own start, which menu files remain and whether the registry file
        // still names the Mine key, which tells whether the reset finished before the restart.
        std::string script = "#!/bin/sh\n{\n"
                             "  echo \"exe=$(basename \"$0\")\"\n"
                             "  echo \"args=$*\"\n"
                             "  for f in Menu.INI MenuLauncher.INI; do [ -e \"" +
                             dataFolder_.string() +
                             "/$f\" ] && echo \"present=$f\"; done\n"
                             "  grep -q 'MenuExt\\\\Mine' \"" +
                             registry::RegistryFile(registry::Root::CurrentUser).string() +
                             "\" && echo registered=Mine\n"
                             "} > \"" + record + ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n";
        test::WriteBytes(file, script);
        ::chmod(file.c_str(), 0755);
    }

    // The stub's record, once it has written it.
    std::string WaitForRecord() {
        // Polls up to 500 times at 10 ms, about five seconds, for the restarted stub to finish.
        for (int i = 0; i < 500 && !fs::exists(root_ / "record"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return test::ReadBytes(root_ / "record");
    }

    test::TempDir dir_;
    fs::path root_, programFolder_, dataFolder_;
};

TEST_F(Recovery, AsksWithTheDamagedDataQuestion) {
    // No is answered so the test looks only at the question; with No the recovery ends the program
    // by throwing ProgramEnded.
    test::Prompts().SetNextAnswer(MsgResult::No);
    bool notFound = false;
    EXPECT_THROW(GetPresetSheet(u"無い", u"プリセット", notFound, true), app::ProgramEnded);
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = test::Prompts().Shown()[0];
    EXPECT_EQ(box.text,
              u"データが破損しています。インストールし直すか、Kestrelbayで設定したメニューを初期化して下さい。\r\n"
              u"Kestrelbayで設定したメニューを初期化しますか？");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    // Button 2 of YesNo is No.
    EXPECT_EQ(box.defaultButton, 2) << "No is the default";
    EXPECT_EQ(box.icon, MsgIcon::Critical);
    EXPECT_EQ(box.title, app::Title());
}

TEST_F(Recovery, NoEndsTheProgramAndTouchesNothing) {
    test::Prompts().SetNextAnswer(MsgResult::No);
    bool notFound = false;
    try {
        // Must not return: the only way out is ProgramEnded.
        GetPresetSheet(u"無い", u"プリセット", notFound, true);
        FAIL() << "the recovery returned";
    } catch (const app::ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, 0);
    }
    // The miss is reported before the question is asked.
    EXPECT_TRUE(notFound);
    EXPECT_TRUE(fs::exists(dataFolder_ / "Menu.INI"));
    EXPECT_TRUE(Registered(u"Mine"));
    // Gives any started program time to write its record; none may appear.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(root_ / "record")) << "nothing was started";
}

struct Restart {
    const char* name;
    bool launcher;
    const char16_t* title;
    // The menu file in use, which the reset removes; keptFile is the other one, which stays.
    const char* deletedFile;
    const char* keptFile;
    const char* exe;
    // The argument line the stub must record for the restarted program.
    const char* args;
};
void PrintTo(const Restart& restart, std::ostream* os) { *os << restart.name; }

class RecoveryYes : public Recovery, public ::testing::WithParamInterface<Restart> {};

// The recovery ends the process, so it runs in a child; the parent then sees what it left.
TEST_P(RecoveryYes, ResetsTheMenusInUseThenRestartsTheRunningEditionAndEnds) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folders
    const Restart& restart = GetParam();
    // LauncherMode chooses which menu file is in use and the restart switch; the title chooses the
    // edition restarted.
    LauncherMode = restart.launcher;
    app::SetTitle(restart.title);
    test::Prompts().SetNextAnswer(MsgResult::Yes);

    // The block runs in a forked child; it must exit with code 0 through the recovery, and 99
    // would fail the match.
    EXPECT_EXIT(
        {
            test::Hosts().endForReal = true;
            bool notFound = false;
            GetPresetSheet(u"無い", u"プリセット", notFound, true);
            std::_Exit(99);  // only reached when the recovery returns
        },
        ::testing::ExitedWithCode(0), "");

    // The stub is started by the child's recovery, so its record may still be on its way when the
    // child has exited.
    std::string record = WaitForRecord();
    EXPECT_NE(record.find(std::string("exe=") + restart.exe + "\n"), std::string::npos) << record;
    EXPECT_NE(record.find(std::string("args=") + restart.args + "\n"), std::string::npos) << record;
    // The restarted program starts after the reset: the menu file in use and the
    // program's own entry are gone by then.
    EXPECT_EQ(record.find(std::string("present=") + restart.deletedFile), std::string::npos) << record;
    EXPECT_NE(record.find(std::string("present=") + restart.keptFile), std::string::npos) << record;
    EXPECT_EQ(record.find("registered=Mine"), std::string::npos) << record;

    // The parent checks the same files and keys afterwards, which shows the reset was done on
    // disk.
    EXPECT_FALSE(fs::exists(dataFolder_ / restart.deletedFile));
    EXPECT_TRUE(fs::exists(dataFolder_ / restart.keptFile));
    EXPECT_TRUE(fs::exists(programFolder_ / "Menu.INI")) << "a file of the program folder is not the menu";
    EXPECT_FALSE(Registered(u"Mine"));
    EXPECT_TRUE(Registered(u"Other")) << "another program's entry stays";
}

// Launcher mode resets MenuLauncher.INI and restarts with "/launcher"; the title "Kestrelbay
// Vestrum" restarts KestrelbayVestrum.exe in place of Kesbay.exe.
INSTANTIATE_TEST_SUITE_P(
    , RecoveryYes,
    ::testing::Values(
        Restart{"Normal", false, u"Kestrelbay", "Menu.INI", "MenuLauncher.INI", "Kesbay.exe", ""},
        Restart{"Launcher", true, u"Kestrelbay", "MenuLauncher.INI", "Menu.INI", "Kesbay.exe", "/launcher"},
        Restart{"DeveloperEdition", false, u"Kestrelbay Vestrum", "Menu.INI", "MenuLauncher.INI",
                "KestrelbayVestrum.exe", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
