// The developer edition's export of preset source text into "コピペ.Txt": which preset
// files it takes, when it runs, and the text it writes.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/PresetSourceExport.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainLoad.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPresetTree.h"
#include "foundation/FileNumbers.h"
#include "foundation/Launch.h"
#include "foundation/RegistryReaders.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One row of the statement table: a sheet line's index, its raw TAB-separated text, and the exact
// statement PresetLineStatement must give for it.
struct StatementCase {
    const char* name;
    int32_t index;
    std::u16string line;
    std::u16string statement;
};
// gtest prints a failing parameter through this, so only the case name appears instead of the
// u16string fields dumped unit by unit.
void PrintTo(const StatementCase& c, std::ostream* os) { *os << c.name; }

class Statement : public ::testing::TestWithParam<StatementCase> {};

// Both sides are converted to UTF-8 so a mismatch prints readable text; for example, index 1 with
// A, two TABs, B, three TABs, C gives vbTab & vbTab for two TABs and String$(3, vbTab) for three,
// with no "" left for the empty cells between them.
TEST_P(Statement, GivesTheLineItsText) {
    EXPECT_EQ(ToUtf8(PresetLineStatement(GetParam().index, GetParam().line)), ToUtf8(GetParam().statement));
}

// Runs of TABs are compared with a fixture file below; these are the other forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, Statement,
    ::testing::Values(StatementCase{"AnEmptyLine", 0, u"", uR"(SheetLine(0)="")"},
                      StatementCase{"ALineWithoutTabs", 35, u"行35", uR"(SheetLine(35)="行35")"},
                      StatementCase{"EmptyCellsBetweenTabsVanish", 1, u"A\t\tB\t\t\tC",
                                    uR"(SheetLine(1)="A" & vbTab & vbTab & "B" & String$(3, vbTab) & "C")"},
                      StatementCase{"TheFirstAndTheLastCellStayWhenEmpty", 2, u"\tmid\t",
                                    uR"(SheetLine(2)="" & vbTab & "mid" & vbTab & "")"},
                      StatementCase{"AQuoteIsDoubled", 3,
                                    uR"(say "hi")"
                                    u"\t\"",
                                    uR"(SheetLine(3)="say ""hi""" & vbTab & """")"},
                      // Text of a cell that reads like the joins between cells stays as it is.
                      StatementCase{"ACellThatLooksLikeAnEmptyCellStays", 4, uR"(a & " & b)",
                                    uR"(SheetLine(4)="a & "" & b")"},
                      StatementCase{"ACellThatLooksLikeARunOfTabsStays", 5, u"x & vbTab & vbTab & vbTab & y",
                                    uR"(SheetLine(5)="x & vbTab & vbTab & vbTab & y")"}),
    [](const auto& info) { return std::string(info.param.name); });

// A program folder holding a copy of the fixture's "Preset" folder; the text editor is a
// recording stand-in.
class PresetSourceExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixture's presets are copied so tests can redate or delete them without touching the
        // fixture.
        fs::copy(test::DataFile("preset_export") / "Preset", dir_.path() / "Preset", fs::copy_options::recursive);
        app::SetProgramFolder(dir_.path());
        // This title makes the developer edition; TheNormalEditionNeverExports sets the plain
        // title to show that the export depends on it.
        app::SetTitle(u"Kestrelbay Vestrum");
        test::InstallRecorder(editor_);
        // The settings key must exist before SetValue stores the editor path in it; the ASSERTs
        // stop SetUp so no test runs without an editor configured.
        ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, kSettingsKey), registry::Status::Ok);
        ASSERT_EQ(registry::SetValue(HKEY_CURRENT_USER, kSettingsKey, kTextEditorValue,
                                     registry::Value::String(FromUtf8(editor_.string()))),
                  registry::Status::Ok);
        test::Prompts().Clear();
    }
    // Restores every global that SetUp or a main-window load changed, and removes the folder of
    // the user registry file, so later tests start from a clean state.
    void TearDown() override {
        app::SetTitle(u"Kestrelbay");
        app::SetProgramFolder({});
        FormDebug::ResetWindowState();
        FormMain::ResetWindowState();
        FormMain::TreeProj().Clear();
        fs::remove_all(registry::RegistryFile(HKEY_CURRENT_USER).parent_path());
        test::Prompts().Clear();
    }

    fs::path Preset(const char* relative) const { return dir_.path() / "Preset" / relative; }
    // Resolved through ProgramOutputFolder at each call, so it follows the folder set in SetUp.
    static fs::path CopyPaste() { return app::ProgramOutputFolder() / "コピペ.Txt"; }

    // Every file of the program folder's "Preset" folder and the copy-paste file dated
    // `presets` and `copyPaste` ago.
    void Date(std::chrono::seconds presets, std::chrono::seconds copyPaste) {
        // One clock reading serves every file, so the order against the copy-paste file depends
        // only on the two offsets: Date(1h, 2h) makes the presets newer, Date(2h, 1h) makes them
        // older.
        const auto now = fs::file_time_type::clock::now();
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "Preset"))
            if (entry.is_regular_file()) fs::last_write_time(entry.path(), now - presets);
        if (fs::exists(CopyPaste())) fs::last_write_time(CopyPaste(), now - copyPaste);
    }

    // True when the export ran (it ends the program).
    bool Export() {
        // A run ends the program by throwing ProgramEnded; a normal return means the export
        // decided not to run.
        try {
            ExportPresetSources();
        } catch (const app::ProgramEnded& ended) {
            EXPECT_EQ(ended.exitCode, 0);
            // The run ended by exception, so files are closed here before the test reads the
            // copy-paste file and the log.
            FileCloseAll();
            return true;
        }
        return false;
    }

    // Declared first because members are initialised in declaration order, and editor_, record_
    // and recordEnv_ are built from its path.
    test::TempDir dir_;
    fs::path editor_ = dir_.path() / "editor" / "edit";
    fs::path record_ = dir_.path() / "record";
    // Points KB_RECORD_FILE at record_ for the fixture's lifetime; that file is what WaitForRecord
    // reads and what the no-export cases check is absent.
    test::ScopedEnv recordEnv_{"KB_RECORD_FILE", record_.c_str()};
};

// The presets are one hour old and the earlier export two, so the export runs, replaces the old
// text entirely and opens the result in the editor with /sdi, showing no prompt.
TEST_F(PresetSourceExport, WritesEveryPresetFileButTheReferenceOpensTheResultAndEnds) {
    test::WriteBytes(CopyPaste(), "an older export\r\n");
    Date(1h, 2h);
    ASSERT_TRUE(Export());

    EXPECT_EQ(test::ReadBytes(CopyPaste()), test::ReadBytes(test::DataFile("preset_export/expected_copy_paste.Txt")));
    auto recorded = test::WaitForRecord(record_);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{editor_.string(), CopyPaste().string(), "/sdi"}));
    EXPECT_TRUE(test::Prompts().Shown().empty());

    // Each preset file is reported in the developer log and its file.
    std::u16string expected;
    // Only the two files in the subfolder are reported, in this order; the reference file at the
    // Preset root is left out.
    for (const char* preset : {"テスト/タブの並び.Txt", "テスト/三十六行.txt"})
        expected += u"コピペファイル " + FromUtf8(CopyPaste().string()) + u" に、" + FromUtf8(Preset(preset).string()) +
                    u" のプリセットを追記しました。\r\n";
    // Debug.Log holds ANSI bytes and is converted before comparing, with each entry ending in
    // CRLF.
    EXPECT_EQ(ToUtf8(FromAnsi(test::ReadBytes(app::ProgramOutputFolder() / "Debug.Log"))), ToUtf8(expected));
    // The debug console puts the line break before each entry instead: a leading CRLF, and
    // expected with its final two characters cut off.
    EXPECT_EQ(ToUtf8(FormDebug::TextCons().Text), ToUtf8(u"\r\n" + expected.substr(0, expected.size() - 2)));
}

struct NewerCase {
    const char* name;
    const char* newerFile;  // dated after the copy-paste file; every other file before it
    bool exports;
};
void PrintTo(const NewerCase& c, std::ostream* os) { *os << c.name; }

class NewerThanTheExport : public PresetSourceExport, public ::testing::WithParamInterface<NewerCase> {};

TEST_P(NewerThanTheExport, DecidesWhetherTheExportRuns) {
    test::WriteBytes(CopyPaste(), "the last export\r\n");
    Date(2h, 1h);
    if (GetParam().newerFile) fs::last_write_time(Preset(GetParam().newerFile), fs::file_time_type::clock::now());

    EXPECT_EQ(Export(), GetParam().exports);
    if (!GetParam().exports) {
        EXPECT_EQ(test::ReadBytes(CopyPaste()), "the last export\r\n");
        EXPECT_FALSE(fs::exists(record_)) << "the editor is not started";
        EXPECT_FALSE(fs::exists(app::ProgramOutputFolder() / "Debug.Log"));
    } else {
        // A single newer preset rewrites the whole set, so the output matches the same fixture as
        // the full export.
        EXPECT_EQ(test::ReadBytes(CopyPaste()),
                  test::ReadBytes(test::DataFile("preset_export/expected_copy_paste.Txt")))
            << "every preset file is exported, not only the newer one";
    }
}

// Only a newer preset text file triggers the export; a newer reference file or .dat file does not.
INSTANTIATE_TEST_SUITE_P(Cases, NewerThanTheExport,
                         ::testing::Values(NewerCase{"NothingNewer", nullptr, false},
                                           NewerCase{"OnePresetNewer", "テスト/三十六行.txt", true},
                                           NewerCase{"OnlyTheReferenceNewer", "リファレンス.txt", false},
                                           NewerCase{"OnlyAnotherKindOfFileNewer", "メモ.dat", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No copy-paste file exists here, so its absence alone does not cause an export: removing the
// subfolder leaves only the reference file, and removing the Preset folder leaves nothing.
TEST_F(PresetSourceExport, WithOnlyTheReferenceFileOrNoFolderNothingHappens) {
    fs::remove_all(Preset("テスト"));
    EXPECT_FALSE(Export());
    EXPECT_FALSE(fs::exists(CopyPaste()));

    fs::remove_all(dir_.path() / "Preset");
    EXPECT_FALSE(Export());
    EXPECT_FALSE(fs::exists(CopyPaste()));
    EXPECT_FALSE(fs::exists(record_));
}

TEST_F(PresetSourceExport, TheNormalEditionNeverExports) {
    app::SetTitle(u"Kestrelbay");
    EXPECT_FALSE(Export());
    EXPECT_FALSE(fs::exists(CopyPaste()));
}

// The first load ends inside the export: the caption is already set but the tree is still empty,
// which places the export after the caption and before the preset tree is read.
TEST_F(PresetSourceExport, RunsInTheMainWindowLoadBeforeThePresetTreeIsRead) {
    test::WriteBytes(dir_.path() / "PresetTree.TXT", ToAnsi(u"+テスト\r\n\t三十六行\r\n"));
    EXPECT_THROW(FormMain::LoadMainWindow(), app::ProgramEnded);
    FileCloseAll();
    EXPECT_TRUE(fs::exists(CopyPaste()));
    EXPECT_FALSE(FormMain::Caption().empty());
    EXPECT_EQ(FormMain::TreeProj().Count(), 0);

    // Up to date now: the load goes on.
    FormMain::LoadMainWindow();
    // The copy-paste file is now newer than the presets, so the load goes on and the tree holds
    // the folder and its one entry.
    EXPECT_EQ(FormMain::TreeProj().Count(), 2);
    EXPECT_FALSE(FormMain::TopPageUrl().empty());
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

}  // namespace
}  // namespace kb
