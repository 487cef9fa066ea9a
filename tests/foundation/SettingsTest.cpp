// The settings file, the quiet delete, the edition test, and the root override as a whole.
#include "foundation/Settings.h"

#include <gtest/gtest.h>

#include "foundation/RegistryReaders.h"
#include "foundation/SystemFacts.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using test::ReadBytes;
using test::TempDir;

class SettingsFile : public ::testing::Test {
protected:
    // Each test points the global DataFolder at its own fresh temporary folder. TearDown clears
    // the settings state so that nothing read or cached in one test reaches the next.
    void SetUp() override { DataFolder = FromUtf8(data.path().string()); }
    void TearDown() override { ResetSettingsState(); }
    TempDir data;
};

TEST_F(SettingsFile, DefaultFileIsSystemIniInTheDataFolder) {
    EXPECT_EQ(ReadIniValue(u"FORM MAIN", u"LEFT", u"7"), u"7");
    WriteIniValue(u"FORM MAIN", u"LEFT", u"12");
    EXPECT_EQ(ReadIniValue(u"FORM MAIN", u"LEFT", u"7"), u"12");
    // The file holds the section line and then the key line, each ended with CRLF.
    EXPECT_EQ(ReadBytes(data.path() / "SYSTEM.INI"), "[FORM MAIN]\r\nLEFT=12\r\n");
}

TEST_F(SettingsFile, NamedFileAndStoredEmptyValue) {
    const std::u16string file = DataFolder + u"/Menu.INI";
    WriteIniValue(u"MENU_0000", u"STYLE", u"", file);
    EXPECT_EQ(ReadIniValue(u"MENU_0000", u"STYLE", u"URL", file), u"");
    // A stored empty value is returned instead of the default "URL", and section and key are
    // matched regardless of letter case.
    EXPECT_EQ(ReadIniValue(u"menu_0000", u"style", u"URL", file), u"");
    // A write that names its own file leaves the default file uncreated.
    EXPECT_FALSE(std::filesystem::exists(data.path() / "SYSTEM.INI"));
}

TEST_F(SettingsFile, LongValueComesBackCutTo1022Bytes) {
    WriteIniValue(u"S", u"K", std::u16string(1500, u'あ'));
    // 1500 characters go in and 511 come back, which is 1022 bytes at two bytes per character in
    // the file's code page.
    EXPECT_EQ(ReadIniValue(u"S", u"K", u""), std::u16string(511, u'あ'));
}

TEST_F(SettingsFile, UnwritableFileReportsNothingAndReadsGiveTheDefault) {
    const std::u16string file = DataFolder + u"/missing folder/SYSTEM.INI";
    WriteIniValue(u"S", u"K", u"v", file);
    // The folder does not exist, so the write fails without a report and the read falls back to
    // the default.
    EXPECT_EQ(ReadIniValue(u"S", u"K", u"d", file), u"d");
}

TEST_F(SettingsFile, AppendLogLineAddsALineInTheCodePage) {
    AppendLogLine(u"", u"開始 1");
    AppendLogLine(DataFolder + u"/Debug.Log", u"a");
    AppendLogLine(u"", u"");
    // An empty path means the default log file in the data folder. It holds the first message as
    // code page bytes, then an empty line from the third call, each ended with CRLF.
    EXPECT_EQ(ReadBytes(data.path() / "ログ.Log"), "\x8aJ\x8en 1\r\n\r\n");
    EXPECT_EQ(ReadBytes(data.path() / "Debug.Log"), "a\r\n");
}

TEST_F(SettingsFile, AppendLogLineThatCannotOpenItsFileAsksAndCancelEndsTheProgram) {
    const std::u16string file = DataFolder + u"/missing folder/Debug.Log";
    test::Prompts().Clear();
    // The first failure is answered OK: one prompt with OK and Cancel is shown, and the call
    // returns normally.
    test::Prompts().SetNextAnswer(MsgResult::OK);
    AppendLogLine(file, u"a");
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].buttons, MsgButtons::OKCancel);
    test::Prompts().SetNextAnswer(MsgResult::Cancel);
    // Answering Cancel ends the program by throwing app::ProgramEnded, which the test can catch.
    EXPECT_THROW(AppendLogLine(file, u"a"), app::ProgramEnded);
    // Cleared so that later tests, such as the quiet-delete one that expects no prompts, start
    // with an empty record.
    test::Prompts().Clear();
}

TEST_F(SettingsFile, DeleteFileQuietlyNeverComplains) {
    test::WriteBytes(data.path() / "ログ.Log", "x");
    test::WriteBytes(data.path() / "SYSTEM.INI", "x");
    // An empty path deletes the default log file. Deleting a file that is already gone, or one in
    // a folder that does not exist, shows no prompt.
    DeleteFileQuietly(u"");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "ログ.Log"));
    DeleteFileQuietly(DataFolder + u"/SYSTEM.INI");
    EXPECT_FALSE(std::filesystem::exists(data.path() / "SYSTEM.INI"));
    DeleteFileQuietly(DataFolder + u"/SYSTEM.INI");
    DeleteFileQuietly(DataFolder + u"/no folder/a.txt");
    EXPECT_TRUE(test::Prompts().Shown().empty());
}

struct EditionCase {
    const char* name;
    std::u16string title;
    bool developer;
};
void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.name; }
class Edition : public ::testing::TestWithParam<EditionCase> {
protected:
    void TearDown() override { app::SetTitle(saved); }
    // Captured when the fixture is built, before the row's title is set, so TearDown can put the
    // real title back.
    std::u16string saved = app::Title();
};

TEST_P(Edition, FollowsTheApplicationTitle) {
    app::SetTitle(GetParam().title);
    // Per the rows, the developer edition is reported only when the title ends in a blank followed
    // by the exact-case word; missing blanks, other letter case or trailing text all give false.
    EXPECT_EQ(IsDeveloperEdition(), GetParam().developer);
    EXPECT_FALSE(IsRunningInIde());
}

INSTANTIATE_TEST_SUITE_P(Settings, Edition,
                         ::testing::Values(EditionCase{"DeveloperTitle", u"Kestrelbay Vestrum", true},
                                           EditionCase{"BlankAndVestrumAlone", u" Vestrum", true},
                                           EditionCase{"LetterCaseCounts", u"Kestrelbay vestrum", false},
                                           EditionCase{"BlankRequired", u"KestrelbayVestrum", false},
                                           EditionCase{"VestrumMustEndTheTitle", u"Kestrelbay Vestrum 2", false},
                                           EditionCase{"NormalTitle", u"Kestrelbay", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every file the program writes lies under KESTRELBAY_ROOT, and nothing under the home.
TEST(RootOverride, KeepsEveryWrittenFileUnderTheRoot) {
    // HOME points at an empty folder so the last check can prove nothing was written there.
    TempDir root, home;
    test::ScopedEnv rootEnv("KESTRELBAY_ROOT", root.path().c_str());
    test::ScopedEnv homeEnv("HOME", home.path().c_str());
    test::ScopedEnv noData("XDG_DATA_HOME", nullptr);
    test::ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);

    // The temp path is joined with no separator, so the folder path returned must already end in
    // one for the expected path to match.
    DataFolder = GetSpecialFolderPath(CSIDL_COMMON_APPDATA) + u"/Kestrelbay";
    const std::u16string tempFolder = GetSpecialFolderPath(FOLDER_TEMP) + u"Kestrelbay";
    EXPECT_EQ(DataFolder, FromUtf8((root.path() / "AppData" / "Kestrelbay").string()));
    EXPECT_EQ(tempFolder, FromUtf8((root.path() / "Temp" / "Kestrelbay").string()));
    // Created here because writing settings does not create missing folders, as the
    // unwritable-file test shows.
    std::filesystem::create_directories(folders::ToPath(DataFolder));
    std::filesystem::create_directories(folders::ToPath(tempFolder));

    WriteIniValue(u"FORM MAIN", u"LEFT", u"1");
    const std::u16string key = u"Software\\Microsoft\\Internet Explorer\\MenuExt\\Entry";
    ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, key), registry::Status::Ok);
    // Registry writes go to a file under the root's Registry folder, which is checked below.
    ASSERT_EQ(registry::SetValue(HKEY_CURRENT_USER, key, u"Contexts", registry::Value::Dword(1)), registry::Status::Ok);

    EXPECT_TRUE(std::filesystem::exists(root.path() / "AppData" / "Kestrelbay" / "SYSTEM.INI"));
    EXPECT_TRUE(std::filesystem::exists(root.path() / "Registry" / "HKEY_CURRENT_USER.reg"));
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    // This test does not use the SettingsFile fixture, so it clears the settings state itself
    // after changing DataFolder.
    ResetSettingsState();
}

}  // namespace
}  // namespace kb
