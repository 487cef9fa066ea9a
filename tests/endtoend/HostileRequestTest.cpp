// A right-click request started by the real executable in a hostile environment: files
// that are not plain files, page values holding control characters or looking like
// options, arguments holding quotes, programs that cannot start, impossible indexes and
// folder paths that are not UTF-8. None may hang, crash, hand over a wrong line or touch
// another entry's file.
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "engine/Request.h"
#include "foundation/Settings.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "tests/endtoend/ProgramRun.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

using test::Outcome;
using test::RunProgram;
using test::Template;

class HostileRequest : public test::ProgramRunTest {
protected:
    void SaveMenu(const MenuEntry& entry) {
        Menus = {entry};
        ASSERT_TRUE(WriteMenuFile(MenuFileName()));
    }
    static Outcome Request(const std::string& selection) {
        return RunProgram({"/m", "0", "/ps", selection, "/e", "MenuExtTextSelect"});
    }

    test::TempDir dir_;
};

// ---- Files that are not plain files ----------------------------------------------------

enum class Hostile { Fifo, Folder, DevZeroLink, Oversized };

void Plant(const fs::path& file, Hostile kind) {
    fs::remove_all(file);
    fs::create_directories(file.parent_path());
    switch (kind) {
        case Hostile::Fifo: ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); break;
        case Hostile::Folder:
            fs::create_directories(file / "inside");
            break;
        case Hostile::DevZeroLink: fs::create_symlink("/dev/zero", file); break;
        case Hostile::Oversized: {
            // Sparse: 64 MB of nothing, far beyond any real file of the program's.
            int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, 64 << 20), 0);
            close(fd);
            break;
        }
    }
}

bool StillPlanted(const fs::path& file, Hostile kind) {
    switch (kind) {
        case Hostile::Fifo: return fs::is_fifo(fs::symlink_status(file));
        case Hostile::Folder: return fs::exists(file / "inside");
        case Hostile::DevZeroLink: return fs::is_symlink(fs::symlink_status(file));
        case Hostile::Oversized: return fs::file_size(file) == (64u << 20);
    }
    return false;
}

struct FileCase {
    const char* name;
    const char* file;  // which of the request's files is planted
    Hostile kind;
};

fs::path FileOf(const std::string& which) {
    if (which == "menu") return folders::ToPath(MenuFileName());
    if (which == "settings") return folders::ToPath(DataFolder) / "SYSTEM.INI";
    if (which == "user registry") return registry::RegistryFile(registry::Root::CurrentUser);
    return registry::RegistryFile(registry::Root::LocalMachine);
}

class HostileFiles : public HostileRequest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(HostileFiles, ReadAsDamagedOrMissingWithoutHangingOrWritingOverThem) {
    const FileCase& c = GetParam();
    const bool menu = std::string(c.file) == "menu";
    if (!menu) SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    const fs::path file = FileOf(c.file);
    Plant(file, c.kind);
    // A menu file that is there but cannot be read serves no entry and says so; the script
    // finds nothing to open.
    std::optional<test::ExpectedBox> unreadable;
    if (menu)
        unreadable.emplace(
            std::vector<std::string>{ToUtf8(u"メニューファイル ") + file.string() + ToUtf8(u" を読み込めない")});

    Outcome run = Request("a");
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, menu ? 1 : 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(HandOver(0)), menu ? "" : "http://s.example/?q=a\r\n");
    EXPECT_TRUE(StillPlanted(file, c.kind));
    fs::remove_all(file);
}

std::vector<FileCase> FileCases() {
    std::vector<FileCase> cases;
    const std::pair<const char*, Hostile> kinds[] = {{"Fifo", Hostile::Fifo},
                                                     {"Folder", Hostile::Folder},
                                                     {"DevZeroLink", Hostile::DevZeroLink},
                                                     {"Oversized", Hostile::Oversized}};
    const std::pair<const char*, const char*> files[] = {
        {"Menu", "menu"}, {"Settings", "settings"}, {"UserRegistry", "user registry"}, {"MachineRegistry", "machine"}};
    static std::vector<std::string> names;
    names.reserve(16);
    for (const auto& [fileName, file] : files)
        for (const auto& [kindName, kind] : kinds) {
            names.push_back(std::string(fileName) + kindName);
            cases.push_back({names.back().c_str(), file, kind});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Request, HostileFiles, ::testing::ValuesIn(FileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Page values -----------------------------------------------------------------------

struct ValueCase {
    const char* name;
    std::u16string title;   // the any-site template, by its encoding
    std::string selection;  // as the script sends it: percent-encoded UTF-8
    std::string line;       // the hand-over file's bytes
};

class HostileValues : public HostileRequest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(HostileValues, HandOverExactlyOneLine) {
    const ValueCase& c = GetParam();
    SaveMenu(Template(c.title, u"http://s.example/?q="));
    Outcome run = Request(c.selection);
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(HandOver(0)), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Request, HostileValues,
    ::testing::Values(
        ValueCase{"LineBreakAddsNoSecondAddress", u"エンコード無し", "a%0D%0Ahttp%3A%2F%2Fevil.example%2F",
                  "http://s.example/?q=ahttp://evil.example/\r\n"},
        ValueCase{"NulIsWrittenEncoded", u"エンコード無し", "%00x", "http://s.example/?q=%00x\r\n"},
        ValueCase{"OtherControlsAndDelete", u"エンコード無し", "%09%1B%7F", "http://s.example/?q=%1B%7F\r\n"},
        ValueCase{"PrintableTextUntouched", u"エンコード無し", "a%25b%20c", "http://s.example/?q=a%b c\r\n"},
        ValueCase{"EncodingTemplateEncodesItself", u"UTF-8", "a%0D%0Ab", "http://s.example/?q=a%0D%0Ab\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Arguments holding quotes ----------------------------------------------------------

TEST_F(HostileRequest, AnArgumentHoldingQuotesIsOneValueNeverSwitches) {
    SaveMenu(Template(u"エンコード無し", u"http://s.example/?q="));
    fs::remove(HandOver(1));
    // Not a script's call: a raw value whose quote would end its token early, letting the
    // rest be read as the launcher switch and another entry number.
    Outcome run = RunProgram({"/m", "0", "/ps", "x\" /launcher /m 1 \"y", "/e", "MenuExtTextSelect"});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "http://s.example/?q=\"x\\\" /launcher /m 1 \\\"y\"\r\n");
    EXPECT_FALSE(fs::exists(HandOver(1)));
}

// ---- Failed starts ---------------------------------------------------------------------

class FailedStart : public HostileRequest {
protected:
    void SetUp() override {
        HostileRequest::SetUp();
        // The browser the entry opens in is whatever "firefox" the request finds first.
        path_ = std::make_unique<test::ScopedEnv>("PATH", (apps_.path().string() + ":/usr/bin:/bin").c_str());
        record_ = std::make_unique<test::ScopedEnv>("KB_RECORD_FILE", (apps_.path() / "record").c_str());
        MenuEntry entry = Template(u"エンコード無し", u"");
        entry.OpenMode = OpenMode::Firefox;
        SaveMenu(entry);
    }
    void TearDown() override {
        record_.reset();
        path_.reset();
        HostileRequest::TearDown();
    }
    fs::path Browser() const { return apps_.path() / "firefox"; }

    test::TempDir apps_;
    std::unique_ptr<test::ScopedEnv> path_;
    std::unique_ptr<test::ScopedEnv> record_;
};

TEST_F(FailedStart, AStartedBrowserGetsTheAddressAndFinIsHandedOver) {
    test::InstallRecorder(Browser());
    Outcome run = Request("http%3A%2F%2Fpage.example%2F");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "Fin\r\n");
    auto recorded = test::WaitForRecord(apps_.path() / "record");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{Browser().string(), "http://page.example/"}));
}

TEST_F(FailedStart, ABrowserThatCannotStartIsReportedWithoutFin) {
    test::WriteBytes(Browser(), "not a program\n");
    fs::permissions(Browser(), fs::perms::owner_all);
    test::ExpectedBox cannotStart({ToUtf8(u"不正な形式の実行ファイルです。")});
    Outcome run = Request("http%3A%2F%2Fpage.example%2F");
    ASSERT_FALSE(run.hung);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "");
}

TEST_F(FailedStart, APageValueThatLooksLikeAnOptionNeverReachesTheBrowser) {
    test::InstallRecorder(Browser());
    for (const char* value : {"--remote-debugging-port%3D9222", "--headless", "-P"}) {
        test::ExpectedBox refused({ToUtf8(u"「-」で始まる値は、") + Browser().string(), ToUtf8(u"渡せません。")});
        Outcome run = Request(value);
        EXPECT_NE(run.status, 0) << value;
        EXPECT_EQ(test::ReadBytes(HandOver(0)), "") << value;
    }
    EXPECT_FALSE(fs::exists(apps_.path() / "record"));
}

// Linux passes no single argument of MAX_ARG_STRLEN bytes (32 pages) or more, its end
// counted: an address that long cannot reach the browser, and the box says so and how long
// it is, rather than that the file cannot be opened.
struct LengthCase {
    const char* name;
    long belowTheLimit;  // the address's bytes, less than 32 pages
    bool starts;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class AddressLength : public FailedStart, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AddressLength, TheBrowserGetsItWholeOrTheBoxSaysItIsTooLong) {
    const LengthCase& c = GetParam();
    test::InstallRecorder(Browser());
    // The entry's own head makes the address long; the page value passes through the
    // request's own arguments.
    const size_t length = static_cast<size_t>(32 * ::sysconf(_SC_PAGESIZE) - c.belowTheLimit);
    const std::string head = "http://page.example/?q=" + std::string(length - 24, 'x');
    MenuEntry entry = Template(u"エンコード無し", FromUtf8(head));
    entry.OpenMode = OpenMode::Firefox;
    SaveMenu(entry);

    std::optional<test::ExpectedBox> tooLong;
    if (!c.starts)
        tooLong.emplace(std::vector<std::string>{ToUtf8(u"アドレスが長すぎるため (") + std::to_string(length) +
                                                     ToUtf8(u" バイト)、プログラム ") + Browser().string(),
                                                 ToUtf8(u"起動できません。")});
    Outcome run = Request("y");
    ASSERT_FALSE(run.hung);
    if (!c.starts) {
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(test::ReadBytes(HandOver(0)), "");
        EXPECT_FALSE(fs::exists(apps_.path() / "record"));
        return;
    }
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "Fin\r\n");
    auto recorded = test::WaitForRecord(apps_.path() / "record");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->argv, (std::vector<std::string>{Browser().string(), head + "y"}));
}

INSTANTIATE_TEST_SUITE_P(Request, AddressLength,
                         ::testing::Values(LengthCase{"OneByteShortOfTheLimitStarts", 1, true},
                                           LengthCase{"AtTheLimitIsTooLong", 0, false},
                                           LengthCase{"FarBeyondTheLimitIsTooLong", -100000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostileRequest, AHandOverFileThatCannotBeWrittenEndsWithAFailure) {
    SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    fs::remove(HandOver(0));
    fs::create_directories(HandOver(0) / "inside");
    test::ExpectedBox told({HandOver(0).string(), ToUtf8(u"を削除できないため")});
    Outcome run = Request("a");
    ASSERT_FALSE(run.hung);
    EXPECT_NE(run.status, 0);
    fs::remove_all(HandOver(0));
}

// ---- Impossible indexes ----------------------------------------------------------------

TEST(NamesNoPossibleEntry, OnlyNumbersOutsideTheEntriesAreImpossible) {
    struct Case {
        const char16_t* value;
        bool impossible;
    };
    for (const Case& c : {Case{u"0", false}, Case{u"999", false}, Case{u"-1", false}, Case{u"x", false},
                          Case{u"", false}, Case{u"1000", true}, Case{u"1e4", true}, Case{u"32767", true},
                          Case{u"-5", true}, Case{u"70000", true}})
        EXPECT_EQ(NamesNoPossibleEntry(c.value), c.impossible) << ToUtf8(c.value);
}

TEST_F(HostileRequest, AnImpossibleIndexTouchesNoHandOverFile) {
    SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    test::WriteBytes(HandOver(0), "http://zero.example/\r\n");
    test::WriteBytes(HandOver(2767), "http://other.example/\r\n");
    for (const char* index : {"10000", "1e4", "32767", "-5", "70000"}) {
        Outcome run = RunProgram({"/m", index, "/ps", "a", "/e", "MenuExtTextSelect"});
        ASSERT_FALSE(run.hung) << index;  // the editor was not opened
        EXPECT_NE(run.status, 0) << index;
    }
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "http://zero.example/\r\n");
    EXPECT_EQ(test::ReadBytes(HandOver(2767)), "http://other.example/\r\n");
    EXPECT_FALSE(fs::exists(TempFolder() / "Temp_00-5.Txt"));
}

// ---- Folders ---------------------------------------------------------------------------

TEST_F(HostileRequest, AFolderPathThatIsNotUtf8StopsTheProgram) {
    const fs::path root = dir_.path() / "r\xff";
    test::ScopedEnv env("KESTRELBAY_ROOT", root.c_str());
    test::ExpectedBox notUtf8({"KESTRELBAY_ROOT"});
    Outcome run = Request("a");
    ASSERT_FALSE(run.hung);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(HostileRequest, TheHandOverFoldersAreTheUsersAloneWhateverTheUmask) {
    const fs::path root = dir_.path() / "fresh";
    test::ScopedEnv env("KESTRELBAY_ROOT", root.c_str());
    const mode_t old = umask(0);
    Outcome run = Request("a");
    umask(old);
    ASSERT_FALSE(run.hung);
    for (const fs::path& folder : {root / "Temp", root / "Temp" / "Kestrelbay"}) {
        struct stat st {};
        ASSERT_EQ(lstat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    // A request reads the data folder and makes nothing in it: that is the editor's.
    EXPECT_FALSE(fs::exists(root / "AppData" / "Kestrelbay"));
}

// The hand-over folder is the one the scripts name, and it is used only when it is the
// user's alone: anything else there is told in a box, and the request ends without writing
// anywhere, neither through a link nor in a folder of someone else's nor anywhere in its
// place.
struct PlantedFolder {
    const char* name;
    // Puts something at `folder`, with a hand-over file for entry 0 where it leads;
    // that file's path, or nothing when this user cannot plant it.
    std::optional<fs::path> (*plant)(const fs::path& folder, const fs::path& elsewhere);
    const char* reason;  // as the box says it
};
void PrintTo(const PlantedFolder& c, std::ostream* os) { *os << c.name; }

constexpr const char* kPlantedAddress = "http://planted.example/\r\n";

class HostileHandOverFolder : public HostileRequest, public ::testing::WithParamInterface<PlantedFolder> {
protected:
    void TearDown() override {
        fs::remove_all(TempFolder());
        folders::CreatePrivateFolders(TempFolder());
        HostileRequest::TearDown();
    }
};

TEST_P(HostileHandOverFolder, IsToldAndNothingIsHandedOver) {
    const PlantedFolder& c = GetParam();
    SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    // Where requests once handed over when the temporary folder failed its check.
    const fs::path fallback = folders::ToPath(DataFolder) / "Temp" / "Kestrelbay";
    const fs::path elsewhere = dir_.path() / "elsewhere";
    fs::create_directories(elsewhere);
    fs::remove_all(TempFolder());
    const std::optional<fs::path> planted = c.plant(TempFolder(), elsewhere);
    if (!planted) GTEST_SKIP() << "needs a superuser";
    struct stat before {};
    ASSERT_EQ(::lstat(TempFolder().c_str(), &before), 0);

    test::ExpectedBox refused({TempFolder().string(), c.reason});
    Outcome run = Request("a");

    ASSERT_FALSE(run.hung);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(test::ReadBytes(*planted), kPlantedAddress);
    // Nothing written anywhere: the folder as it was, no hand-over file beside it.
    struct stat after {};
    ASSERT_EQ(::lstat(TempFolder().c_str(), &after), 0);
    EXPECT_EQ(std::tie(after.st_mode, after.st_uid), std::tie(before.st_mode, before.st_uid));
    for (const fs::path& folder : {TempFolder(), elsewhere, fallback}) {
        if (!fs::is_directory(fs::symlink_status(folder))) continue;
        for (const auto& item : fs::directory_iterator(folder)) EXPECT_EQ(item.path(), *planted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Request, HostileHandOverFolder,
    ::testing::Values(PlantedFolder{"LinkToAFolderElsewhere",
                                    [](const fs::path& folder, const fs::path& elsewhere) -> std::optional<fs::path> {
                                        fs::permissions(elsewhere, fs::perms::owner_all);
                                        fs::create_directory_symlink(elsewhere, folder);
                                        test::WriteBytes(elsewhere / "Temp_0000.Txt", kPlantedAddress);
                                        return elsewhere / "Temp_0000.Txt";
                                    },
                                    "リンクである"},
                      PlantedFolder{"AnotherUsersFolder",
                                    [](const fs::path& folder, const fs::path&) -> std::optional<fs::path> {
                                        fs::create_directory(folder);
                                        fs::permissions(folder, fs::perms::owner_all);
                                        test::WriteBytes(folder / "Temp_0000.Txt", kPlantedAddress);
                                        // Only a superuser can give them away.
                                        if (::chown((folder / "Temp_0000.Txt").c_str(), 65534, 65534) != 0 ||
                                            ::chown(folder.c_str(), 65534, 65534) != 0)
                                            return std::nullopt;
                                        return folder / "Temp_0000.Txt";
                                    },
                                    "他のユーザーが所有している"},
                      PlantedFolder{"FileInItsPlace",
                                    [](const fs::path& folder, const fs::path&) -> std::optional<fs::path> {
                                        test::WriteBytes(folder, kPlantedAddress);
                                        return folder;
                                    },
                                    "フォルダではない"}),
    [](const auto& info) { return std::string(info.param.name); });

// A hand-over folder of the user's own that others may enter is the user's to close: the
// start closes it, and the request then hands over there.
TEST_F(HostileRequest, AHandOverFolderOfTheUsersOwnThatOthersMayEnterIsClosedAndUsed) {
    SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    ASSERT_EQ(::chmod(TempFolder().c_str(), 0755), 0);
    test::WriteBytes(HandOver(0), kPlantedAddress);
    Outcome run = Request("a");
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << run.errors;
    struct stat st {};
    ASSERT_EQ(::lstat(TempFolder().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "http://s.example/?q=a\r\n");
}

TEST_F(HostileRequest, TemporaryFilesOfKilledRequestsGoWhenStale) {
    SaveMenu(Template(u"UTF-8", u"http://s.example/?q="));
    const fs::path stale = TempFolder() / ".Temp_0003.Txt.AbC123";
    const fs::path recent = TempFolder() / ".Temp_0004.Txt.XyZ789";
    test::WriteBytes(stale, "half a page");
    test::WriteBytes(recent, "being written");
    fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::minutes(30));
    Outcome run = Request("a");
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(recent));
    fs::remove(recent);
}

}  // namespace
}  // namespace kb
