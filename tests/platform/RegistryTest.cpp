/*
 * Tests a registry store that keeps the current-user root in a REGEDIT4-format file in the ANSI
 * code page and answers machine-root queries from facts about this system and a seeded file. Key
 * and value names are compared without regard to case. Every call reads the file afresh, which is
 * why tests rewrite its bytes to act like another process. Changes are written back as a whole
 * file with mode 0600 unless a Batch holds them. Damaged or lossy files are copied aside before
 * their first rewrite, and files that cannot be read are never written over.
 */
#include "platform/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/CodePage.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::registry {
namespace {

using test::ReadBytes;
using test::WriteBytes;

constexpr Root HKCU = Root::CurrentUser;
constexpr Root HKLM = Root::LocalMachine;

// A missing key (nullopt) and an empty name list both become an empty vector here. Tests that must
// tell the two apart check has_value directly.
std::vector<std::string> Utf8(const std::optional<std::vector<std::u16string>>& names) {
    std::vector<std::string> out;
    if (names)
        for (const auto& n : *names) out.push_back(ToUtf8(n));
    return out;
}

// RegistryFile(HKCU) is a fixed path, not a per-test folder, so its folder is removed both before
// and after each test to start every test with no store.
class RegistryStore : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove_all(RegistryFile(HKCU).parent_path()); }
    void TearDown() override { std::filesystem::remove_all(RegistryFile(HKCU).parent_path()); }
};

TEST_F(RegistryStore, NamesAreCaseBlindAndKeepTheCaseTheyWereCreatedWith) {
    ASSERT_EQ(CreateKey(HKCU, u"Software\\MenuExt\\Search Web"), Status::Ok);
    ASSERT_EQ(CreateKey(HKCU, u"SOFTWARE\\menuext\\SEARCH WEB\\Deeper"), Status::Ok);
    EXPECT_TRUE(KeyExists(HKCU, u"software\\MENUEXT\\search web\\deeper"));
    // An empty path stands for the root, and names are listed with the case they were first
    // created with.
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"")), std::vector<std::string>{"Software"});
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"software\\menuext")), std::vector<std::string>{"Search Web"});

    ASSERT_EQ(SetValue(HKCU, u"Software\\MenuExt\\Search Web", u"Contexts", Value::Dword(1)), Status::Ok);
    // Only the case differs from the earlier name, so this replaces 1 with 17 under the name
    // "Contexts".
    ASSERT_EQ(SetValue(HKCU, u"software\\menuext\\search web", u"CONTEXTS", Value::Dword(17)), Status::Ok);
    EXPECT_EQ(Utf8(ValueNames(HKCU, u"Software\\MenuExt\\Search Web")), std::vector<std::string>{"Contexts"});
    EXPECT_EQ(QueryValue(HKCU, u"Software\\MenuExt\\Search Web", u"contexts"), Value::Dword(17));
}

TEST_F(RegistryStore, SubkeysComeInCaseBlindNameOrderAndValuesInCreationOrder) {
    for (auto name : {u"b", u"A", u"ｂ", u"C", u"a2", u"Ａ"}) ASSERT_EQ(CreateKey(HKCU, std::u16string(u"K\\") + name), Status::Ok);
    // ASCII names sort together without regard to case (A, a2, b, C). The full-width letters sort
    // after them, again without regard to case among themselves.
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"K")), (std::vector<std::string>{"A", "a2", "b", "C", "Ａ", "ｂ"}));

    for (auto name : {u"zeta", u"", u"alpha"}) ASSERT_EQ(SetValue(HKCU, u"K", name, Value::String(u"x")), Status::Ok);
    // Value names keep creation order, and an empty name is allowed.
    EXPECT_EQ(Utf8(ValueNames(HKCU, u"K")), (std::vector<std::string>{"zeta", "", "alpha"}));
}

TEST_F(RegistryStore, DeletingKeysAndValues) {
    ASSERT_EQ(CreateKey(HKCU, u"P\\Child\\Grandchild"), Status::Ok);
    ASSERT_EQ(SetValue(HKCU, u"P\\Child", u"v", Value::Dword(1)), Status::Ok);
    // A key that still has subkeys cannot be deleted.
    EXPECT_EQ(DeleteKey(HKCU, u"P\\Child"), Status::HasSubkeys);
    EXPECT_EQ(DeleteKey(HKCU, u"p\\CHILD\\grandchild"), Status::Ok);
    EXPECT_EQ(DeleteValue(HKCU, u"P\\Child", u"V"), Status::Ok);
    EXPECT_EQ(DeleteValue(HKCU, u"P\\Child", u"v"), Status::NotFound);
    EXPECT_EQ(DeleteKey(HKCU, u"P\\Child"), Status::Ok);
    EXPECT_FALSE(KeyExists(HKCU, u"P\\Child"));
    EXPECT_EQ(DeleteKey(HKCU, u"P\\Child"), Status::NotFound);
    // SetValue does not create a missing key; it reports NotFound.
    EXPECT_EQ(SetValue(HKCU, u"P\\Child", u"v", Value::Dword(1)), Status::NotFound);
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"P")), std::vector<std::string>{});
    // The deleted key has no name list at all, while P, which still exists, lists none.
    EXPECT_FALSE(SubKeyNames(HKCU, u"P\\Child").has_value());
}

struct BadPathCase {
    const char* name;
    std::u16string path;
};
void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.name; }
// Inheriting RegistryStore means each bad path is tried against an empty store.
class RegistryBadPath : public RegistryStore, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(RegistryBadPath, IsRefusedAndChangesNothing) {
    EXPECT_EQ(CreateKey(HKCU, GetParam().path), Status::BadName);
    // A refused path leaves no store file behind.
    EXPECT_FALSE(std::filesystem::exists(RegistryFile(HKCU)));
}

// A path with an empty level, a leading or trailing separator, or a line break in a name is
// refused as BadName.
INSTANTIATE_TEST_SUITE_P(Registry, RegistryBadPath,
                         ::testing::Values(BadPathCase{"EmptyLevel", u"a\\\\b"}, BadPathCase{"TrailingSeparator", u"a\\"},
                                           BadPathCase{"LeadingSeparator", u"\\a"},
                                           BadPathCase{"LineBreakInName", u"a\\b\r\n[HKEY_CURRENT_USER\\x]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each level gets its own heading followed by a blank line. The default value is written as "@"
// and comes first here, even though it was set second. Backslashes and quotes are escaped, 0x31 is
// written as dword:00000031, and a string holding CR LF is written as hex(1) bytes ending in 00.
TEST_F(RegistryStore, WritesTheExportFormatWithMode0600AndReadsItBack) {
    const std::u16string key = u"Software\\Microsoft\\Internet Explorer\\MenuExt\\表示 \"検索\"";
    ASSERT_EQ(CreateKey(HKCU, key), Status::Ok);
    ASSERT_EQ(SetValue(HKCU, key, u"Contexts", Value::Dword(0x31)), Status::Ok);
    ASSERT_EQ(SetValue(HKCU, key, u"", Value::String(u"C:\\Data\\Script_000.htm")), Status::Ok);
    ASSERT_EQ(SetValue(HKCU, key, u"Quote\"d", Value::String(u"a\"b")), Status::Ok);
    ASSERT_EQ(SetValue(HKCU, key, u"Lines", Value::String(u"a\r\nb")), Status::Ok);

    const std::string expected =
        "REGEDIT4\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\MenuExt]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\MenuExt\\\x95\x5c\x8e\xa6 \"\x8c\x9f\x8d\xf5\"]\r\n"
        "@=\"C:\\\\Data\\\\Script_000.htm\"\r\n"
        "\"Contexts\"=dword:00000031\r\n"
        "\"Quote\\\"d\"=\"a\\\"b\"\r\n"
        "\"Lines\"=hex(1):61,0d,0a,62,00\r\n"
        "\r\n";
    auto file = RegistryFile(HKCU);
    EXPECT_EQ(ReadBytes(file), expected);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Another process's view: the file alone, read from scratch.
    WriteBytes(file, "");
    // With the file emptied, nothing is found, so no earlier state outlives the file's bytes.
    EXPECT_FALSE(KeyExists(HKCU, u"Software"));
    WriteBytes(file, expected);
    EXPECT_EQ(QueryValue(HKCU, key, u""), Value::String(u"C:\\Data\\Script_000.htm"));
    EXPECT_EQ(QueryValue(HKCU, key, u"contexts"), Value::Dword(0x31));
    EXPECT_EQ(QueryValue(HKCU, key, u"quote\"d"), Value::String(u"a\"b"));
    EXPECT_EQ(QueryValue(HKCU, key, u"Lines"), Value::String(u"a\r\nb"));
    // After a fresh read, names come back in the order the file lists them.
    EXPECT_EQ(Utf8(ValueNames(HKCU, key)), (std::vector<std::string>{"", "Contexts", "Quote\"d", "Lines"}));
}

TEST_F(RegistryStore, AwkwardMenuTextsSurviveTheFile) {
    // These names start or end with blanks, or contain brackets, a semicolon, "@", "=" or quotes.
    const std::vector<std::u16string> names = {u" lead", u"trail ", u"a]", u"[b", u";c", u"@", u"d=e", u"\"q\""};
    for (const auto& name : names) {
        ASSERT_EQ(CreateKey(HKCU, u"M\\" + name), Status::Ok);
        ASSERT_EQ(SetValue(HKCU, u"M\\" + name, name, Value::String(name)), Status::Ok);
    }
    const std::string bytes = ReadBytes(RegistryFile(HKCU));
    WriteBytes(RegistryFile(HKCU), "");
    WriteBytes(RegistryFile(HKCU), bytes);  // read afresh, as another process would
    auto listed = SubKeyNames(HKCU, u"M");
    ASSERT_TRUE(listed);
    // Each of the eight names stays a key of its own after the round trip.
    EXPECT_EQ(listed->size(), names.size());
    for (const auto& name : names) {
        EXPECT_EQ(QueryValue(HKCU, u"M\\" + name, name), Value::String(name)) << ToUtf8(name);
        EXPECT_EQ(Utf8(ValueNames(HKCU, u"M\\" + name)), std::vector<std::string>{ToUtf8(name)});
    }
}

TEST_F(RegistryStore, NamesPassThroughTheCodePage) {
    ASSERT_EQ(CreateKey(HKCU, u"K\\x\U0001F600y"), Status::Ok);
    // The emoji, two UTF-16 units, becomes a single "?".
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"K")), std::vector<std::string>{"x?y"});
}

TEST_F(RegistryStore, ReadsHandWrittenFilesWithOtherValueTypes) {
    WriteBytes(RegistryFile(HKCU),
               "REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"Bin\"=hex:01,02,\\\n  03\n\"Expand\"=hex(2):25,41,25,00\n"
               "\"Short\"=dword:a\n");
    // A hex: line continued with a trailing backslash is joined, and "dword:a" reads as 10.
    EXPECT_EQ(QueryValue(HKCU, u"K", u"Bin"), (Value{3, "\x01\x02\x03"}));
    EXPECT_EQ(QueryValue(HKCU, u"K", u"Expand"), (Value{2, "%A%"}));
    EXPECT_EQ(QueryValue(HKCU, u"K", u"Short"), Value::Dword(10));
    // Kept as they are when the file is rewritten.
    ASSERT_EQ(SetValue(HKCU, u"K", u"New", Value::Dword(1)), Status::Ok);
    EXPECT_EQ(QueryValue(HKCU, u"K", u"Bin"), (Value{3, "\x01\x02\x03"}));
    EXPECT_EQ(QueryValue(HKCU, u"K", u"Expand"), (Value{2, "%A%"}));
}

TEST_F(RegistryStore, DamagedFileIsCopiedAsideBeforeItsFirstRewrite) {
    const std::string damaged =
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Good]\r\n\"v\"=dword:00000005\r\ngarbage line\r\n"
        "\"w\"=dword:zz\r\n[HKEY_LOCAL_MACHINE\\Elsewhere]\r\n\"x\"=\"y\"\r\n[HKEY_CURRENT_USER\\Unclosed\r\n";
    WriteBytes(RegistryFile(HKCU), damaged);
    // The readable parts of a damaged file still answer queries. The value with a bad dword is
    // missing, and a machine heading inside the user file is not read as a user key.
    EXPECT_EQ(QueryValue(HKCU, u"Good", u"v"), Value::Dword(5));
    EXPECT_FALSE(QueryValue(HKCU, u"Good", u"w"));
    EXPECT_FALSE(KeyExists(HKCU, u"Elsewhere"));

    ASSERT_EQ(CreateKey(HKCU, u"New"), Status::Ok);
    auto aside = RegistryFile(HKCU);
    aside += ".damaged";
    // The copy aside holds the file exactly as it was before the first rewrite.
    EXPECT_EQ(ReadBytes(aside), damaged);
    EXPECT_EQ(QueryValue(HKCU, u"Good", u"v"), Value::Dword(5));
    EXPECT_TRUE(KeyExists(HKCU, u"New"));
}

// Lines that name no key, a value a later one of its name replaces, bytes the code page does
// not define (another program's value holding a broken double-byte character): every key the
// file names is read, and the file is copied aside before a rewrite loses those lines or bytes.
// Blank lines after the heading are the format's own, and a character the code page gives
// another byte form reads whole: neither needs a copy.
struct LeftOutCase {
    const char* name;
    std::string text;
    // Whether the first rewrite must copy the file aside.
    bool copied;
};
void PrintTo(const LeftOutCase& c, std::ostream* os) { *os << c.name; }
class RegistryLinesLeftOut : public RegistryStore, public ::testing::WithParamInterface<LeftOutCase> {};

// Two well-formed keys, each followed by a blank line, from which the cases are built.
constexpr char kFirstKey[] = "[HKEY_CURRENT_USER\\A]\r\n\"v\"=dword:00000001\r\n\r\n";
constexpr char kSecondKey[] = "[HKEY_CURRENT_USER\\B]\r\n\"w\"=\"second\"\r\n\r\n";

TEST_P(RegistryLinesLeftOut, ListEveryKeyAndAreCopiedAsideBeforeARewrite) {
    const LeftOutCase& c = GetParam();
    WriteBytes(RegistryFile(HKCU), c.text);
    // UserFile reports the state of the file as last read: damaged, leftOut (a rewrite would lose
    // something), and readError.
    const UserFileState file = UserFile();
    EXPECT_FALSE(file.damaged);
    EXPECT_EQ(file.leftOut, c.copied);
    EXPECT_EQ(Utf8(SubKeyNames(HKCU, u"")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(QueryValue(HKCU, u"A", u"v"), Value::Dword(1));
    EXPECT_EQ(QueryValue(HKCU, u"B", u"w"), Value::String(u"second"));

    ASSERT_EQ(CreateKey(HKCU, u"New"), Status::Ok);
    auto aside = RegistryFile(HKCU);
    aside += ".damaged";
    if (c.copied) {
        EXPECT_EQ(ReadBytes(aside), c.text);
    } else {
        EXPECT_FALSE(std::filesystem::exists(aside));
    }
    // Once rewritten, the file holds only what was read, so nothing is left out any more.
    EXPECT_FALSE(UserFile().leftOut);
}

// In SecondValueOfAName, "V"=7 is replaced by the later "v"=1, so the 7 would be lost and the file
// is copied. Extra blank lines between keys lose nothing.
INSTANTIATE_TEST_SUITE_P(
    Registry, RegistryLinesLeftOut,
    ::testing::Values(
        LeftOutCase{"NoteBeforeTheHeading", std::string("; my menu\r\nREGEDIT4\r\n\r\n") + kFirstKey + kSecondKey,
                    true},
        LeftOutCase{"BlankLineBeforeTheHeading", std::string("\r\nREGEDIT4\r\n\r\n") + kFirstKey + kSecondKey, true},
        LeftOutCase{"NoteBetweenKeys", std::string("REGEDIT4\r\n\r\n") + kFirstKey + "; B is mine\r\n" + kSecondKey,
                    true},
        LeftOutCase{"KeyCommentedOut",
                    std::string("REGEDIT4\r\n\r\n") + kFirstKey + ";[HKEY_CURRENT_USER\\C]\r\n" + kSecondKey, true},
        LeftOutCase{"NoteAtTheEnd", std::string("REGEDIT4\r\n\r\n") + kFirstKey + kSecondKey + ";", true},
        LeftOutCase{"SecondValueOfAName",
                    std::string("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\A]\r\n\"V\"=dword:00000007\r\n") +
                        "\"v\"=dword:00000001\r\n\r\n" + kSecondKey,
                    true},
        LeftOutCase{"BrokenDoubleByteCharacterInAValue",
                    std::string("REGEDIT4\r\n\r\n") + kFirstKey + kSecondKey +
                        "[HKEY_CURRENT_USER\\B\\Theirs]\r\n\"x\"=\"a\x81 b\"\r\n\r\n",
                    true},
        LeftOutCase{"LeadByteAtTheEndOfAValueName",
                    std::string("REGEDIT4\r\n\r\n") + kFirstKey + kSecondKey +
                        "[HKEY_CURRENT_USER\\B\\Theirs]\r\n\"x\x81\"=dword:00000002\r\n\r\n",
                    true},
        LeftOutCase{"CharacterOfAnotherByteForm",
                    std::string("REGEDIT4\r\n\r\n") + kFirstKey + kSecondKey +
                        "[HKEY_CURRENT_USER\\B\\Theirs]\r\n\"x\"=\"\xEE\xEF\"\r\n\r\n",
                    false},
        LeftOutCase{"MoreBlankLinesBetweenKeys",
                    std::string("REGEDIT4\r\n\r\n\r\n") + kFirstKey + "\r\n \t\r\n" + kSecondKey + "\r\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Changes made in a batch reach the file once, or not at all.
TEST_F(RegistryStore, ABatchWritesItsChangesOnceOrDropsThem) {
    // Changes made inside a Batch are visible to reads right away. The file stays untouched until
    // Write, and leaving the scope without Write drops them: Kept is back and M is gone.
    ASSERT_EQ(CreateKey(HKCU, u"Kept"), Status::Ok);
    const std::string before = ReadBytes(RegistryFile(HKCU));
    {
        Batch batch;
        ASSERT_EQ(CreateKey(HKCU, u"M\\A"), Status::Ok);
        ASSERT_EQ(SetValue(HKCU, u"M\\A", u"v", Value::Dword(1)), Status::Ok);
        ASSERT_EQ(DeleteKey(HKCU, u"Kept"), Status::Ok);
        EXPECT_TRUE(batch.Changed());
        EXPECT_EQ(QueryValue(HKCU, u"M\\A", u"v"), Value::Dword(1));  // reads see the batch
        EXPECT_EQ(ReadBytes(RegistryFile(HKCU)), before);             // the file does not yet
    }
    EXPECT_TRUE(KeyExists(HKCU, u"Kept"));
    EXPECT_FALSE(KeyExists(HKCU, u"M"));
    {
        Batch batch;
        ASSERT_EQ(CreateKey(HKCU, u"M\\A"), Status::Ok);
        {
            Batch inner;  // joins the outer one
            ASSERT_EQ(SetValue(HKCU, u"M\\A", u"v", Value::Dword(2)), Status::Ok);
            // The inner Write succeeds but leaves the file as it was; only the outer Write reaches
            // the file.
            EXPECT_EQ(inner.Write(), Status::Ok);
            EXPECT_EQ(ReadBytes(RegistryFile(HKCU)), before);
        }
        EXPECT_EQ(batch.Write(), Status::Ok);
    }
    WriteBytes(RegistryFile(HKCU), ReadBytes(RegistryFile(HKCU)));  // read afresh
    EXPECT_EQ(QueryValue(HKCU, u"M\\A", u"v"), Value::Dword(2));
    EXPECT_TRUE(KeyExists(HKCU, u"Kept"));
}

// A key path deeper than the system's limit is damage; a path named only by its deepest
// key is written back as it stood, not with a heading for every level above it.
TEST_F(RegistryStore, DeepPathsNeitherBreakNorMultiplyTheFile) {
    std::string tooDeep = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER";
    for (int level = 0; level < 20000; ++level) tooDeep += "\\a";
    tooDeep += "]\r\n\"v\"=dword:00000001\r\n";
    WriteBytes(RegistryFile(HKCU), tooDeep);
    // 20000 levels make the file damaged, so even the first level is not found.
    EXPECT_FALSE(KeyExists(HKCU, u"a"));
    EXPECT_TRUE(UserFile().damaged);

    std::string deep = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER";
    std::u16string path;
    for (int level = 0; level < 500; ++level) {
        deep += "\\level";
        if (level) path += u'\\';
        path += u"level";
    }
    deep += "]\r\n\"v\"=dword:00000001\r\n\r\n";
    WriteBytes(RegistryFile(HKCU), deep);
    EXPECT_EQ(QueryValue(HKCU, path, u"v"), Value::Dword(1));
    ASSERT_EQ(CreateKey(HKCU, u"New"), Status::Ok);
    // The rewrite keeps one heading for the deepest key instead of adding one for each of the 500
    // levels above it, so the file grows only by about the new key.
    EXPECT_LT(ReadBytes(RegistryFile(HKCU)).size(), deep.size() + 64);
    std::u16string deeper = path;
    // Thirteen more levels give 513, which CreateKey refuses, while the 500-level path was read.
    for (int level = 500; level <= 512; ++level) deeper += u"\\more";
    EXPECT_EQ(CreateKey(HKCU, deeper), Status::BadName);
}

// A file in the store's place that cannot be read reads as empty and is never written over.
TEST_F(RegistryStore, AFileThatCannotBeReadIsNeverWrittenOver) {
    const auto file = RegistryFile(HKCU);
    std::filesystem::create_directories(file);  // a folder where the file should be
    // A folder in the file's place reads as empty with EISDIR, the write fails, and the folder
    // stays.
    EXPECT_EQ(UserFile().readError, EISDIR);
    EXPECT_EQ(CreateKey(HKCU, u"New"), Status::WriteFailed);
    EXPECT_TRUE(std::filesystem::is_directory(file));
    std::filesystem::remove(file);

    WriteBytes(file, "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Big]\r\n");
    std::filesystem::resize_file(file, 33u * 1024 * 1024);  // over the read limit
    // A file of 33 MiB is over the read limit: it reads as EFBIG, and its size stays the same
    // after the failed write.
    EXPECT_EQ(UserFile().readError, EFBIG);
    EXPECT_FALSE(KeyExists(HKCU, u"Big"));
    EXPECT_EQ(CreateKey(HKCU, u"New"), Status::WriteFailed);
    EXPECT_EQ(std::filesystem::file_size(file), 33u * 1024 * 1024);
}

TEST_F(RegistryStore, MachineRootIsReadOnly) {
    // Every change to the machine root is refused with AccessDenied.
    EXPECT_EQ(CreateKey(HKLM, u"SOFTWARE\\Mine"), Status::AccessDenied);
    EXPECT_EQ(SetValue(HKLM, u"SOFTWARE", u"v", Value::Dword(1)), Status::AccessDenied);
    EXPECT_EQ(DeleteKey(HKLM, u"SOFTWARE\\Microsoft\\Internet Explorer"), Status::AccessDenied);
}

class MachineFacts : public ::testing::Test {
protected:
    // Only the seeded machine file is removed; the bin folder is a TempDir.
    void TearDown() override { std::filesystem::remove(RegistryFile(HKLM)); }
    test::TempDir bin;
};

TEST_F(MachineFacts, AnswerFromThisSystemAndFromTheSeededFile) {
    // The recorder stands in for a browser on PATH. Its folder is what the app paths value
    // reports.
    test::InstallRecorder(bin.path() / "x-www-browser");
    test::ScopedEnv path("PATH", bin.path().c_str());

    EXPECT_EQ(QueryValue(HKLM, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentVersion"),
              Value::String(u"10.0"));
    EXPECT_EQ(QueryValue(HKLM, u"SOFTWARE\\Microsoft\\Internet Explorer", u"svcVersion"), Value::String(u"11.0"));
    EXPECT_EQ(QueryValue(HKLM, u"software\\microsoft\\windows\\currentversion\\app paths\\iexplore.exe", u"Path"),
              Value::String(FromUtf8(bin.path().string())));
    EXPECT_FALSE(KeyExists(HKLM, u"SOFTWARE\\Mozilla\\Mozilla Firefox"));  // not in PATH

    std::filesystem::create_directories(RegistryFile(HKLM).parent_path());
    WriteBytes(RegistryFile(HKLM),
               "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion]\r\n"
               "\"CurrentVersion\"=\"6.3\"\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tarnhollow\\Glintvoyage]\r\n"
               "\"Path\"=\"/opt/gv\"\r\n");
    // The seeded file overrides the system's answer, adds a key that only the file holds, and both
    // appear under SOFTWARE.
    EXPECT_EQ(QueryValue(HKLM, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentVersion"),
              Value::String(u"6.3"));
    EXPECT_EQ(QueryValue(HKLM, u"SOFTWARE\\Tarnhollow\\Glintvoyage", u"Path"), Value::String(u"/opt/gv"));
    EXPECT_EQ(Utf8(SubKeyNames(HKLM, u"SOFTWARE")), (std::vector<std::string>{"Microsoft", "Tarnhollow"}));
}

}  // namespace
}  // namespace kb::registry
