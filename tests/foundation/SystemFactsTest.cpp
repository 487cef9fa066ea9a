// The Windows version name, special folders, the registry readers and browser folders.
#include <gtest/gtest.h>

#include "foundation/BrowserFolders.h"
#include "foundation/RegistryReaders.h"
#include "foundation/SystemFacts.h"
#include "platform/CodePage.h"
#include "platform/System.h"
#include "tests/foundation/TestPrinting.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using registry::Value;
using test::ScopedEnv;
using test::TempDir;

// A fresh registry for each test; `machine` is the text of the seeded machine file.
class RegistryFixture : public ::testing::Test {
protected:
    // Deleting the whole folder that holds the current-user registry file gives each test an empty
    // registry, so keys seeded by one test are not seen by the next.
    void SetUp() override { std::filesystem::remove_all(registry::RegistryFile(HKEY_CURRENT_USER).parent_path()); }
    void TearDown() override {
        // The folder is removed again after the test, so what this test seeded does not stay on
        // disk.
        std::filesystem::remove_all(registry::RegistryFile(HKEY_CURRENT_USER).parent_path());
        // The version test installs a query lambda that captures its local VersionInfo by
        // reference. Replacing it with an empty function here keeps that lambda from being called
        // after the test's locals are gone.
        os::SetVersionQuery({});
    }
    // Writes the machine registry file as REGEDIT4 text in the ANSI code page. Callers pass only
    // the key and value lines, which follow the header and its blank line.
    static void SeedMachine(const std::u16string& text) {
        test::WriteBytes(registry::RegistryFile(HKEY_LOCAL_MACHINE), ToAnsi(u"REGEDIT4\r\n\r\n" + text));
    }
    // Creates the current-user key before setting the value in it. A failing ASSERT inside this
    // void helper returns from the helper only, so the calling test records the failure and keeps
    // running.
    static void SeedUser(const std::u16string& key, const std::u16string& name, const Value& value) {
        ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, key), registry::Status::Ok);
        ASSERT_EQ(registry::SetValue(HKEY_CURRENT_USER, key, name, value), registry::Status::Ok);
    }
};

// One row of the version table. The platform id and version numbers are what the stubbed query
// reports, registryVersion is the CurrentVersion text seeded into the machine file, and expected
// is the name GetWindowsVersionName must build.
struct VersionCase {
    const char* name;
    int32_t platformId, major, minor;
    // A string_view rather than a C string, so a row can hold bytes after an embedded NUL.
    std::string_view servicePack;
    const char16_t* registryVersion;  // null: what this system says
    std::u16string expected;
};
// Failure messages print just the row's name instead of a dump of its fields.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
class WindowsVersionName : public RegistryFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(WindowsVersionName, NamesTheVersionAndReportsTheQueriedNumbers) {
    const auto& c = GetParam();
    // The query result is built from the row, and servicePack is turned into a std::string that
    // keeps any embedded NUL.
    const os::VersionInfo version{c.platformId, c.major, c.minor, std::string(c.servicePack)};
    // Stubs the system version query with this row's numbers. The lambda refers to version, which
    // lives until the end of this test.
    os::SetVersionQuery([&] { return std::optional(version); });
    // Without a registryVersion no CurrentVersion value exists, so the name comes from the queried
    // numbers alone.
    if (c.registryVersion)
        SeedMachine(u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n\"CurrentVersion\"=\"" +
                    std::u16string(c.registryVersion) + u"\"\r\n");
    // All three outputs start at -1, so the check below proves the function writes each of them.
    int32_t platformId = -1, major = -1, minor = -1;
    // Compared as UTF-8 so a mismatch prints readable text.
    EXPECT_EQ(ToUtf8(GetWindowsVersionName(platformId, major, minor)), ToUtf8(c.expected));
    // The outputs are the queried numbers even when the registry decides the name. In
    // RegistryVersionWins the name follows the registry's 6.3, while minor still comes back as 2.
    EXPECT_EQ(std::tie(platformId, major, minor), std::tie(c.platformId, c.major, c.minor));
}

// Traced rows: " 6 . 4 " is split at the point and each item is trimmed to 6 and 4, giving Windows
// 10. "10.0" parses but matches no exact row, so the name is Windows 10 Later. "6", "6.3.1", "6.x"
// and "" do not give two numeric items, so the queried 6.1 or 6.0 picks the name. A service pack
// follows the name after one blank, and the last row's 11-byte view is cut at its NUL and "  SP2 "
// is trimmed to SP2.
INSTANTIATE_TEST_SUITE_P(
    SystemFacts, WindowsVersionName,
    ::testing::Values(
        VersionCase{"ThisSystem", 2, 10, 0, "", nullptr, u"Windows 10 Later"},
        VersionCase{"RegistryVersionWins", 2, 6, 2, "", u"6.3", u"Windows 8.1"},
        VersionCase{"RegistryItemsAreTrimmed", 2, 6, 2, "", u" 6 . 4 ", u"Windows 10"},
        VersionCase{"Registry10IsNoExactRow", 2, 6, 2, "", u"10.0", u"Windows 10 Later"},
        VersionCase{"OneRegistryItemKeepsTheQueriedKey", 2, 6, 1, "", u"6", u"Windows 7"},
        VersionCase{"ThreeRegistryItemsKeepTheQueriedKey", 2, 6, 1, "", u"6.3.1", u"Windows 7"},
        VersionCase{"NonNumericRegistryItemsKeepTheQueriedKey", 2, 6, 1, "", u"6.x", u"Windows 7"},
        VersionCase{"EmptyRegistryValueKeepsTheQueriedKey", 2, 6, 0, "", u"", u"Windows Vista(or 2008)"},
        VersionCase{"OldNtIsMeLater", 2, 3, 5, "", nullptr, u"Windows Me Later"},
        VersionCase{"NT351", 2, 3, 51, "", nullptr, u"Windows NT 3.51"},
        VersionCase{"Between98AndMeIsUnknown", 1, 4, 50, "", nullptr, u"Windows Unknown"},
        VersionCase{"TwoDigitMinor", 1, 4, 10, "", nullptr, u"Windows 98"},
        VersionCase{"BelowWindows95", 1, 3, 10, "", nullptr, u"Windows 3.1"},
        VersionCase{"ServicePackFollowsTheName", 2, 5, 1, "Service Pack 3", nullptr, u"Windows XP Service Pack 3"},
        VersionCase{"ServicePackEndsAtItsNulAndIsTrimmed",
                    2, 5, 1, std::string_view("  SP2 \0junk", 11),
                    nullptr,
                    u"Windows XP SP2"}),
    [](const auto& info) { return std::string(info.param.name); });

// When the query yields no value the name is empty, and the caller's numbers 7, 8 and 9 are left
// as they were.
TEST_F(RegistryFixture, FailedVersionQueryGivesNothingAndLeavesTheNumbers) {
    os::SetVersionQuery([] { return std::optional<os::VersionInfo>(); });
    int32_t platformId = 7, major = 8, minor = 9;
    EXPECT_EQ(GetWindowsVersionName(platformId, major, minor), u"");
    EXPECT_EQ(std::tie(platformId, major, minor), std::make_tuple(7, 8, 9));
}

// Special folders are built under the test root. Both AppData ids share one folder, the temp
// folder ends with a slash while the others do not, and ids with no mapping, such as 36 and 5,
// give an empty path.
TEST(SpecialFolders, LieUnderTheRoot) {
    const std::u16string root = FromUtf8(test::TestRoot().string());
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_LOCAL_APPDATA), root + u"/AppData");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_COMMON_APPDATA), root + u"/AppData");
    EXPECT_EQ(GetSpecialFolderPath(CSIDL_PROGRAM_FILES), root + u"/ProgramFiles");
    EXPECT_EQ(GetSpecialFolderPath(FOLDER_TEMP), root + u"/Temp/");
    EXPECT_EQ(GetSpecialFolderPath(36), u"");
    EXPECT_EQ(GetSpecialFolderPath(5), u"");
    std::u16string path = u"unchanged";
    // GetShellFolderPath returns 2 for an id with no folder and leaves its output untouched. On
    // success it returns 0 and writes the same path that GetSpecialFolderPath gives.
    EXPECT_EQ(GetShellFolderPath(0, 5, path), 2);
    EXPECT_EQ(path, u"unchanged");
    EXPECT_EQ(GetShellFolderPath(0, CSIDL_PROGRAM_FILES, path), 0);
    EXPECT_EQ(path, root + u"/ProgramFiles");
}

class RegistryReaders : public RegistryFixture {};

// Key and value names are matched without regard to case, so "k" and "five" find K and Five.
// 0xFFFFFFFF comes back as -1 because the result is a signed 32-bit number.
TEST_F(RegistryReaders, ReadDword) {
    SeedUser(u"K", u"Five", Value::Dword(5));
    SeedUser(u"K", u"Negative", Value::Dword(0xFFFFFFFF));
    SeedUser(u"K", u"ShortText", Value::String(u"ab"));  // 3 bytes with its zero
    SeedUser(u"K", u"LongText", Value::String(u"abcd"));
    bool failed = false;
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"k", u"five", failed), 5);
    EXPECT_FALSE(failed);
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"K", u"Negative", failed), -1);
    EXPECT_FALSE(failed);
    // The value's type is not looked at: what fits the four bytes is read.
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"K", u"ShortText", failed), 0x6261);
    EXPECT_FALSE(failed);
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"K", u"LongText", failed), 0);
    EXPECT_TRUE(failed);
    // failed is reset before each failing read, so each EXPECT_TRUE proves that this call set it
    // and not an earlier one.
    failed = false;
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"K", u"Missing", failed), 0);
    EXPECT_TRUE(failed);
    failed = false;
    // A missing key fails the same way as a missing value: the result is 0 and failed is set.
    EXPECT_EQ(RegReadDword(HKEY_CURRENT_USER, u"NoKey", u"Five", failed), 0);
    EXPECT_TRUE(failed);
}

// RegReadString accepts up to 2499 characters and refuses 2500. An empty string is reported as a
// failure, the same as a missing value, so failed alone does not tell the two apart.
TEST_F(RegistryReaders, ReadString) {
    SeedUser(u"K", u"", Value::String(u"C:\\default"));
    SeedUser(u"K", u"Empty", Value::String(u""));
    SeedUser(u"K", u"Kanji", Value::String(u"表示"));
    SeedUser(u"K", u"Longest", Value::String(std::u16string(2499, u'x')));
    SeedUser(u"K", u"TooLong", Value::String(std::u16string(2500, u'x')));
    // failed starts true, so the next check shows that a successful read clears it.
    bool failed = true;
    // The empty value name reads the key's default value.
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, u"K", u"", failed), u"C:\\default");
    EXPECT_FALSE(failed);
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, u"K", u"Kanji", failed), u"表示");
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, u"K", u"Longest", failed).size(), 2499u);
    EXPECT_FALSE(failed);
    for (auto name : {u"Empty", u"TooLong", u"Missing"}) {
        failed = false;
        EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, u"K", name, failed), u"") << ToUtf8(name);
        EXPECT_TRUE(failed);
    }
    failed = false;
    EXPECT_EQ(RegReadString(HKEY_CURRENT_USER, u"NoKey", u"", failed), u"");
    EXPECT_TRUE(failed);
}

// Value names come back in the order they were set, Short then Long. Subkey names come back as A,
// b, c although they were created b, A, c. The 5000-character data of Long does not stop the value
// listing.
TEST_F(RegistryReaders, ListNames) {
    SeedUser(u"K", u"Short", Value::Dword(1));
    SeedUser(u"K", u"Long", Value::String(std::u16string(5000, u'x')));
    const std::u16string longName(300, u'n');
    for (auto name : {u"b", u"A", u"c"}) ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, u"K\\" + std::u16string(name)), registry::Status::Ok);
    ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, u"K\\" + longName), registry::Status::Ok);
    ASSERT_EQ(registry::CreateKey(HKEY_CURRENT_USER, u"Empty"), registry::Status::Ok);

    EXPECT_EQ(RegGetValueNames(HKEY_CURRENT_USER, u"K"), (StringArray{u"Short", u"Long"}));
    // A long name neither ends the listing nor is cut.
    EXPECT_EQ(RegGetSubKeyNames(HKEY_CURRENT_USER, u"K"), (StringArray{u"A", u"b", u"c", longName}));
    // A key with nothing in it and a key that does not exist both give an unallocated array rather
    // than an empty allocated one.
    EXPECT_FALSE(RegGetValueNames(HKEY_CURRENT_USER, u"Empty").IsAllocated());
    EXPECT_FALSE(RegGetSubKeyNames(HKEY_CURRENT_USER, u"Empty").IsAllocated());
    EXPECT_FALSE(RegGetSubKeyNames(HKEY_CURRENT_USER, u"NoKey").IsAllocated());
}

// Browser folders, with PATH holding only the test's own programs.
struct BrowserCase {
    const char* name;
    // The browser code passed to GetBrowserFolder; the rows show codes are matched
    // case-sensitively.
    std::u16string code;
    // File names installed as recording programs in the temporary bin folder, which is the only
    // folder on PATH.
    std::vector<std::string> programsInPath;
    std::u16string machineFile;  // seeded machine registry text, "" none
    std::vector<std::tuple<std::u16string, std::u16string, std::u16string>> userStrings;  // key, name, data
    std::u16string expected;  // "<bin>" stands for the PATH folder
};
void PrintTo(const BrowserCase& c, std::ostream* os) { *os << c.name; }
// bin is declared before path, so the PATH override is built from a folder that already exists.
// Members are destroyed in reverse order, so path goes before bin.
class BrowserFolder : public RegistryFixture, public ::testing::WithParamInterface<BrowserCase> {
protected:
    TempDir bin;
    ScopedEnv path{"PATH", bin.path().c_str()};
};

TEST_P(BrowserFolder, IsFound) {
    const auto& c = GetParam();
    // Each listed program is placed in bin so that a search of PATH finds it.
    for (const auto& program : c.programsInPath) test::InstallRecorder(bin.path() / program);
    if (!c.machineFile.empty()) SeedMachine(c.machineFile);
    for (const auto& [key, name, data] : c.userStrings) SeedUser(key, name, Value::String(data));
    // The bin folder is only known at run time, so rows write "<bin>" and its path is swapped in
    // here.
    std::u16string expected = c.expected == u"<bin>" ? FromUtf8(bin.path().string()) : c.expected;
    EXPECT_EQ(ToUtf8(GetBrowserFolder(c.code)), ToUtf8(expected));
}

// The version value names a subkey, and that subkey's Main key holds the install directory; the
// lookup has to follow this chain.
const std::u16string kFirefoxKeys =
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mozilla\\Mozilla Firefox]\r\n\"CurrentVersion\"=\"115.0 (x64 ja)\"\r\n"
    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mozilla\\Mozilla Firefox\\115.0 (x64 ja)\\Main]\r\n"
    u"\"Install Directory\"=\"C:\\\\Program Files\\\\Mozilla Firefox\"\r\n";

// Traced rows: "IE" finds the program on PATH but "ie" finds nothing. An App Paths value ending in
// a semicolon loses the semicolon. For FF, a CurrentVersion of 116.0 with only a 115.0 subkey
// gives "". For OP the empty first value is passed over and the file name is cut from the next
// one, leaving its folder. VV appends /Application to DestinationFolder, LS reads the key's
// default value, and an unknown code gives "" even with a program on PATH.
INSTANTIATE_TEST_SUITE_P(
    SystemFacts, BrowserFolder,
    ::testing::Values(
        BrowserCase{"DefaultBrowserStandsForInternetExplorer", u"IE", {"x-www-browser"}, u"", {}, u"<bin>"},
        BrowserCase{"CodesAreCaseSensitive", u"ie", {"x-www-browser"}, u"", {}, u""},
        BrowserCase{"InternetExplorerPathLosesItsSemicolon", u"InternetExplorer", {},
                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\IEXPLORE.EXE]\r\n"
                    u"\"Path\"=\"C:\\\\Program Files\\\\Internet Explorer;\"\r\n",
                    {}, u"C:\\Program Files\\Internet Explorer"},
        BrowserCase{"FirefoxOnThisSystem", u"FF", {"firefox-esr"}, u"", {}, u"<bin>"},
        BrowserCase{"FirefoxFromTheMachineFile", u"FireFox", {}, kFirefoxKeys, {}, u"C:\\Program Files\\Mozilla Firefox"},
        BrowserCase{"FirefoxVersionWithoutItsOwnKey", u"FF", {},
                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mozilla\\Mozilla Firefox]\r\n\"CurrentVersion\"=\"116.0\"\r\n"
                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Mozilla\\Mozilla Firefox\\115.0\\Main]\r\n"
                    u"\"Install Directory\"=\"/opt/ff\"\r\n",
                    {}, u""},
        BrowserCase{"OperaFromTheFirstValueThatIsSet", u"OP", {}, u"",
                    {{u"Software\\Opera Software", u"Last CommandLine", u""},
                     {u"Software\\Opera Software", u"Last Stable Install Path", u"C:\\Opera\\launcher.exe"}},
                    u"C:\\Opera"},
        BrowserCase{"OperaOnThisSystem", u"Opera", {"opera"}, u"", {}, u"<bin>"},
        BrowserCase{"VivaldiApplicationFolder", u"VV", {}, u"",
                    {{u"Software\\Vivaldi", u"DestinationFolder", u"/opt/vivaldi"}}, u"/opt/vivaldi/Application"},
        BrowserCase{"ChromiumStandsForChrome", u"GoogleChrome", {"chromium"}, u"", {}, u"<bin>"},
        BrowserCase{"ChromeMissing", u"GC", {"firefox"}, u"", {}, u""},
        BrowserCase{"MakersBrowserInstalled", u"GV", {},
                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnhollow\\Glintvoyage]\r\n\"Path\"=\"/opt/glintvoyage\"\r\n", {},
                    u"/opt/glintvoyage"},
        BrowserCase{"MakersBrowserMissing", u"Sorrelgate", {}, u"", {}, u""},
        BrowserCase{"LunascapeFromTheDefaultValue", u"LS", {},
                    u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Lunascape Corporation\\Lunascape5]\r\n@=\"/opt/luna\"\r\n", {},
                    u"/opt/luna"},
        BrowserCase{"UnknownCode", u"Mosaic", {"x-www-browser"}, u"", {}, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// GetBrowserExePath gives the program it found, not the requested file name. For FF the full path
// of the program on PATH is returned, although the caller asked for a different name.
TEST_F(BrowserFolder, ExecutableIsTheBrowsersOwnProgram) {
    test::InstallRecorder(bin.path() / "firefox-esr");
    const std::u16string folder = FromUtf8(bin.path().string());
    EXPECT_EQ(GetBrowserExePath(u"FF", u"firefox.exe"), folder + u"/firefox-esr");
    // When GC is not found the folder is empty, and joining "" with "/" and the requested name
    // gives "/chrome.exe".
    EXPECT_EQ(GetBrowserExePath(u"GC", u"chrome.exe"), u"/chrome.exe");

    // For GV the folder comes from the registry Path value, and the requested name is joined to
    // it.
    TempDir gv;
    test::InstallRecorder(gv.path() / "Glintvoyage.exe");
    SeedMachine(u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnhollow\\Glintvoyage]\r\n\"Path\"=\"" +
                FromUtf8(gv.path().string()) + u"\"\r\n");
    EXPECT_EQ(GetBrowserExePath(u"GV", u"Glintvoyage.exe"), FromUtf8((gv.path() / "Glintvoyage.exe").string()));
}

}  // namespace
}  // namespace kb
