// The save's journal at the next start: after a power cut at any point of a save, a
// journal that is not the save's own, and files a save lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/MenuLoad.h"
#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
#include "engine/Utilities.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FileCommit.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/WriteSteps.h"
#include "tests/engine/MenuSaveFixture.h"
#include "tests/support/CrashModel.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::kNewMenu;
using test::kOldMenu;
using test::MenuSaveTest;
using test::Prompts;
using test::Shown;

struct PowerCutCase {
    const char* name;
    bool firstSave;  // into a data folder the editor's start makes; else over the old menu
};
void PrintTo(const PowerCutCase& c, std::ostream* os) { *os << c.name; }

class PowerCut : public MenuSaveTest, public ::testing::WithParamInterface<PowerCutCase> {};

// A power cut at any point of a save leaves a disk (any the rules of a POSIX file system
// allow) whose next start shows all of the old menu or all of the new one, with exactly
// the files a save of that menu writes: menu file, scripts and registration.
TEST_P(PowerCut, LeavesTheWholeOldOrTheWholeNewMenu) {
    const PowerCutCase& c = GetParam();
    if (c.firstSave) {
        fs::remove_all(Data());
        Build({});
    } else {
        StartFrom(kOldMenu, kOldMenu);
    }
    const std::map<fs::path, std::string> oldFiles = OwnFiles();
    const std::string oldShown = NextStart();
    ASSERT_EQ(oldShown, c.firstSave ? "" : Shown(kOldMenu));

    test::CrashModel model({Data(), RegistryFolder()});
    if (c.firstSave) {
        // The editor's start makes the data folder and its Script folder.
        ASSERT_TRUE(TakeDataFolderForEditor());
        FileUtil().MakeFolder(DataFolder + u"/Script");
        FinishInterruptedSave();
    }
    Build(kNewMenu);
    ASSERT_TRUE(SaveMenus(u""));
    model.Stop();
    const std::map<fs::path, std::string> newFiles = OwnFiles();
    ASSERT_NE(newFiles, oldFiles);

    const int disks = model.ReplayEveryDisk([&] {
        Prompts().Clear();
        const std::string shown = NextStart();
        const std::map<fs::path, std::string> files = OwnFiles();
        EXPECT_TRUE((shown == oldShown && files == oldFiles) || (shown == Shown(kNewMenu) && files == newFiles))
            << shown << " with " << files.size() << " files";
        EXPECT_EQ(Prompts().Shown().size(), 0u);
    });
    EXPECT_GT(disks, model.Steps());
}

INSTANTIATE_TEST_SUITE_P(Save, PowerCut,
                         ::testing::Values(PowerCutCase{"FirstSaveIntoANewDataFolder", true},
                                           PowerCutCase{"SaveThatChangesTheMenu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Journals the save did not write --------------------------------------------------

struct ForeignCase {
    const char* name;
    // Plants what the case needs and gives the journal's bytes ("" when it plants the
    // journal itself). `data` is the data folder, `elsewhere` a folder of the user's outside it.
    std::string (*plant)(const fs::path& data, const fs::path& elsewhere);
    // A journal a save wrote, kept from its steps by the state of a file it names: it may
    // have run, and what is set aside with it is for the editor's box to name.
    bool mayHaveRun = false;
};
void PrintTo(const ForeignCase& c, std::ostream* os) { *os << c.name; }

std::string Journal(std::initializer_list<std::string> fields) {
    std::string text;
    for (const auto& field : fields) text += field + '\0';
    return text;
}
const std::string kHeading = "Kestrelbay commit 2";

class ForeignJournal : public MenuSaveTest, public ::testing::WithParamInterface<ForeignCase> {
protected:
    void SetUp() override {
        MenuSaveTest::SetUp();
        StartFrom(kOldMenu, kOldMenu);
        test::WriteBytes(Elsewhere() / "t.txt", "the user's own");
        test::WriteBytes(Elsewhere() / ".t.txt.AAAAAA", "the journal writer's");
        const std::string journal = GetParam().plant(Data(), Elsewhere());
        if (!journal.empty()) test::WriteBytes(JournalPath(), journal);
        planted_ = journal;
    }
    fs::path Elsewhere() const { return dir_.path() / "elsewhere"; }
    fs::path JournalPath() const { return SaveJournal(); }
    fs::path Aside() const {
        fs::path aside = JournalPath();
        aside += ".damaged";
        return aside;
    }
    // Everything outside the data folder that a journal might have reached, by content.
    std::map<fs::path, std::string> Outside() const {
        std::map<fs::path, std::string> files;
        for (const auto& item : fs::recursive_directory_iterator(Elsewhere()))
            if (item.is_regular_file()) files[item.path()] = test::ReadBytes(item.path());
        return files;
    }
    void ExpectSetAsideAndNothingDone(const std::map<fs::path, std::string>& before) {
        EXPECT_FALSE(fs::exists(JournalPath()));
        if (planted_.empty())
            EXPECT_TRUE(fs::is_symlink(Aside()));
        else
            EXPECT_EQ(test::ReadBytes(Aside()), planted_);
        EXPECT_EQ(Outside(), before);
    }
    std::string planted_;
};

// At the editor's start: set aside, told in a box, nothing carried out, and the next save
// goes through.
TEST_P(ForeignJournal, IsSetAsideAtTheEditorsStartWithABox) {
    const std::map<fs::path, std::string> before = Outside();
    const std::map<fs::path, std::string> ownBefore = OwnFiles();
    EXPECT_EQ(NextStart(), Shown(kOldMenu));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(Aside())), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    if (!GetParam().mayHaveRun) {
        EXPECT_TRUE(test::SaysWhatIsWrongInWords(Prompts().Shown()[0].text)) << ToUtf8(Prompts().Shown()[0].text);
    }
    ExpectSetAsideAndNothingDone(before);
    EXPECT_EQ(OwnFiles(), ownBefore);

    // A save never writes through a link in the data folder either: the user's own folder
    // back in its place first.
    if (fs::is_symlink(Data() / "Script")) {
        fs::remove(Data() / "Script");
        fs::rename(Data() / "Script.real", Data() / "Script");
    }
    Prompts().Clear();
    Build(kNewMenu);
    EXPECT_TRUE(SaveMenus(u""));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    EXPECT_EQ(Outside(), before);
}

// An earlier copy aside stays as it is: the journal takes the next free name, and the box
// names it.
TEST_P(ForeignJournal, IsKeptBesideAnEarlierCopy) {
    fs::remove(Aside());
    fs::create_directories(Aside() / "inside");
    fs::path second = JournalPath();
    second += ".damaged-2";
    EXPECT_EQ(NextStart(), Shown(kOldMenu));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(second)), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_FALSE(fs::exists(JournalPath()));
    EXPECT_TRUE(fs::exists(Aside() / "inside"));
    if (planted_.empty())
        EXPECT_TRUE(fs::is_symlink(second));
    else
        EXPECT_EQ(test::ReadBytes(second), planted_);
}

// A request leaves it to the editor, whatever it names: it runs no entry while it is there
// and touches nothing (RequestMayServe checks the disk). The editor's start sets it aside.
TEST_P(ForeignJournal, IsLeftToTheEditorByARequest) {
    const std::map<fs::path, std::string> before = Outside();
    EXPECT_FALSE(RequestMayServe(0));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"エディタを開くと"), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_EQ(Outside(), before);
    NextStart();
    if (!GetParam().mayHaveRun) ExpectSetAsideAndNothingDone(before);
    EXPECT_FALSE(SaveNotFinishedOnDisk());
}

INSTANTIATE_TEST_SUITE_P(
    Start, ForeignJournal,
    ::testing::Values(
        ForeignCase{"RemovesAFileAnywhere",
                    [](const fs::path&, const fs::path& elsewhere) {
                        return Journal({kHeading, "D", (elsewhere / "t.txt").string(), "END"});
                    }},
        ForeignCase{"ClimbsOutOfTheDataFolder",
                    [](const fs::path& data, const fs::path&) {
                        return Journal({kHeading, "D", (data / "../elsewhere/t.txt").string(), "END"});
                    }},
        ForeignCase{"ReplacesAFileElsewhereWithItsOwn",
                    [](const fs::path&, const fs::path& elsewhere) {
                        return Journal({kHeading, "R", (elsewhere / ".t.txt.AAAAAA").string(),
                                        (elsewhere / "t.txt").string(), "20", "1", "END"});
                    }},
        ForeignCase{"StepsThroughALinkInTheDataFolder",
                    [](const fs::path& data, const fs::path& elsewhere) {
                        test::WriteBytes(elsewhere / "Script_000.htm", "the user's own page");
                        fs::rename(data / "Script", data / "Script.real");
                        fs::create_directory_symlink(elsewhere, data / "Script");
                        return Journal({kHeading, "D", (data / "Script" / "Script_000.htm").string(), "END"});
                    },
                    true},
        ForeignCase{
            "IsItselfALinkToAJournalElsewhere",
            [](const fs::path& data, const fs::path& elsewhere) {
                test::WriteBytes(elsewhere / "journal", Journal({kHeading, "D", (data / "Menu.INI").string(), "END"}));
                fs::create_symlink(elsewhere / "journal", data / "MenuSave.journal");
                return std::string();
            }},
        ForeignCase{"RemovesTheScriptFolder",
                    [](const fs::path& data, const fs::path&) {
                        return Journal({kHeading, "D", (data / "Script").string(), "END"});
                    }},
        ForeignCase{"RemovesAFolderInTheScriptFoldersPlace",
                    [](const fs::path& data, const fs::path&) {
                        fs::create_directories(data / "Script" / "Script_009.htm" / "inside");
                        return Journal({kHeading, "D", (data / "Script" / "Script_009.htm").string(), "END"});
                    },
                    true},
        ForeignCase{"HoldsMoreStepsThanAnySave",
                    [](const fs::path& data, const fs::path&) {
                        std::string journal = Journal({kHeading});
                        for (int i = 0; i < 300000; ++i)
                            journal += Journal({"D", (data / "Script" / "Script_001.htm").string()});
                        return journal + Journal({"END"});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Records of a set-aside that no save wrote ---------------------------------------------

struct ForeignRecordCase {
    const char* name;
    // Plants the record of the journal's set-aside, or what stands in its place, at `record`
    // in `data`.
    void (*plant)(const fs::path& data, const fs::path& record);
    std::u16string_view told;  // what the box says is wrong with it
};
void PrintTo(const ForeignRecordCase& c, std::ostream* os) { *os << c.name; }

// A record with the menu file in the way that keeps, per move, a temporary file of the
// file as its copy.
std::string RecordKeeping(const fs::path& data, const std::vector<fs::path>& files) {
    std::vector<std::string> fields{"Kestrelbay set aside 1",     "J", "", "1", "1", "B",
                                    (data / "Menu.INI").string(), "21"};
    for (const fs::path& file : files) {
        fs::path temporary = file.parent_path() / ".";
        temporary += file.filename();
        temporary += ".AAAAAA";
        fs::path copy = file;
        copy += ".damaged";
        fields.insert(fields.end(), {"M", temporary.string(), file.string(), copy.string(), "", ""});
    }
    fields.push_back("END");
    return test::ZeroEnded(fields);
}

class ForeignRecord : public MenuSaveTest, public ::testing::WithParamInterface<ForeignRecordCase> {};

// The editor's start sets it aside untouched and its box says in words what is wrong with
// it, never in an error's text (EILSEQ's speaks of multibyte characters, EINVAL's of an
// argument).
TEST_P(ForeignRecord, IsSetAsideWithABoxThatSaysWhatIsWrong) {
    StartFrom(kOldMenu, kOldMenu);
    const fs::path record = SetAsideRecordOf(SaveJournal());
    GetParam().plant(Data(), record);
    const std::map<fs::path, std::string> own = OwnFiles();

    EXPECT_EQ(NextStart(), Shown(kOldMenu));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    EXPECT_NE(told.find(folders::FromPath(record) + u" はメニューの保存の記録として使えないため (" +
                        std::u16string(GetParam().told) + u")、何も行いませんでした。"),
              std::u16string::npos)
        << ToUtf8(told);
    EXPECT_NE(told.find(folders::FromPath(CopyAsideName(record, 1))), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::not_found);
    EXPECT_NE(fs::symlink_status(CopyAsideName(record, 1)).type(), fs::file_type::not_found);
    EXPECT_EQ(OwnFiles(), own);
}

INSTANTIATE_TEST_SUITE_P(
    Start, ForeignRecord,
    ::testing::Values(
        ForeignRecordCase{"NotARecord",
                          [](const fs::path&, const fs::path& record) { test::WriteBytes(record, "not a record"); },
                          u"途中で切れているか、壊れているか、保存の記録ではない内容です"},
        ForeignRecordCase{"CutShort",
                          [](const fs::path& data, const fs::path& record) {
                              const std::string whole = RecordKeeping(data, {data / "Menu.INI"});
                              test::WriteBytes(record, whole.substr(0, whole.size() - 4));
                          },
                          u"途中で切れているか、壊れているか、保存の記録ではない内容です"},
        ForeignRecordCase{"NamesNoFileInTheWay",
                          [](const fs::path& data, const fs::path& record) {
                              std::vector<std::string> fields =
                                  test::ZeroEndedFields(RecordKeeping(data, {data / "Menu.INI"}));
                              fields[6].clear();
                              test::WriteBytes(record, test::ZeroEnded(fields));
                          },
                          u"保存を止めたファイルとその理由が書かれていません"},
        ForeignRecordCase{"NamesAFileElsewhere",
                          [](const fs::path& data, const fs::path& record) {
                              test::WriteBytes(record, RecordKeeping(data, {data.parent_path() / "t.txt"}));
                          },
                          u"メニューの保存で変わるファイル (とその一時ファイルやコピー) 以外のものを挙げています"},
        ForeignRecordCase{"NamesOneFileTwice",
                          [](const fs::path& data, const fs::path& record) {
                              test::WriteBytes(record, RecordKeeping(data, {data / "Menu.INI", data / "Menu.INI"}));
                          },
                          u"同じファイルを二度挙げています"},
        ForeignRecordCase{"NamesMoreFilesThanAnySave",
                          [](const fs::path& data, const fs::path& record) {
                              std::vector<fs::path> files;
                              for (int i = 0; i <= kTotalMenuLimit + 5; ++i)
                                  files.push_back(data / "Script" / ("Script_" + std::to_string(1000 + i) + ".htm"));
                              test::WriteBytes(record, RecordKeeping(data, files));
                          },
                          u"保存で変わるファイルの数より多くのファイルを挙げています"},
        ForeignRecordCase{"StepsThroughALinkInTheDataFolder",
                          [](const fs::path& data, const fs::path& record) {
                              fs::create_directories(data.parent_path() / "elsewhere");
                              fs::rename(data / "Script", data.parent_path() / "elsewhere" / "Script");
                              fs::create_directory_symlink(data.parent_path() / "elsewhere" / "Script",
                                                           data / "Script");
                              test::WriteBytes(record, RecordKeeping(data, {data / "Script" / "Script_000.htm"}));
                          },
                          u"挙げているファイルのフォルダがリンクの先にあります"},
        ForeignRecordCase{"IsWritableByOthers",
                          [](const fs::path& data, const fs::path& record) {
                              test::WriteBytes(record, RecordKeeping(data, {data / "Menu.INI"}));
                              fs::permissions(record, fs::perms(0666));
                          },
                          u"ほかのユーザーのファイルか、ほかのユーザーも書き換えられるファイルです"},
        ForeignRecordCase{"IsALink",
                          [](const fs::path& data, const fs::path& record) {
                              test::WriteBytes(data.parent_path() / "record", RecordKeeping(data, {data / "Menu.INI"}));
                              fs::create_symlink(data.parent_path() / "record", record);
                          },
                          u"ファイルではなくリンクです"},
        ForeignRecordCase{"IsAFolder",
                          [](const fs::path&, const fs::path& record) { fs::create_directories(record / "inside"); },
                          u"ファイルではなくフォルダです"},
        ForeignRecordCase{"IsAFifo",
                          [](const fs::path&, const fs::path& record) { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); },
                          u"普通のファイルではありません"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Temporary files a journal or a record names ------------------------------------------

struct NamedTemporaryCase {
    const char* name;
    // Plants, beside the journal's place in `data`, what names each of `temporaries`.
    void (*plant)(const fs::path& data, const std::vector<fs::path>& temporaries);
};
void PrintTo(const NamedTemporaryCase& c, std::ostream* os) { *os << c.name; }

// A journal that renames each of the temporary files into its place, and "D" `others`.
std::string JournalRenaming(const std::vector<fs::path>& temporaries, const std::vector<fs::path>& others = {}) {
    std::vector<std::string> fields{kHeading};
    for (const fs::path& temporary : temporaries) {
        const std::string name = temporary.filename().string();
        fields.insert(fields.end(), {"R", temporary.string(),
                                     (temporary.parent_path() / name.substr(1, name.size() - 8)).string(), "15", "1"});
    }
    for (const fs::path& other : others) fields.insert(fields.end(), {"D", other.string()});
    fields.push_back("END");
    return test::ZeroEnded(fields);
}

class NamedTemporary : public MenuSaveTest, public ::testing::WithParamInterface<NamedTemporaryCase> {};

// Old temporary files that a journal, the record of its set-aside or a copy aside of either
// names may hold content that waited for them: no start sweeps them, while it sweeps those
// that nothing names.
TEST_P(NamedTemporary, IsNeverSwept) {
    StartFrom(kOldMenu, kOldMenu);
    const std::vector<fs::path> named{Data() / ".Menu.INI.Ab12Cd", Data() / "Script" / ".Script_000.htm.Ab12Cd",
                                      RegistryFolder() / ".HKEY_CURRENT_USER.reg.Ab12Cd"};
    const fs::path unnamed = Data() / "Script" / ".Script_001.htm.Ab12Cd";
    for (const fs::path& file : named) test::WriteBytes(file, "waiting content");
    test::WriteBytes(unnamed, "left by a kill");
    GetParam().plant(Data(), named);
    AgeEverything();

    EXPECT_EQ(NextStart(), Shown(kOldMenu));
    EXPECT_EQ(NextStart(), Shown(kOldMenu));
    for (const fs::path& file : named) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_FALSE(fs::exists(unnamed));
}

INSTANTIATE_TEST_SUITE_P(
    Start, NamedTemporary,
    ::testing::Values(
        // Set aside by this start, untouched: it also removes a file outside the data folder.
        NamedTemporaryCase{"ByAJournalNoSaveWrote",
                           [](const fs::path& data, const std::vector<fs::path>& temporaries) {
                               test::WriteBytes(data / "MenuSave.journal",
                                                JournalRenaming(temporaries, {data.parent_path() / "t.txt"}));
                           }},
        NamedTemporaryCase{"ByACopyOfAJournal",
                           [](const fs::path& data, const std::vector<fs::path>& temporaries) {
                               test::WriteBytes(data / "MenuSave.journal.damaged-2", JournalRenaming(temporaries));
                           }},
        NamedTemporaryCase{"ByACopyOfARecord",
                           [](const fs::path& data, const std::vector<fs::path>& temporaries) {
                               std::vector<std::string> fields{"Kestrelbay set aside 1",     "J", "", "1", "1", "B",
                                                               (data / "Menu.INI").string(), "21"};
                               for (const fs::path& temporary : temporaries)
                                   fields.insert(fields.end(), {"M", temporary.string(), "", "", "", ""});
                               fields.push_back("END");
                               test::WriteBytes(data / "MenuSave.journal.aside.damaged", test::ZeroEnded(fields));
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A save cut short once its journal was in place -------------------------------------

class CutShortSave : public MenuSaveTest {
protected:
    void SetUp() override {
        MenuSaveTest::SetUp();
        for (int k = 1; !fs::exists(JournalPath()) && k < 200; ++k) {
            StartFrom(kOldMenu, kNewMenu);
            test::SaveKilledAtStep(k);
        }
        ASSERT_TRUE(fs::exists(JournalPath()));
    }
    fs::path JournalPath() const { return SaveJournal(); }
};

// Finishing fails once (a file made immutable, a disk briefly read-only) long after the
// save wrote its temporary files: they wait for the journal, and the next start finishes it.
TEST_F(CutShortSave, AFinishThatFailsOnceIsCompletedByTheNextStart) {
    AgeEverything();
    write_steps::Arm(1, write_steps::Fault::Fail, EPERM);
    ResetMenuSaveState();
    FinishInterruptedSave();
    write_steps::Disarm();
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"Operation not permitted"), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_TRUE(fs::exists(JournalPath()));

    Prompts().Clear();
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
}

// The earlier build's save removed every page of the Script folder along with the scripts
// it did not write again; its journal, found after the upgrade, is finished as it was meant.
TEST_F(CutShortSave, AnEarlierBuildsJournalRemovesItsOtherPagesToo) {
    const fs::path page = Data() / "Script" / "notes.HTM";
    test::WriteBytes(page, "a page no menu uses");
    // The same change as the earlier build wrote it: renames without size and digest.
    std::vector<std::string> fields;
    const std::string journal = test::ReadBytes(JournalPath());
    for (size_t at = 0, end; (end = journal.find('\0', at)) != std::string::npos; at = end + 1)
        fields.push_back(journal.substr(at, end - at));
    ASSERT_EQ(fields.front(), kHeading);
    std::string earlier = std::string("Kestrelbay commit 1") + '\0';
    for (size_t i = 1; i + 1 < fields.size();) {
        const bool rename = fields[i] == "R";
        earlier += fields[i] + '\0' + fields[i + 1] + '\0';
        if (rename) earlier += fields[i + 2] + '\0';
        i += rename ? 5 : 2;
    }
    earlier += Journal({"D", page.string(), "END"});
    test::WriteBytes(JournalPath(), earlier);
    fs::permissions(JournalPath(), fs::perms(0600));

    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_FALSE(fs::exists(page));
    EXPECT_FALSE(fs::exists(JournalPath()));
}

// ---- Files a save lost -----------------------------------------------------------------

// A save cut short once its journal was in place, then the new registry file lost (a disk
// that did not keep what it promised): the next start says so and builds the menu from the
// menu file, whose save registers every entry again.
class LostFile : public CutShortSave {
protected:
    void SetUp() override {
        CutShortSave::SetUp();
        const fs::path registryFile = registry::RegistryFile(registry::Root::CurrentUser);
        for (const auto& item : fs::directory_iterator(RegistryFolder()))
            if (IsTemporaryFor(item.path(), registryFile)) fs::remove(item.path());
    }
};

TEST_F(LostFile, IsToldAndTheMenuFileDecidesTheEntries) {
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(registry::RegistryFile(registry::Root::CurrentUser))),
              std::u16string::npos)
        << ToUtf8(Prompts().Shown()[0].text);
    EXPECT_FALSE(fs::exists(SaveJournal()));

    Prompts().Clear();
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(Registered(), TopTexts());
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
}

// However the start that found it ends (closed without a save, killed), every later start
// builds the menu from the menu file and says why, until a save registers it again.
TEST_F(LostFile, KeepsTheMenuFileDecidingUntilASaveRegistersItAgain) {
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    for (int start = 0; start < 2; ++start) {
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(u"合っていません"), std::u16string::npos)
            << ToUtf8(Prompts().Shown()[0].text);
    }
    Prompts().Clear();
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(Registered(), TopTexts());
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
}

// A request leaves such a save to the editor's next start, which tells the user.
TEST_F(LostFile, IsLeftToTheEditorByARequest) {
    EXPECT_FALSE(RequestMayServe(0));
    EXPECT_TRUE(fs::exists(SaveJournal()));
}

// ---- A start that cannot finish a save whole ---------------------------------------------

// The mark of a registration out of step with the menu file, as a start leaves it.
fs::path OutOfStepMark() { return folders::ToPath(DataFolder) / "MenuSave.outofstep"; }

struct LostFileCase {
    const char* name;
    bool markedBefore;  // the save was made while the registration was out of step
    bool menuFile;      // the menu file the save wrote is lost; else its registry file
};
void PrintTo(const LostFileCase& c, std::ostream* os) { *os << c.name; }

// The save of the new menu cut short once its journal was in place, then one of its new
// files lost. Made while the registration was out of step already, its journal also removes
// the mark.
class LostFileOfASave : public MenuSaveTest, public ::testing::WithParamInterface<LostFileCase> {
protected:
    void SetUp() override {
        MenuSaveTest::SetUp();
        const LostFileCase& c = GetParam();
        const fs::path journal = SaveJournal();
        for (int k = 1; !fs::exists(journal) && k < 200; ++k) {
            StartFrom(kOldMenu, kNewMenu);
            if (c.markedBefore) test::WriteBytes(OutOfStepMark(), "out of step");
            test::SaveKilledAtStep(k);
        }
        ASSERT_TRUE(fs::exists(journal));
        const fs::path file = c.menuFile ? MenuPath() : registry::RegistryFile(registry::Root::CurrentUser);
        for (const auto& item : fs::directory_iterator(file.parent_path()))
            if (IsTemporaryFor(item.path(), file)) fs::remove(item.path());
    }
    // The menu whose file the start finds: every entry of it is kept.
    std::string Kept() const { return Shown(GetParam().menuFile ? kOldMenu : kNewMenu); }

    // A start that ends without a save (closed with No, killed), then a start that saves:
    // each shows every entry of the menu file, and what it saves the next start shows whole,
    // registered and without a word.
    void ExpectTwoStartsAndASaveKeepTheMenuFile() {
        EXPECT_EQ(NextStart(), Kept());
        EXPECT_EQ(NextStart(), Kept());
        ASSERT_TRUE(SaveMenus(u""));
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Kept());
        EXPECT_EQ(Registered(), TopTexts());
        EXPECT_EQ(Prompts().Shown().size(), 0u);
        EXPECT_FALSE(fs::exists(OutOfStepMark()));
    }
};

// The mark the start writes outlives the journal it finishes, whatever that journal removes.
TEST_P(LostFileOfASave, LeavesTheMenuFileDecidingUntilASave) {
    EXPECT_EQ(NextStart(), Kept());
    EXPECT_TRUE(fs::exists(OutOfStepMark()));
    ExpectTwoStartsAndASaveKeepTheMenuFile();
}

// A power cut at any step of the start that finds the file lost.
TEST_P(LostFileOfASave, LosesNoEntryWhereverAPowerCutEndsTheStartThatFindsIt) {
    test::CrashModel model({Data(), RegistryFolder()});
    EXPECT_EQ(NextStart(), Kept());
    model.Stop();
    EXPECT_GT(model.ReplayEveryDisk([this] { ExpectTwoStartsAndASaveKeepTheMenuFile(); }), model.Steps());
}

INSTANTIATE_TEST_SUITE_P(Start, LostFileOfASave,
                         ::testing::Values(LostFileCase{"RegistryFileOfASaveMadeInStep", false, false},
                                           LostFileCase{"RegistryFileOfASaveMadeOutOfStep", true, false},
                                           LostFileCase{"MenuFileOfASaveMadeInStep", false, true},
                                           LostFileCase{"MenuFileOfASaveMadeOutOfStep", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finish that fails at any of its steps (a disk that fails once): the start keeps every
// entry of the newer menu file, a save in that session writes nothing older over the newer
// menu, and a later start finishes what is left.
TEST_F(CutShortSave, AFinishFailingAtAnyStepLosesNoEntry) {
    const int steps = KeepFoldersAndCountTheFinish();
    ASSERT_GT(steps, 3);

    for (int k = 1; k <= steps; ++k) {
        SCOPED_TRACE("the finish fails at step " + std::to_string(k) + " of " + std::to_string(steps));
        PutBackFolders();
        Prompts().Clear();
        ResetMenuSaveState();
        write_steps::Arm(k, write_steps::Fault::Fail, EIO);
        FinishInterruptedSave();
        write_steps::Disarm();
        LoadMenus(u"", 0);
        const std::string shown = Shown(Node(u"Root")->Children());
        // A save of what this start shows, at the finish of its session.
        const bool saved = SaveMenus(u"");
        if (saved) {
            EXPECT_EQ(shown, Shown(kNewMenu));
        }
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        ASSERT_TRUE(SaveMenus(u""));
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        EXPECT_EQ(Registered(), TopTexts());
        EXPECT_EQ(Prompts().Shown().size(), 0u);
    }
}

// A save cut at each of its steps once it took effect, then the start after it cut at each of
// its own, killed or with the step failing, and so ended without a save: the next start shows
// the whole new menu and its save registers it. Made while the registration was out of step
// (`GetParam()`), the save's journal also removes the mark.
class SaveAndStartCut : public MenuSaveTest, public ::testing::WithParamInterface<bool> {
protected:
    void SaveFrom(int killedAt) {
        StartFrom(kOldMenu, kNewMenu);
        if (GetParam()) test::WriteBytes(OutOfStepMark(), "out of step");
        if (killedAt > 0) test::SaveKilledAtStep(killedAt);
    }
};

TEST_P(SaveAndStartCut, TheNextStartKeepsTheWholeNewMenu) {
    const fs::path journal = SaveJournal();
    SaveFrom(0);
    write_steps::Disarm();
    ASSERT_TRUE(SaveMenus(u""));
    const int saveSteps = write_steps::Count();
    int cuts = 0;
    for (int k = 1; k <= saveSteps; ++k) {
        SaveFrom(k);
        if (!fs::exists(journal)) continue;  // not yet in effect, or finished whole
        const int startSteps = KeepFoldersAndCountTheFinish();
        for (int j = 1; j <= startSteps; ++j) {
            for (write_steps::Fault fault : {write_steps::Fault::Stop, write_steps::Fault::Fail}) {
                SCOPED_TRACE("the save killed at step " + std::to_string(k) + ", the start after it " +
                             (fault == write_steps::Fault::Stop ? "killed" : "failing") + " at step " +
                             std::to_string(j) + " of " + std::to_string(startSteps));
                PutBackFolders();
                test::StartCutAtStep(j, fault, true);
                EXPECT_EQ(NextStart(), Shown(kNewMenu));
                ASSERT_TRUE(SaveMenus(u""));
                Prompts().Clear();
                EXPECT_EQ(NextStart(), Shown(kNewMenu));
                EXPECT_EQ(Registered(), TopTexts());
                EXPECT_EQ(Prompts().Shown().size(), 0u);
                ++cuts;
            }
        }
    }
    EXPECT_GT(cuts, saveSteps);
}

INSTANTIATE_TEST_SUITE_P(Save, SaveAndStartCut, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "MadeOutOfStep" : "MadeInStep"; });

// A folder that appears where a script goes after the save's commit: the save says it is not
// finished; no start after it loses an entry of the new menu file, and every save says what
// is in the way until it is gone.
TEST_F(MenuSaveTest, AFolderThatAppearsAfterTheCommitLosesNoEntry) {
    const fs::path journal = SaveJournal();
    const fs::path script = Data() / "Script" / "Script_001.htm";
    // Each box says what is in the way: a save that sets the journal aside tells that in a
    // box of its own before its failure's.
    auto expectToldInTheWay = [&](size_t boxes = 1) {
        ASSERT_EQ(Prompts().Shown().size(), boxes);
        for (const auto& box : Prompts().Shown())
            EXPECT_NE(box.text.find(folders::FromPath(script) + u" には、ファイルではないもの"), std::u16string::npos)
                << ToUtf8(box.text);
        Prompts().Clear();
    };
    for (bool sameSession : {false, true}) {
        SCOPED_TRACE(sameSession ? "saved again in the same session" : "closed without a save");
        StartFrom(kOldMenu, kNewMenu);
        write_steps::Watch([&](const write_steps::Done& done) {
            if (done.kind != write_steps::Kind::Rename || fs::path(done.to) != journal) return;
            fs::remove(script);
            fs::create_directories(script / "inside");
        });
        EXPECT_FALSE(SaveMenus(u""));
        write_steps::Watch(nullptr);
        expectToldInTheWay();

        if (sameSession)
            EXPECT_FALSE(SaveMenus(u""));
        else
            EXPECT_EQ(NextStart(), Shown(kNewMenu));
        expectToldInTheWay(sameSession ? 2 : 1);
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        Prompts().Clear();
        EXPECT_FALSE(SaveMenus(u""));
        expectToldInTheWay();

        fs::remove_all(script);
        ASSERT_TRUE(SaveMenus(u""));
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        EXPECT_EQ(Registered(), TopTexts());
        EXPECT_EQ(Prompts().Shown().size(), 0u);
        EXPECT_FALSE(fs::exists(journal));
    }
}

// ---- A folder put where a file goes once the save took effect -------------------------------

struct FolderAfterTheCommitCase {
    const char* name;
    enum class At { MenuFile, Script, RegistryFile } at;  // where the folder stands
};
void PrintTo(const FolderAfterTheCommitCase& c, std::ostream* os) { *os << c.name; }
using At = FolderAfterTheCommitCase::At;

// The save of the new menu, and a folder put in a file's place the moment its journal is in
// place: the save cannot finish, and its new content waits in temporary files.
class FolderAfterTheCommit : public MenuSaveTest, public ::testing::WithParamInterface<FolderAfterTheCommitCase> {
protected:
    fs::path Blocked() const {
        switch (GetParam().at) {
            case At::MenuFile: return MenuPath();
            case At::Script: return Data() / "Script" / "Script_001.htm";
            case At::RegistryFile: break;
        }
        return registry::RegistryFile(registry::Root::CurrentUser);
    }

    // Saves into the folder; gives the new content of each file the save did not put in place.
    std::map<fs::path, std::string> SaveIntoAFolder() {
        const fs::path journal = SaveJournal();
        std::map<fs::path, std::string> written;
        StartFrom(kOldMenu, kNewMenu);
        write_steps::Watch([&](const write_steps::Done& done) {
            if (done.kind != write_steps::Kind::Rename || fs::path(done.to) != journal) return;
            // ".Menu.INI.ab12cd" holds what goes to "Menu.INI".
            for (const fs::path& folder : {Data(), Data() / "Script", RegistryFolder()})
                for (const auto& item : fs::directory_iterator(folder)) {
                    const std::string name = item.path().filename().string();
                    if (name.size() > 8 && name.front() == '.' && !name.starts_with(".MenuSave.journal"))
                        written[folder / name.substr(1, name.size() - 8)] = test::ReadBytes(item.path());
                }
            fs::remove(Blocked());
            fs::create_directories(Blocked() / "inside");
        });
        EXPECT_FALSE(SaveMenus(u""));
        write_steps::Watch(nullptr);
        Prompts().Clear();
        std::map<fs::path, std::string> waiting;
        for (const auto& [file, bytes] : written)
            if (!fs::is_regular_file(file) || test::ReadBytes(file) != bytes) waiting[file] = bytes;
        return waiting;
    }

    std::u16string Told() const {
        std::u16string told;
        for (const auto& box : Prompts().Shown()) told += box.text;
        return told;
    }

    // Each file's new content is kept under its first copy's name, and the boxes shown since
    // the last clear name every copy: the menu file's and the registry file's by their paths,
    // the scripts by their number and folder; the menu file's before any other in its box.
    void ExpectEveryCopyNamed(const std::map<fs::path, std::string>& waiting) const {
        const std::u16string told = Told();
        std::size_t scripts = 0;
        for (const auto& [file, bytes] : waiting) {
            const fs::path copy = CopyAsideName(file, 1);
            EXPECT_EQ(test::ReadBytes(copy), bytes) << file;
            if (file.parent_path() == Data() / "Script")
                ++scripts;
            else
                EXPECT_NE(told.find(folders::FromPath(copy) + u" に残しました。"), std::u16string::npos)
                    << file << " in " << ToUtf8(told);
        }
        if (scripts > 0) {
            const std::string line = "新しいスクリプト " + std::to_string(scripts) + " 個は、フォルダ " +
                                     (Data() / "Script").string() + " に Script_";
            EXPECT_NE(ToUtf8(told).find(line), std::string::npos) << ToUtf8(told);
        }
        if (!waiting.count(MenuPath())) return;
        const std::u16string menuLine = u"新しいメニューは " + folders::FromPath(CopyAsideName(MenuPath(), 1));
        for (const auto& box : Prompts().Shown()) {
            if (box.text.find(menuLine) == std::u16string::npos) continue;
            EXPECT_LT(box.text.find(menuLine), box.text.find(u"に残しました")) << ToUtf8(box.text);
        }
    }

    // The menu file's copy put back once the folder is gone: the next start shows the new menu.
    void ExpectTheMenuFilesCopyLoadsTheNewMenu() {
        fs::remove_all(Blocked());
        const fs::path copy = CopyAsideName(MenuPath(), 1);
        if (fs::exists(copy)) fs::copy_file(copy, MenuPath(), fs::copy_options::overwrite_existing);
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
    }

    // The folder gone and the sweep's age past: a later start keeps every copy.
    void ExpectALaterStartKeeps(const std::map<fs::path, std::string>& waiting) {
        fs::remove_all(Blocked());
        AgeEverything();
        NextStart();
        for (const auto& [file, bytes] : waiting) {
            EXPECT_EQ(test::ReadBytes(CopyAsideName(file, 1)), bytes) << file;
        }
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
    }
};

// The start sets the journal aside and keeps each file's new content under a copy's name that
// its box names; no sweep takes it. A request leaves all of it to the editor's start.
TEST_P(FolderAfterTheCommit, KeepsTheNewContentAsideAndNamesIt) {
    const std::map<fs::path, std::string> waiting = SaveIntoAFolder();
    ASSERT_TRUE(waiting.count(registry::RegistryFile(registry::Root::CurrentUser)));
    EXPECT_EQ(waiting.count(MenuPath()), GetParam().at == At::MenuFile ? 1u : 0u);

    EXPECT_FALSE(RequestMayServe(0));
    EXPECT_TRUE(fs::exists(SaveJournal()));
    Prompts().Clear();

    NextStart();
    ASSERT_FALSE(Prompts().Shown().empty());
    const std::u16string told = Prompts().Shown()[0].text;
    EXPECT_NE(told.find(folders::FromPath(Blocked()) + u" には、ファイルではないもの"), std::u16string::npos)
        << ToUtf8(told);
    ExpectEveryCopyNamed(waiting);
    EXPECT_NE(told.find(u"保存の記録 " + folders::FromPath(SaveJournal()) + u" は " + folders::FromPath(SaveJournal()) +
                        u".damaged に残しました。"),
              std::u16string::npos)
        << ToUtf8(told);
    EXPECT_NE(told.find(kBuiltFromTheMenuFile), std::u16string::npos) << ToUtf8(told);
    EXPECT_TRUE(fs::exists(OutOfStepMark()));
    EXPECT_FALSE(SaveNotFinishedOnDisk());
    ExpectALaterStartKeeps(waiting);
}

// A power cut at any step of the start that finds it: the next start names every copy while
// the journal or the record of its set-aside is still on the disk, and a later start still
// keeps it all.
TEST_P(FolderAfterTheCommit, KeepsTheNewContentWhereverAPowerCutEndsTheStart) {
    const std::map<fs::path, std::string> waiting = SaveIntoAFolder();
    test::CrashModel model({Data(), RegistryFolder()});
    NextStart();
    model.Stop();
    EXPECT_GT(model.ReplayEveryDisk([&] {
        const bool toTell = SaveNotFinishedOnDisk();
        Prompts().Clear();
        NextStart();
        if (toTell) ExpectEveryCopyNamed(waiting);
        ExpectALaterStartKeeps(waiting);
    }),
              model.Steps());
}

// The start that sets the journal aside, killed or failing at each of its steps: the next
// start completes what is left and, with the box of the failing start, names every copy, the
// menu file's first; the menu file's copy loads back as the new menu.
TEST_P(FolderAfterTheCommit, AStartCutWhileItSetsTheJournalAsideLeavesEveryCopyNamed) {
    const std::map<fs::path, std::string> waiting = SaveIntoAFolder();
    const int steps = KeepFoldersAndCountTheFinish();
    ASSERT_GT(steps, 6);
    for (int k = 1; k <= steps; ++k) {
        for (write_steps::Fault fault : {write_steps::Fault::Stop, write_steps::Fault::Fail}) {
            SCOPED_TRACE(std::string("the start ") + (fault == write_steps::Fault::Stop ? "killed" : "failing") +
                         " at step " + std::to_string(k) + " of " + std::to_string(steps));
            PutBackFolders();
            Prompts().Clear();
            test::StartCutAtStep(k, fault, false);
            // A killed start lets the record go only after its box: one killed at its last
            // step has named everything already, and that box is not seen here.
            if (fault == write_steps::Fault::Stop && !SaveNotFinishedOnDisk()) {
                EXPECT_EQ(k, steps);
                continue;
            }
            NextStart();
            ExpectEveryCopyNamed(waiting);
            EXPECT_FALSE(SaveNotFinishedOnDisk());
            ExpectTheMenuFilesCopyLoadsTheNewMenu();
        }
    }
}

// A save in the session whose first save the folder kept from its place sets the journal
// aside: a box of its own, before the save's failure, names every copy, the menu file's
// first. A save refused before it starts (a registry file it cannot read) leaves it all to
// the next start.
TEST_P(FolderAfterTheCommit, ASaveThatSetsTheJournalAsideNamesEveryCopy) {
    const std::map<fs::path, std::string> waiting = SaveIntoAFolder();
    EXPECT_FALSE(SaveMenus(u""));
    if (GetParam().at == At::RegistryFile) {
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_TRUE(fs::exists(SaveJournal()));
        for (const auto& [file, bytes] : waiting) EXPECT_FALSE(fs::exists(CopyAsideName(file, 1))) << file;
        return;
    }
    ASSERT_EQ(Prompts().Shown().size(), 2u);
    ExpectEveryCopyNamed(waiting);
    EXPECT_EQ(Prompts().Shown()[1].text.find(u"に残しました"), std::u16string::npos)
        << ToUtf8(Prompts().Shown()[1].text);
    EXPECT_FALSE(SaveNotFinishedOnDisk());
    Prompts().Clear();
    ExpectTheMenuFilesCopyLoadsTheNewMenu();
}

// The record of the set-aside as the start that found the journal wrote it, the start killed
// before anything moved, then edited: one that does not keep all the content the journal waits
// for (as the journal gives it), or names no file in the way, is not trusted. The next start
// says so and sets it aside untouched, then sets the journal aside anew, keeping and naming
// every copy; no sweep takes any of it.
TEST_P(FolderAfterTheCommit, ARecordThatDoesNotKeepAllTheJournalWaitsForIsNotTrusted) {
    struct Edit {
        const char* name;
        void (*edit)(std::vector<std::string>& fields);  // [6] the file in the way; moves from [8], six fields each
        std::u16string told;                             // what the box says is wrong with it
    };
    const std::u16string leavesOut =
        u"保存の記録 " + folders::FromPath(SaveJournal()) + u" がまだ待っている新しい内容を、残すものに挙げていません";
    const Edit edits[] = {
        {"ListsNoMoves", [](std::vector<std::string>& f) { f.erase(f.begin() + 8, f.end() - 1); }, leavesOut},
        {"ChangesADigitOfADigest",
         [](std::vector<std::string>& f) {
             char& digit = f[8 + 5].back();
             digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
         },
         leavesOut},
        {"NamesNoFileInTheWay", [](std::vector<std::string>& f) { f[6].clear(); },
         u"保存を止めたファイルとその理由が書かれていません"},
    };
    const fs::path record = SetAsideRecordOf(SaveJournal());
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.name);
        const std::map<fs::path, std::string> waiting = SaveIntoAFolder();
        int steps = 0, recordWritten = 0;
        KeepFolders();
        write_steps::Watch([&](const write_steps::Done& done) {
            ++steps;
            if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == record) recordWritten = steps;
        });
        ResetMenuSaveState();
        FinishInterruptedSave();
        write_steps::Watch(nullptr);
        PutBackFolders();
        ASSERT_GT(recordWritten, 0);
        test::StartKilledAtStep(recordWritten + 1);
        ASSERT_TRUE(fs::exists(record));
        ASSERT_TRUE(fs::exists(SaveJournal()));

        std::vector<std::string> fields = test::ZeroEndedFields(test::ReadBytes(record));
        ASSERT_GT(fields.size(), 8u + 6u);
        e.edit(fields);
        const std::string edited = test::ZeroEnded(fields);
        test::WriteBytes(record, edited);
        fs::permissions(record, fs::perms(0600));
        AgeEverything();
        Prompts().Clear();

        NextStart();
        EXPECT_NE(
            Told().find(folders::FromPath(record) + u" はメニューの保存の記録として使えないため (" + e.told + u")"),
            std::u16string::npos)
            << ToUtf8(Told());
        EXPECT_EQ(test::ReadBytes(CopyAsideName(record, 1)), edited);
        ExpectEveryCopyNamed(waiting);
        EXPECT_FALSE(SaveNotFinishedOnDisk());
        ExpectALaterStartKeeps(waiting);
    }
}

INSTANTIATE_TEST_SUITE_P(Save, FolderAfterTheCommit,
                         ::testing::Values(FolderAfterTheCommitCase{"AtTheMenuFile", At::MenuFile},
                                           FolderAfterTheCommitCase{"AtAScript", At::Script},
                                           FolderAfterTheCommitCase{"AtTheRegistryFile", At::RegistryFile}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
