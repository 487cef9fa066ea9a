#include "engine/MenuSave.h"
#include "engine/MenuSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/ContextMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/Project.h"
#include "engine/ReplacedLink.h"
#include "engine/Script.h"
#include "foundation/RegistryReaders.h"
#include "foundation/Settings.h"
#include "platform/App.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/FolderLock.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "platform/WriteSteps.h"
#include "tests/engine/MenuFixture.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using registry::Root;
using test::Prompts;

using test::kNewMenu;
using test::kOldMenu;
using test::Menu;
using test::MenuSaveTest;
using test::Shown;

struct FaultCase {
    const char* name;
    bool launcher;
    write_steps::Fault fault;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class InterruptedSave : public MenuSaveTest, public ::testing::WithParamInterface<FaultCase> {};

// The save is cut at each of its steps in turn: by a kill (the process ends there) or by a
// failing disk (the step fails). The next start shows the whole old menu or the whole new
// one, and its save registers exactly what it shows.
TEST_P(InterruptedSave, LeavesTheWholeOldOrTheWholeNewMenu) {
    const FaultCase& c = GetParam();
    LauncherMode = c.launcher;
    StartFrom(kOldMenu, kNewMenu);
    write_steps::Disarm();
    ASSERT_TRUE(SaveMenus(u""));
    const int steps = write_steps::Count();
    ASSERT_GT(steps, 3);
    const std::string newShown = NextStart();
    StartFrom(kOldMenu, kOldMenu);
    const std::string oldShown = NextStart();
    if (!c.launcher) {
        ASSERT_EQ(oldShown, Shown(kOldMenu));
        ASSERT_EQ(newShown, Shown(kNewMenu));
    }

    for (int k = 1; k <= steps + 1; ++k) {
        SCOPED_TRACE("interrupted at step " + std::to_string(k) + " of " + std::to_string(steps));
        StartFrom(kOldMenu, kNewMenu);
        bool saved = false;
        if (c.fault == write_steps::Fault::Stop) {
            test::SaveKilledAtStep(k);
            AgeEverything();
        } else {
            write_steps::Arm(k, write_steps::Fault::Fail, ENOSPC);
            saved = SaveMenus(u"");
            write_steps::Disarm();
            // The last step, flushing the data folder once the journal is gone, only makes
            // the end surer.
            EXPECT_EQ(saved, k >= steps);
            ASSERT_EQ(Prompts().Shown().size(), saved ? 0u : 1u);
            if (!saved) {
                EXPECT_EQ(Prompts().Shown()[0].text.find(u"ファイルではないもの"), std::u16string::npos)
                    << "nothing stands in the way of a step the disk failed: " << ToUtf8(Prompts().Shown()[0].text);
            }
            EXPECT_EQ(LastSaveFailed(), !saved);
        }

        const std::string shown = NextStart();
        EXPECT_TRUE(shown == oldShown || shown == newShown) << shown;
        if (saved) {
            EXPECT_EQ(shown, newShown);
        }
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
        // Nothing of the interrupted save stays behind in what the next save registers.
        ASSERT_TRUE(SaveMenus(u""));
        if (!c.launcher) {
            EXPECT_EQ(Registered(), TopTexts());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Save, InterruptedSave,
                         ::testing::Values(FaultCase{"KilledInBrowserMode", false, write_steps::Fault::Stop},
                                           FaultCase{"DiskFailsInBrowserMode", false, write_steps::Fault::Fail},
                                           FaultCase{"KilledInLauncherMode", true, write_steps::Fault::Stop},
                                           FaultCase{"DiskFailsInLauncherMode", true, write_steps::Fault::Fail}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save the disk fails once it took effect, then finish pressed again on a menu changed since,
// the disk failing at each step of that save in turn: its box says what the disk then holds.
// With nothing of the second save in effect, the next start shows the first save's menu, and
// the box says the menu was not saved, never that the old menu stays; with the second save in
// effect, its menu.
TEST_F(MenuSaveTest, ASaveAfterOneFailedInEffectSaysWhatTheDiskHolds) {
    const Menu third = {{u"Alpha", {}}, {u"Omega", {}}};
    const fs::path journal = SaveJournal();
    StartFrom(kOldMenu, kNewMenu);
    int commitStep = 0;
    write_steps::Disarm();
    write_steps::Watch([&](const write_steps::Done& done) {
        if (done.kind == write_steps::Kind::Rename && fs::path(done.to) == journal) commitStep = write_steps::Count();
    });
    ASSERT_TRUE(SaveMenus(u""));
    write_steps::Watch(nullptr);
    const int steps = write_steps::Count();
    ASSERT_GT(commitStep, 0);

    const std::u16string inEffectText = u"メニューの保存を最後まで終えられませんでした";
    int notInEffect = 0;
    for (int first = commitStep + 1; first < steps; ++first) {
        // Whether the first save failed in effect.
        auto failTheFirst = [&] {
            StartFrom(kOldMenu, kNewMenu);
            write_steps::Arm(first, write_steps::Fault::Fail, EIO);
            EXPECT_FALSE(SaveMenus(u""));
            write_steps::Disarm();
            Build(third);
            const bool inEffect =
                Prompts().Shown().size() == 1 && Prompts().Shown()[0].text.find(inEffectText) != std::u16string::npos;
            Prompts().Clear();
            return inEffect;
        };
        // A failure that undoes the commit leaves the old menu, and the box says so.
        if (!failTheFirst()) continue;
        ASSERT_TRUE(SaveMenus(u""));
        const int secondSteps = write_steps::Count();
        for (int second = 1; second <= secondSteps; ++second) {
            SCOPED_TRACE("the first save failing at step " + std::to_string(first) + ", the second at step " +
                         std::to_string(second) + " of " + std::to_string(secondSteps));
            failTheFirst();
            write_steps::Arm(second, write_steps::Fault::Fail, EIO);
            const bool saved = SaveMenus(u"");
            write_steps::Disarm();
            ASSERT_EQ(Prompts().Shown().size(), saved ? 0u : 1u);
            const std::u16string told = saved ? u"" : Prompts().Shown()[0].text;
            const bool inEffect = saved || told.find(inEffectText) != std::u16string::npos;
            EXPECT_EQ(told.find(u"前のメニュー"), std::u16string::npos) << ToUtf8(told);
            EXPECT_EQ(NextStart(), Shown(inEffect ? third : kNewMenu)) << ToUtf8(told);
            if (inEffect) continue;
            EXPECT_NE(told.find(u"メニューは保存されていません。"), std::u16string::npos) << ToUtf8(told);
            ++notInEffect;
        }
    }
    EXPECT_GT(notInEffect, 0);
}

// What stands in a file's place, and what the editor makes of it.
enum class Found {
    Unreadable,  // told, and never written over: the save is refused
    Damaged,     // told and copied aside byte for byte; the save replaces it
    EmptyMenu,   // nothing like an entry: no box, and the save of the empty menu removes it
    Missing,     // told; the save writes it
};
struct DamagedCase {
    const char* name;
    bool registryFile;  // else the menu file
    // Puts something in the file's place; `saved` is the menu file a save wrote.
    void (*plant)(const fs::path& file, const std::string& saved);
    const char16_t* told;  // in the box
    Found found;
    bool launcher = false;
    // The menu the load shows of a menu file (the whole old menu with any registry file).
    const char* loads = "";
    size_t boxes = 1;               // unless EmptyMenu
    const char* copy = ".damaged";  // where a damaged file is kept
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

template <const char* kBytes>
void PlantText(const fs::path& file, const std::string&) {
    test::WriteBytes(file, kBytes);
}
template <const char* kName>
void PlantFixture(const fs::path& file, const std::string&) {
    fs::copy_file(test::DataFile(kName), file);
}
void PlantFolder(const fs::path& file, const std::string&) { fs::create_directory(file); }
void PlantFifo(const fs::path& file, const std::string&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }
void PlantOversized(const fs::path& file, const std::string&) {
    test::WriteBytes(file, "[SYSTEM]\r\nCOUNT=1\r\n");
    fs::resize_file(file, 33u * 1024 * 1024);
}
void PlantGarbage(const fs::path& file, const std::string&) {
    test::WriteBytes(file, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
}
void PlantWithByteOrderMark(const fs::path& file, const std::string& saved) {
    test::WriteBytes(file, "\xEF\xBB\xBF" + saved);
}
void PlantWithNulFirst(const fs::path& file, const std::string& saved) {
    test::WriteBytes(file, std::string(1, '\0') + saved);
}
void PlantWithCarriageReturnsOnly(const fs::path& file, const std::string& saved) {
    std::string text;
    for (char c : saved)
        if (c != '\n') text.push_back(c);
    test::WriteBytes(file, text);
}

void PlantNothing(const fs::path&, const std::string&) {}
// An earlier copy aside is a folder now, to be kept as it is.
void PlantGarbageBesideAFolder(const fs::path& file, const std::string& saved) {
    PlantGarbage(file, saved);
    fs::path copy = file;
    copy += ".damaged";
    fs::create_directories(copy / "inside");
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}
// The saved menu without its count, each entry's heading "[MENU_000k]" written as
// "[MENU_000k" + `kRest`: what the reader takes for the same heading.
template <const char* kRest>
void PlantHeadingsWithoutCount(const fs::path& file, const std::string& saved) {
    test::WriteBytes(file,
                     Replaced(Replaced(saved, "COUNT=5\r\n", ""), "]\r\nTEXT=", kRest + std::string("\r\nTEXT=")));
}
template <const char* kFrom, const char* kTo>
void PlantReplaced(const fs::path& file, const std::string& saved) {
    test::WriteBytes(file, Replaced(saved, kFrom, kTo));
}
void PlantEntriesUnderSystemHeadings(const fs::path& file, const std::string& saved) {
    std::string text = Replaced(saved, "COUNT=5\r\n", "");
    for (char k = '0'; k <= '4'; ++k) text = Replaced(text, std::string("[MENU_000") + k + "]", "[SYSTEM]");
    test::WriteBytes(file, text);
}
void PlantUnknownSectionAfter(const fs::path& file, const std::string& saved) {
    test::WriteBytes(file, saved + "[NOTES]\r\nremember=this\r\n");
}

constexpr char kNote[] = "] ;note";
constexpr char kNoBracket[] = "";
constexpr char kFullWidthBlank[] = "]\x81\x40";
constexpr char kCount5[] = "COUNT=5\r\n";
constexpr char kCount3[] = "COUNT=3\r\n";
constexpr char kSecondHeading[] = "[MENU_0001]\r\n";
constexpr char kEmpty[] = "";
constexpr char kFirstHeading[] = "[MENU_0000]\r\n";
constexpr char kFirstHeadingAndAKeyNoEntryHas[] = "[MENU_0000]\r\nNOTE=mine\r\n";
constexpr char kFirstHeadingAndText[] = "[MENU_0000]\r\njust words\r\n";
constexpr char kFirstText[] = "TEXT=Alpha\r\n";
constexpr char kFirstTextTwice[] = "TEXT=Alpha\r\nTEXT=Other\r\n";
constexpr char kSystemNote[] = "[SYSTEM]\r\nmoved from my old machine\r\n";
constexpr char kNoteBeforeCountZero[] = "[SYSTEM]\r\n; my note\r\nCOUNT=0\r\n";
constexpr char kEmptyHeadingsPastCount[] = "[SYSTEM]\r\nCOUNT=0\r\n[MENU_0000]\r\n \r\n[MENU_0007]\r\n[notes]\r\n";
constexpr char kAll[] = "Alpha,Beta,Group[Gamma,Kappa]";
constexpr char kCountZero[] = "[SYSTEM]\r\nCOUNT=0\r\n";
constexpr char kNoCount[] = "[SYSTEM]\r\n";
constexpr char kHexCountAndEmptySections[] = "[SYSTEM]\r\nCOUNT=0x2\r\n[MENU_0000]\r\n\r\n[MENU_0001]\r\n";
constexpr char kBlank[] = " \r\n\t\r\n";
constexpr char kContext16[] = "CONTEXT=16\r\n";
constexpr char kContextInHexadecimal[] = "CONTEXT=0x10\r\n";
constexpr char kNegativeCount[] = "menu_count_negative.ini";
constexpr char kCountNotANumber[] = "menu_count_not_a_number.ini";

class DamagedFile : public MenuSaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsToldAndNeverLost) {
    const DamagedCase& c = GetParam();
    LauncherMode = c.launcher;
    StartFrom(kOldMenu, kOldMenu);
    const fs::path file = c.registryFile ? registry::RegistryFile(Root::CurrentUser) : MenuPath();
    const std::string menuBefore = test::ReadBytes(MenuPath());
    const std::string registryBefore = test::ReadBytes(registry::RegistryFile(Root::CurrentUser));
    fs::remove(file);
    c.plant(file, menuBefore);
    const auto planted = fs::status(file).type();
    const auto plantedSize = fs::is_regular_file(file) ? fs::file_size(file) : 0;
    const std::string plantedBytes = plantedSize && plantedSize < 1024 * 1024 ? test::ReadBytes(file) : "";
    auto aside = file;
    aside += c.copy;

    const std::string shown = NextStart();
    if (c.found == Found::EmptyMenu) {
        EXPECT_EQ(Prompts().Shown().size(), 0u);
    } else {
        ASSERT_EQ(Prompts().Shown().size(), c.boxes);
        const std::u16string& told = Prompts().Shown()[0].text;
        EXPECT_NE(told.find(folders::FromPath(file)), std::u16string::npos) << ToUtf8(told);
        EXPECT_NE(told.find(c.told), std::u16string::npos) << ToUtf8(told);
    }
    // A registry file that cannot list the entries loses none of them: the menu file does.
    EXPECT_EQ(shown, c.registryFile ? Shown(kOldMenu) : c.loads);
    if (c.found == Found::Damaged) {
        EXPECT_EQ(test::ReadBytes(aside), plantedBytes);
    } else {
        EXPECT_FALSE(fs::exists(aside));
    }

    Prompts().Clear();
    EXPECT_EQ(SaveMenus(u""), c.found != Found::Unreadable);
    if (c.found == Found::Unreadable) {
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(folders::FromPath(file)), std::u16string::npos);
        EXPECT_EQ(fs::status(file).type(), planted);
        if (plantedSize) {
            EXPECT_EQ(fs::file_size(file), plantedSize);
        }
        if (c.registryFile)
            EXPECT_EQ(test::ReadBytes(MenuPath()), menuBefore);
        else
            EXPECT_EQ(test::ReadBytes(registry::RegistryFile(Root::CurrentUser)), registryBefore);
        return;
    }
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    // What the load read is what is saved (the empty menu removes the file); the registry
    // file's damage loses no entry.
    if (!c.registryFile) {
        EXPECT_EQ(fs::exists(file), !shown.empty());
    }
    if (!c.launcher) {
        EXPECT_EQ(Registered(), TopTexts());
    }
    if (c.found == Found::Damaged) {
        EXPECT_EQ(test::ReadBytes(aside), plantedBytes);
    }
    // What the save wrote the next start reads whole, without a word.
    EXPECT_EQ(NextStart(), shown);
    EXPECT_EQ(Prompts().Shown().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Load, DamagedFile,
    ::testing::Values(
        DamagedCase{"MenuFileIsAFolder", false, PlantFolder, u"Is a directory", Found::Unreadable},
        DamagedCase{"MenuFileIsAFifo", false, PlantFifo, u"Invalid argument", Found::Unreadable},
        DamagedCase{"MenuFileIsOversized", false, PlantOversized, u"File too large", Found::Unreadable},
        DamagedCase{"MenuFileIsGarbage", false, PlantGarbage, u".damaged", Found::Damaged},
        DamagedCase{"CountNegativeOverEntries", false, PlantFixture<kNegativeCount>, u".damaged", Found::Damaged},
        DamagedCase{"CountNotANumberOverEntries", false, PlantFixture<kCountNotANumber>, u".damaged", Found::Damaged},
        DamagedCase{"LauncherCountNegativeOverEntries", false, PlantFixture<kNegativeCount>,
                    u"MenuLauncher.INI.damaged", Found::Damaged, true},
        DamagedCase{"ByteOrderMarkBeforeTheMenu", false, PlantWithByteOrderMark, u".damaged", Found::Damaged},
        DamagedCase{"NulBeforeTheMenu", false, PlantWithNulFirst, u".damaged", Found::Damaged},
        DamagedCase{"CarriageReturnLineEnds", false, PlantWithCarriageReturnsOnly, u".damaged", Found::Damaged},
        // A hand edit the reader reads in part: what it left out is kept aside.
        DamagedCase{"HeadingsWithANoteAndNoCount", false, PlantHeadingsWithoutCount<kNote>, u".damaged",
                    Found::Damaged},
        DamagedCase{"HeadingsWithoutTheirBracketAndNoCount", false, PlantHeadingsWithoutCount<kNoBracket>, u".damaged",
                    Found::Damaged},
        DamagedCase{"HeadingsFollowedByAFullWidthBlankAndNoCount", false, PlantHeadingsWithoutCount<kFullWidthBlank>,
                    u".damaged", Found::Damaged},
        DamagedCase{"EntriesUnderSecondSystemHeadings", false, PlantEntriesUnderSystemHeadings, u".damaged",
                    Found::Damaged},
        DamagedCase{"ANoteInTheSystemSection", false, PlantText<kSystemNote>, u".damaged", Found::Damaged},
        DamagedCase{"ANoteBeforeACountOfZero", false, PlantText<kNoteBeforeCountZero>, u".damaged", Found::Damaged},
        DamagedCase{"CountBelowTheSections", false, PlantReplaced<kCount5, kCount3>, u".damaged", Found::Damaged, false,
                    "Alpha,Beta,Group"},
        DamagedCase{"SecondHeadingMissing", false, PlantReplaced<kSecondHeading, kEmpty>, u".damaged", Found::Damaged,
                    false, "Alpha,Group[Gamma,Kappa]", 2},
        DamagedCase{"ASectionNoEntryHas", false, PlantUnknownSectionAfter, u".damaged", Found::Damaged, false, kAll},
        DamagedCase{"AKeyNoEntryHas", false, PlantReplaced<kFirstHeading, kFirstHeadingAndAKeyNoEntryHas>, u".damaged",
                    Found::Damaged, false, kAll},
        DamagedCase{"TextThatIsNoKey", false, PlantReplaced<kFirstHeading, kFirstHeadingAndText>, u".damaged",
                    Found::Damaged, false, kAll},
        DamagedCase{"ASecondValueOfAKey", false, PlantReplaced<kFirstText, kFirstTextTwice>, u".damaged",
                    Found::Damaged, false, kAll},
        // Read in part: a save would write 0 in place of what the file says.
        DamagedCase{"HexCountOverEmptySections", false, PlantText<kHexCountAndEmptySections>, u".damaged",
                    Found::Damaged},
        DamagedCase{"HexContexts", false, PlantReplaced<kContext16, kContextInHexadecimal>, u".damaged", Found::Damaged,
                    false, kAll},
        DamagedCase{"CountZero", false, PlantText<kCountZero>, nullptr, Found::EmptyMenu},
        DamagedCase{"EmptyHeadingsPastTheCount", false, PlantText<kEmptyHeadingsPastCount>, nullptr, Found::EmptyMenu},
        DamagedCase{"SystemSectionWithoutCount", false, PlantText<kNoCount>, nullptr, Found::EmptyMenu},
        DamagedCase{"BlankLinesOnly", false, PlantText<kBlank>, nullptr, Found::EmptyMenu},
        DamagedCase{"RegistryFileIsAFolder", true, PlantFolder, u"Is a directory", Found::Unreadable},
        DamagedCase{"RegistryFileIsOversized", true, PlantOversized, u"File too large", Found::Unreadable},
        DamagedCase{"RegistryFileIsGarbage", true, PlantGarbage, u".damaged", Found::Damaged},
        DamagedCase{"RegistryFileIsGarbageWithAFolderAtItsCopysName", true, PlantGarbageBesideAFolder,
                    u".damaged-2 に残しました", Found::Damaged, false, "", 1, ".damaged-2"},
        DamagedCase{"RegistryFileIsMissing", true, PlantNothing, u"がありません", Found::Missing},
        // Every registry file the program writes begins with its format's heading.
        DamagedCase{"RegistryFileIsEmpty", true, PlantText<kEmpty>, u".damaged", Found::Damaged},
        DamagedCase{"RegistryFileOfBlankLines", true, PlantText<kBlank>, u".damaged", Found::Damaged}),
    [](const auto& info) { return std::string(info.param.name); });

// A registry file holding lines no rewrite keeps, yet listing every key it names (a note, a
// blank line before its heading, a value a later one of its name replaces): the registration
// still says which entries there are and in which order, and the file is copied aside before
// the save replaces it; the box says where.
struct RegistryNoteCase {
    const char* name;
    std::string (*plant)(const std::string& saved);
};
void PrintTo(const RegistryNoteCase& c, std::ostream* os) { *os << c.name; }
class RegistryNote : public MenuSaveTest, public ::testing::WithParamInterface<RegistryNoteCase> {};

std::string InsertedBeforeLast(const std::string& text, std::string_view before, std::string_view lines) {
    std::string out = text;
    return out.insert(out.rfind(before), lines);
}

TEST_P(RegistryNote, IsCopiedAsideAndTheRegistrationStillDecides) {
    // Listed by name, the registration shows them in the other order than the menu file.
    const Menu outOfNameOrder = {{u"Zulu", {}}, {u"Alpha", {}}};
    StartFrom(outOfNameOrder, outOfNameOrder);
    const fs::path file = registry::RegistryFile(Root::CurrentUser);
    const std::string planted = GetParam().plant(test::ReadBytes(file));
    test::WriteBytes(file, planted);

    EXPECT_EQ(NextStart(), "Alpha,Zulu");
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    const fs::path aside = CopyAsideName(file, 1);
    EXPECT_NE(told.find(folders::FromPath(aside) + u" に残しました"), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(told.find(kBuiltFromTheMenuFile), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(test::ReadBytes(aside), planted);

    Prompts().Clear();
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_EQ(Registered(), TopTexts());
    EXPECT_EQ(test::ReadBytes(aside), planted);
    EXPECT_EQ(NextStart(), "Alpha,Zulu");
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_FALSE(fs::exists(CopyAsideName(file, 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Load, RegistryNote,
    ::testing::Values(
        RegistryNoteCase{"NoteBeforeTheHeading", [](const std::string& saved) { return "; mine\r\n" + saved; }},
        RegistryNoteCase{"BlankLineBeforeTheHeading", [](const std::string& saved) { return "\r\n" + saved; }},
        RegistryNoteCase{"NoteBetweenKeys",
                         [](const std::string& saved) {
                             return InsertedBeforeLast(saved, "[HKEY_CURRENT_USER", "; Zulu is mine\r\n");
                         }},
        RegistryNoteCase{"SecondValueOfAName",
                         [](const std::string& saved) {
                             return InsertedBeforeLast(saved, "\"Contexts\"=", "\"Contexts\"=dword:00000001\r\n");
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file taken back from its copy aside, edited and still not read whole, is copied aside
// again: the earlier copy stays, and each box names the copy it made.
TEST_F(MenuSaveTest, ASecondCopyAsideKeepsTheFirst) {
    StartFrom(kOldMenu, kOldMenu);
    const std::string first = "[SYSTEM]\r\nCOUNT=5\r\nnote\r\n" + test::ReadBytes(MenuPath()).substr(19);
    const std::string second = first + "[MENU_0009]\r\nTEXT=mine\r\n";
    struct Start {
        const std::string& planted;
        const char* copy;
    };
    for (const Start& start :
         {Start{first, "Menu.INI.damaged"}, Start{second, "Menu.INI.damaged-2"}, Start{second, "Menu.INI.damaged-2"}}) {
        SCOPED_TRACE(start.copy);
        test::WriteBytes(MenuPath(), start.planted);
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Shown(kOldMenu));
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        const std::u16string copy = folders::FromPath(Data() / start.copy);
        EXPECT_NE(Prompts().Shown()[0].text.find(copy + u" に残しました"), std::u16string::npos)
            << ToUtf8(Prompts().Shown()[0].text);
        EXPECT_EQ(test::ReadBytes(Data() / start.copy), start.planted);
    }
    EXPECT_EQ(test::ReadBytes(Data() / "Menu.INI.damaged"), first);
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI.damaged-3"));
}

// Something other than a plain file where the save puts a file: the save fails before it
// changes anything, and says which file; once it is gone the save goes through.
TEST_F(MenuSaveTest, SomethingInTheWayOfAFileFailsTheSaveBeforeAnythingChanges) {
    struct Case {
        const char* name;
        fs::path file;
        void (*plant)(const fs::path&);
        const char16_t* told;
    };
    const Case cases[] = {
        {"FolderWhereAScriptGoes", Data() / "Script" / "Script_001.htm",
         [](const fs::path& file) { fs::create_directories(file / "inside"); }, u"Is a directory"},
        {"FifoWhereAScriptGoes", Data() / "Script" / "Script_003.htm",
         [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, u"Invalid argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(kOldMenu, kNewMenu);
        fs::remove(c.file);
        c.plant(c.file);
        const auto before = OwnFiles();
        EXPECT_FALSE(SaveMenus(u""));
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        const std::u16string& told = Prompts().Shown()[0].text;
        EXPECT_NE(told.find(folders::FromPath(c.file)), std::u16string::npos) << ToUtf8(told);
        EXPECT_NE(told.find(c.told), std::u16string::npos) << ToUtf8(told);
        EXPECT_NE(told.find(u"保存されていません"), std::u16string::npos) << ToUtf8(told);
        EXPECT_EQ(OwnFiles(), before);
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{});

        fs::remove_all(c.file);
        Prompts().Clear();
        EXPECT_TRUE(SaveMenus(u""));
        EXPECT_EQ(NextStart(), Shown(kNewMenu));
        EXPECT_EQ(Prompts().Shown().size(), 0u);
    }
}

// Every name a copy aside may take is taken, or something other than a file stands where
// the save removes one: each box says which names or which path, and what the user can do;
// once that is done the save goes through.
TEST_F(MenuSaveTest, WhatHoldsUpEverySaveIsNamedWithAWayOut) {
    struct Case {
        const char* name;
        // Puts the obstacle in place, and gives what clears it.
        std::function<std::function<void()>()> plant;
        std::u16string start;  // in the start's box
        std::u16string save;   // in the save's box
    };
    const fs::path registryFile = registry::RegistryFile(Root::CurrentUser);
    auto takeEveryCopyName = [](const fs::path& file) {
        for (int n = 1; n <= 100; ++n) test::WriteBytes(CopyAsideName(file, n), "an earlier copy " + std::to_string(n));
        return [file] {
            for (int n = 1; n <= 100; ++n) fs::remove(CopyAsideName(file, n));
        };
    };
    auto copies = [](const fs::path& file) {
        return folders::FromPath(CopyAsideName(file, 1)) + u" から " + folders::FromPath(CopyAsideName(file, 100)) +
               u" まで) が全て使われています。要らなくなったコピーを削除してください。";
    };
    const Case cases[] = {
        {"EveryCopyNameOfADamagedMenuFile",
         [&] {
             test::WriteBytes(MenuPath(), test::ReadBytes(MenuPath()) + "[NOTES]\r\nremember=this\r\n");
             return takeEveryCopyName(MenuPath());
         },
         copies(MenuPath()), copies(MenuPath())},
        {"EveryCopyNameOfADamagedRegistryFile",
         [&] {
             test::WriteBytes(registryFile, "not a registry file");
             return takeEveryCopyName(registryFile);
         },
         copies(registryFile), copies(registryFile)},
        {"AFolderAtTheMarkOfARegistrationOutOfStep",
         [&] {
             fs::create_directories(Data() / "MenuSave.outofstep" / "inside");
             return std::function<void()>([&] { fs::remove_all(Data() / "MenuSave.outofstep"); });
         },
         u"合っていません", folders::FromPath(Data() / "MenuSave.outofstep") + u" には、ファイルではないもの"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(kOldMenu, kOldMenu);
        const std::function<void()> clear = c.plant();
        EXPECT_EQ(NextStart(), Shown(kOldMenu));
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(c.start), std::u16string::npos) << ToUtf8(Prompts().Shown()[0].text);
        for (int save = 0; save < 2; ++save) {
            Prompts().Clear();
            EXPECT_FALSE(SaveMenus(u""));
            ASSERT_EQ(Prompts().Shown().size(), 1u);
            EXPECT_NE(Prompts().Shown()[0].text.find(c.save), std::u16string::npos)
                << ToUtf8(Prompts().Shown()[0].text);
        }
        clear();
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Shown(kOldMenu));
        EXPECT_TRUE(SaveMenus(u""));
        EXPECT_EQ(Registered(), TopTexts());
        Prompts().Clear();
        EXPECT_EQ(NextStart(), Shown(kOldMenu));
        EXPECT_EQ(Prompts().Shown().size(), 0u);
    }
}

// Entries the load drops in browser mode because no registration and no registered group
// lists them: the menu file is copied aside first, the box names them, and the save drops
// them from the menu file only. A group's slot that names an entry the file lacks is told
// before, as a part the load could not read, with the same copy.
TEST_F(MenuSaveTest, EntriesNoRegistrationListsAreDroppedOnlyWithACopyAndAWord) {
    struct Case {
        const char* name;
        void (*plant)(const fs::path& menuFile);
        std::vector<std::u16string> dropped;
        const char* shown;
        bool slotReadInPart = false;
    };
    const Case cases[] = {
        {"ARegistrationMissing",
         [](const fs::path&) {
             ASSERT_EQ(registry::DeleteKey(Root::CurrentUser, MenuExtSubkey(u"Beta")), registry::Status::Ok);
         },
         {u"Beta"},
         "Alpha,Group[Gamma,Kappa]"},
        {"EveryRegistrationGone",
         [](const fs::path&) { DeleteMenuExtByMarker(kMenuExtMarker); },
         {u"Alpha", u"Beta", u"Group", u"Gamma", u"Kappa"},
         ""},
        {"AMemberNoGroupLists",
         [](const fs::path& menuFile) {
             std::string text = test::ReadBytes(menuFile);
             const size_t at = text.find("PARAMETER 0001=0004");
             ASSERT_NE(at, std::string::npos);
             test::WriteBytes(menuFile, text.replace(at, 19, "PARAMETER 0001=0009"));
         },
         {u"Kappa"},
         "Alpha,Beta,Group[Gamma]",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartFrom(kOldMenu, kOldMenu);
        c.plant(MenuPath());
        const std::string planted = test::ReadBytes(MenuPath());
        const fs::path copy = CopyAsideName(MenuPath(), 1);

        EXPECT_EQ(NextStart(), c.shown);
        ASSERT_EQ(Prompts().Shown().size(), c.slotReadInPart ? 2u : 1u);
        if (c.slotReadInPart) {
            const std::u16string& readInPart = Prompts().Shown()[0].text;
            EXPECT_NE(readInPart.find(u"読めない部分"), std::u16string::npos) << ToUtf8(readInPart);
            EXPECT_NE(readInPart.find(folders::FromPath(copy)), std::u16string::npos) << ToUtf8(readInPart);
        }
        const std::u16string& told = Prompts().Shown().back().text;
        for (const std::u16string& text : c.dropped)
            EXPECT_NE(told.find(u"「" + text + u"」"), std::u16string::npos) << ToUtf8(told);
        EXPECT_NE(told.find(folders::FromPath(copy)), std::u16string::npos) << ToUtf8(told);
        EXPECT_EQ(test::ReadBytes(copy), planted);
        EXPECT_FALSE(fs::exists(CopyAsideName(MenuPath(), 2)));

        Prompts().Clear();
        ASSERT_TRUE(SaveMenus(u""));
        EXPECT_EQ(Registered(), TopTexts());
        EXPECT_EQ(NextStart(), c.shown);
        EXPECT_EQ(Prompts().Shown().size(), 0u);
        EXPECT_EQ(test::ReadBytes(copy), planted);
    }
}

// A hand-made menu whose top level reaches past the entries a menu may hold: refused before
// anything is written, with a box that says so.
TEST_F(MenuSaveTest, AMenuOfMoreEntriesThanTheLimitIsRefusedWithABoxThatSaysSo) {
    StartFrom(kOldMenu, kOldMenu);
    const auto before = OwnFiles();
    Menu many;
    for (int i = 0; i <= kTotalMenuLimit; ++i) many.push_back({u"Entry " + FromUtf8(std::to_string(i)), {}});
    Build(many);
    EXPECT_FALSE(SaveMenus(u""));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    EXPECT_NE(told.find(u"1001 個"), std::u16string::npos) << ToUtf8(told);
    EXPECT_NE(told.find(u"1000個まで"), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(OwnFiles(), before);
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
    EXPECT_TRUE(LastSaveFailed());
}

// A value the menu file cannot hold as it is (the code page lacks the character, or it is a
// line break): the save fails before anything changes, and says which entry, key and
// character (all of what the user sees as one, with each code point), so that the user can
// change it; the menu in memory stays as it was.
struct UnheldCase {
    const char* name;
    void (*edit)(MenuEntry&);  // applied to the second entry
    const char16_t* key;
    const char16_t* character;  // as the box shows it
    bool launcher = false;
};
void PrintTo(const UnheldCase& c, std::ostream* os) { *os << c.name; }

class UnheldValue : public MenuSaveTest, public ::testing::WithParamInterface<UnheldCase> {};

TEST_P(UnheldValue, FailsTheSaveBeforeAnythingChangesAndSaysWhich) {
    const UnheldCase& c = GetParam();
    LauncherMode = c.launcher;
    StartFrom(kOldMenu, kNewMenu);
    c.edit(Menus[1]);
    const std::vector<MenuEntry> menu = Menus;
    const auto before = OwnFiles();

    EXPECT_FALSE(SaveMenus(u""));
    EXPECT_TRUE(LastSaveFailed());
    EXPECT_EQ(Menus, menu);
    EXPECT_EQ(OwnFiles(), before);
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const MessageBoxRequest& box = Prompts().Shown()[0];
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    for (const std::u16string& told : {u"「" + menu[1].Text + u"」", std::u16string(c.key), std::u16string(c.character),
                                       std::u16string(u"保存されていません")})
        EXPECT_NE(box.text.find(told), std::u16string::npos) << ToUtf8(told) << " in " << ToUtf8(box.text);

    Build(kNewMenu);
    Prompts().Clear();
    EXPECT_TRUE(SaveMenus(u""));
    EXPECT_FALSE(LastSaveFailed());
    EXPECT_EQ(Prompts().Shown().size(), 0u);
    EXPECT_EQ(NextStart(), Shown(kNewMenu));
}

INSTANTIATE_TEST_SUITE_P(
    Save, UnheldValue,
    ::testing::Values(UnheldCase{"HangulInTheName", [](MenuEntry& e) { e.Text = u"Delta 한"; }, u"名前 (TEXT)",
                                 u"「한」(U+D55C)"},
                      UnheldCase{"AccentedLetterInAParameter", [](MenuEntry& e) { e.Parameter[0] = u"café"; },
                                 u"パラメータ「前半URL」(PARAMETER 0000)", u"「é」(U+00E9)"},
                      UnheldCase{"EmojiInAParameter", [](MenuEntry& e) { e.Parameter[3] = u"x😀"; }, u"PARAMETER 0003",
                                 u"「😀」(U+1F600)"},
                      UnheldCase{"WaveDashThatWouldComeBackFullWidth", [](MenuEntry& e) { e.Text = u"A〜B"; }, u"TEXT",
                                 u"「〜」(U+301C)"},
                      UnheldCase{"FlagInTheName", [](MenuEntry& e) { e.Text = u"Delta 🇯🇵"; }, u"名前 (TEXT)",
                                 u"「🇯🇵」(U+1F1EF U+1F1F5)"},
                      UnheldCase{"DecomposedAccentInAParameter", [](MenuEntry& e) { e.Parameter[0] = u"cafe\u0301"; },
                                 u"PARAMETER 0000", u"「e\u0301」(U+0065 U+0301)"},
                      UnheldCase{"LineBreakInAParameter", [](MenuEntry& e) { e.Parameter[1] = u"a\r\nb"; },
                                 u"PARAMETER 0001", u" U+000D U+000A "},
                      UnheldCase{"TheFirstOfTwo",
                                 [](MenuEntry& e) {
                                     e.Parameter[0] = u"é";
                                     e.Title = u"한";
                                 },
                                 u"TITLE", u"(U+D55C)"},
                      UnheldCase{"HangulInLauncherMode", [](MenuEntry& e) { e.Parameter[0] = u"한"; },
                                 u"PARAMETER 0000", u"(U+D55C)", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu file is read up to a limit: a save that would write a larger one (one huge value)
// fails before anything changes and says how large, the limit and the entry; one that
// reaches the limit exactly saves and reads back whole.
struct SizeCase {
    const char* name;
    size_t beyondTheLimit;  // the menu file's bytes past the reader's limit
    bool launcher = false;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class MenuFileSize : public MenuSaveTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MenuFileSize, ASaveWritesNoMenuFileLargerThanALoadReads) {
    const SizeCase& c = GetParam();
    LauncherMode = c.launcher;
    StartFrom(kOldMenu, kNewMenu);
    // The second entry's first parameter grows the file byte for byte.
    Menus[1].Parameter[0] = u"x";
    const size_t withOneByte = MenuFileText().size();
    Menus[1].Parameter[0] = std::u16string(kReadLimitBytes - withOneByte + 1 + c.beyondTheLimit, u'x');
    const std::vector<MenuEntry> menu = Menus;
    const auto before = OwnFiles();

    if (c.beyondTheLimit == 0) {
        ASSERT_TRUE(SaveMenus(u""));
        EXPECT_EQ(fs::file_size(MenuPath()), kReadLimitBytes);
        EXPECT_EQ(Prompts().Shown().size(), 0u);
        Menus.clear();
        const MenuFileCheck check = ReadMenuFileChecked(MenuFileName());
        EXPECT_EQ(check.error, 0);
        EXPECT_FALSE(check.leftOut);
        ASSERT_EQ(Menus.size(), menu.size());
        EXPECT_EQ(Menus[1].Parameter[0], menu[1].Parameter[0]);
        return;
    }
    EXPECT_FALSE(SaveMenus(u""));
    EXPECT_TRUE(LastSaveFailed());
    EXPECT_EQ(Menus, menu);
    EXPECT_EQ(OwnFiles(), before);
    EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    const std::u16string limit = FromUtf8(std::to_string(kReadLimitBytes)) + u" バイト";
    const std::u16string size = FromUtf8(std::to_string(kReadLimitBytes + c.beyondTheLimit)) + u" バイト";
    for (const std::u16string& part :
         {limit, size, u"「" + menu[1].Text + u"」", std::u16string(u"保存されていません")})
        EXPECT_NE(told.find(part), std::u16string::npos) << ToUtf8(part) << " in " << ToUtf8(told);
    EXPECT_EQ(NextStart(), Shown(kOldMenu)) << "the old menu stays";
}

INSTANTIATE_TEST_SUITE_P(Save, MenuFileSize,
                         ::testing::Values(SizeCase{"ExactlyTheLimitSavesAndReadsBack", 0},
                                           SizeCase{"OneByteOverIsRefused", 1},
                                           SizeCase{"OneByteOverInLauncherModeIsRefused", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSaveTest, OneEditorPerDataFolder) {
    int error = 0;
    {
        auto other = FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        ASSERT_TRUE(other);
        EXPECT_FALSE(TakeDataFolderForEditor());
        ASSERT_EQ(Prompts().Shown().size(), 1u);
        EXPECT_NE(Prompts().Shown()[0].text.find(u"既に開いています"), std::u16string::npos);
    }
    // A killed editor's lock goes with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock::Take(Data(), std::chrono::milliseconds(0), error);
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(TakeDataFolderForEditor());
    EXPECT_TRUE(TakeDataFolderForEditor());  // the same editor asking again
}

TEST_F(MenuSaveTest, AStartRemovesOnlyItsOwnOldTemporaryFiles) {
    const std::vector<fs::path> stale = {Data() / ".Menu.INI.a1B2c3", Data() / ".SYSTEM.INI.zzzzzz",
                                         Data() / "Script" / ".Script_007.htm.Q9q9Q9",
                                         RegistryFolder() / ".HKEY_CURRENT_USER.reg.abcdef"};
    const std::vector<fs::path> kept = {Data() / ".notes.txt.abcdef", Data() / "Menu.INI.abcdef",
                                        Data() / ".Menu.INI.toolong1", Data() / "Script" / ".Script_007.htm"};
    fs::create_directories(RegistryFolder());
    for (const auto& file : stale) test::WriteBytes(file, "left by a kill");
    for (const auto& file : kept) test::WriteBytes(file, "someone else's");
    AgeEverything();
    const fs::path young = Data() / ".Menu.INI.young1";  // a writer may still be at work on it
    test::WriteBytes(young, "being written");

    FinishInterruptedSave();
    for (const auto& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(young));
}

// Where a start sweeps old temporary files, one of its folders is a link to a folder
// elsewhere that holds old files named like them. The data folder and the registry folder
// are where the user keeps them, reached as they are; a link below the data folder is never
// gone through, as a save never writes through one, also when it keeps a save's journal from
// its steps.
struct LinkedFolderCase {
    const char* name;
    enum class Linked { Script, Data, Registry } linked;
    bool saveCutShort;  // a save killed once its journal was in place, before the link was put
    bool swept;         // the old temporary files where the link leads go
};
void PrintTo(const LinkedFolderCase& c, std::ostream* os) { *os << c.name; }
using Linked = LinkedFolderCase::Linked;

class LinkedFolder : public test::MenuSaveTest, public ::testing::WithParamInterface<LinkedFolderCase> {};

TEST_P(LinkedFolder, IsSweptOnlyWhenTheUserKeepsItThere) {
    const LinkedFolderCase& c = GetParam();
    const fs::path journal = SaveJournal();
    if (c.saveCutShort) {
        for (int k = 1; !fs::exists(journal) && k < 200; ++k) {
            StartFrom(kOldMenu, kNewMenu);
            test::SaveKilledAtStep(k);
        }
        ASSERT_TRUE(fs::exists(journal));
    }
    fs::path linked;
    std::string ownName;
    switch (c.linked) {
        case Linked::Script:
            linked = Data() / "Script";
            ownName = "Script_000.htm";
            break;
        case Linked::Data:
            linked = Data();
            ownName = "Menu.INI";
            break;
        case Linked::Registry:
            linked = RegistryFolder();
            ownName = registry::RegistryFile(Root::CurrentUser).filename().string();
            break;
    }
    const fs::path elsewhere = dir_.path() / "elsewhere";
    fs::create_directories(linked);
    fs::rename(linked, elsewhere);
    fs::create_directory_symlink(elsewhere, linked);
    const std::vector<fs::path> planted{elsewhere / ("." + ownName + ".Ab12Cd"),
                                        elsewhere / ("." + ownName + ".zz99ZZ")};
    for (const fs::path& file : planted) test::WriteBytes(file, "the user's own");
    std::map<fs::path, std::string> before;
    for (const auto& item : fs::recursive_directory_iterator(elsewhere))
        if (item.is_regular_file()) before[item.path()] = test::ReadBytes(item.path());
    AgeEverything();

    NextStart();
    for (const fs::path& file : planted) EXPECT_EQ(fs::exists(file), !c.swept) << file;
    if (c.swept) return;
    for (const auto& [file, bytes] : before) {
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        EXPECT_EQ(test::ReadBytes(file), bytes) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Start, LinkedFolder,
                         ::testing::Values(LinkedFolderCase{"ScriptFolder", Linked::Script, false, false},
                                           LinkedFolderCase{"ScriptFolderThatKeepsASaveFromItsSteps", Linked::Script,
                                                            true, false},
                                           LinkedFolderCase{"DataFolder", Linked::Data, false, true},
                                           LinkedFolderCase{"RegistryFolder", Linked::Registry, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A menu file that is a link (kept in a synced folder, say): a save never writes through
// it. Before the save's commit the link gives way to a plain file holding what it led to, or
// to nothing when it led nowhere, and a box says so at once, naming the file it led to as a
// path without ".."; that file keeps the menu before the save.
class LinkedMenuFileTest : public MenuSaveTest {
protected:
    // Moves the menu file into another folder and puts a link to it in its place (naming it
    // from the link's own folder when `relative`); gives the file the link leads to.
    fs::path LinkTheMenuFile(bool relative, bool dangling) const {
        const fs::path target = dir_.path() / "synced" / "Menu.INI";
        fs::remove_all(target.parent_path());
        fs::create_directories(target.parent_path());
        fs::rename(MenuPath(), target);
        fs::create_symlink(relative ? fs::path("..") / "synced" / "Menu.INI" : target, MenuPath());
        if (dangling) fs::remove(target);
        return target;
    }
    static size_t Naming(const std::vector<std::u16string>& texts, const fs::path& target) {
        return std::count_if(texts.begin(), texts.end(), [&](const std::u16string& text) {
            return text.find(folders::FromPath(target) + u" ") != std::u16string::npos;
        });
    }
    static std::vector<std::u16string> Told() {
        std::vector<std::u16string> texts;
        for (const MessageBoxRequest& box : Prompts().Shown()) texts.push_back(box.text);
        return texts;
    }
};

struct LinkedMenuCase {
    const char* name;
    bool emptyMenu;
    bool relative;  // the link names its target from its own folder
    bool dangling;  // nothing stands where it leads
    const char16_t* told;
};
void PrintTo(const LinkedMenuCase& c, std::ostream* os) { *os << c.name; }

class LinkedMenuFile : public LinkedMenuFileTest, public ::testing::WithParamInterface<LinkedMenuCase> {};

TEST_P(LinkedMenuFile, IsReplacedNeverWrittenThroughAndTheTargetNamed) {
    const LinkedMenuCase& c = GetParam();
    StartFrom(kOldMenu, kNewMenu);
    const std::string before = test::ReadBytes(MenuPath());
    const fs::path target = LinkTheMenuFile(c.relative, c.dangling);
    if (c.emptyMenu) Build({});

    ASSERT_TRUE(SaveMenus(u""));
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    const std::u16string& told = Prompts().Shown()[0].text;
    EXPECT_EQ(Naming(Told(), target), 1u) << ToUtf8(told);
    EXPECT_NE(told.find(c.told), std::u16string::npos) << ToUtf8(told);
    EXPECT_EQ(told.find(u"前のメニューがそのまま残っています") != std::u16string::npos, !c.dangling) << ToUtf8(told);
    if (!c.dangling) {
        EXPECT_EQ(test::ReadBytes(target), before);
    }
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(MenuPath())));
    EXPECT_EQ(fs::exists(MenuPath()), !c.emptyMenu);

    Prompts().Clear();
    ASSERT_TRUE(SaveMenus(u""));
    EXPECT_TRUE(Prompts().Shown().empty()) << "said once";
}

INSTANTIATE_TEST_SUITE_P(
    Save, LinkedMenuFile,
    ::testing::Values(LinkedMenuCase{"WithEntries", false, false, false, u"同じ内容のファイルに置き換えました"},
                      LinkedMenuCase{"Empty", true, false, false, u"同じ内容のファイルに置き換えました"},
                      LinkedMenuCase{"NamedFromItsFolder", false, true, false, u"同じ内容のファイルに置き換えました"},
                      LinkedMenuCase{"LeadingNowhere", false, false, true,
                                     u"Menu.INI はありません。保存はリンク先に書き込まないため、リンクを削除"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCutCase {
    const char* name;
    write_steps::Fault fault;
    bool dangling;
};
void PrintTo(const LinkCutCase& c, std::ostream* os) { *os << c.name; }

class LinkedMenuFileCut : public LinkedMenuFileTest, public ::testing::WithParamInterface<LinkCutCase> {
protected:
    // Runs `work` whole from the disk as it is, to count its steps; gives the step that lets
    // the record of the link go, which `work` must take, and leaves the number of steps in
    // `steps`.
    static int StepThatForgetsTheLink(const std::function<void()>& work, int& steps) {
        int forgets = 0;
        write_steps::Disarm();
        write_steps::Watch([&](const write_steps::Done& done) {
            if (done.kind == write_steps::Kind::Remove && fs::path(done.path) == ReplacedLinkRecord())
                forgets = write_steps::Count();
        });
        work();
        write_steps::Watch(nullptr);
        steps = write_steps::Count();
        EXPECT_GT(forgets, 0);
        return forgets;
    }
    // The first box `work` shows names the file the link led to: where a kill ends it with
    // that box up (RunKilledAt).
    static constexpr test::KilledAt kWhileItsBoxIsUp{0, 1};

    // Cut at `k` (0: killed while its first box is up) by the case's fault: the texts of the
    // boxes `work` answered.
    std::vector<std::u16string> Cut(const std::function<void()>& work, int k) const {
        if (GetParam().fault == write_steps::Fault::Stop) {
            std::vector<std::u16string> answered;
            test::RunKilledAt(work, k == 0 ? kWhileItsBoxIsUp : test::KilledAt{k, 0}, &answered);
            return answered;
        }
        Prompts().Clear();
        write_steps::Arm(k, write_steps::Fault::Fail, EIO);
        work();
        write_steps::Disarm();
        return Told();
    }
    // Where the cuts begin: a kill also comes while the box is up.
    int FirstCut() const { return GetParam().fault == write_steps::Fault::Stop ? 0 : 1; }

    bool LinkStands() const { return fs::is_symlink(fs::symlink_status(MenuPath())); }

    // After a failing disk the editor goes on: a save of the same run, and the boxes it showed
    // that name `target`. None after a kill.
    size_t NamingAtASaveOfTheSameRun(const fs::path& target) const {
        if (GetParam().fault != write_steps::Fault::Fail) return 0;
        Prompts().Clear();
        EXPECT_TRUE(SaveMenus(u""));
        EXPECT_FALSE(Occupied(ReplacedLinkRecord()));
        return Naming(Told(), target);
    }

    // The editor's next start (what it shows goes to `shown`), then a save of what it shows:
    // the boxes each showed that name `target`. Neither names it while the link stands, and
    // the record of the link is gone after them.
    size_t NamingAtTheNextStartAndSave(const fs::path& target, std::string* shown = nullptr) {
        AgeEverything();
        Prompts().Clear();
        const std::string started = NextStart();
        if (shown) *shown = started;
        const bool stood = LinkStands();
        size_t naming = Naming(Told(), target);
        if (stood) {
            EXPECT_EQ(naming, 0u) << "told while the link stands";
        }
        Prompts().Clear();
        EXPECT_TRUE(SaveMenus(u""));
        naming += Naming(Told(), target);
        EXPECT_FALSE(LinkStands());
        EXPECT_FALSE(Occupied(ReplacedLinkRecord()));
        EXPECT_EQ(LeftOvers(), std::vector<std::string>{});
        return naming;
    }
};

// The save cut at each of its steps, by a kill or a failing disk, or killed while its box
// naming the file the link led to is up; then, after a failing disk, a save of the same run;
// then the next start, and a save after it. One box of them all names that file, never while
// the link stands. (A box answered the moment before
// the record of the link goes cannot be told from one killed while it was up: a cut at that
// one step brings it twice, never not at all.) The file the link led to keeps the menu before
// the save throughout, and a box that says the old menu stays finds the menu file holding it.
TEST_P(LinkedMenuFileCut, NamesTheLinkedFileOnceHoweverTheSaveEnds) {
    const LinkCutCase& c = GetParam();
    const std::u16string oldMenuStays = u"前のメニューと右クリックメニューの登録はそのまま残っています";
    const auto save = [] { SaveMenus(u""); };
    StartFrom(kOldMenu, kNewMenu);
    const std::string oldMenuFile = test::ReadBytes(MenuPath());
    const fs::path linked = LinkTheMenuFile(false, c.dangling);
    const std::string oldShown = NextStart();
    Build(kNewMenu);
    Prompts().Clear();
    int steps = 0;
    const int forgets = StepThatForgetsTheLink(save, steps);
    ASSERT_EQ(Naming({Told().front()}, linked), 1u);
    const std::string newShown = NextStart();

    bool toldAtTheStepBefore = false;
    for (int k = FirstCut(); k <= steps; ++k) {
        SCOPED_TRACE(k == 0 ? std::string("killed while its box is up")
                            : "cut at step " + std::to_string(k) + " of " + std::to_string(steps));
        StartFrom(kOldMenu, kNewMenu);
        const fs::path target = LinkTheMenuFile(false, c.dangling);
        // The menu file holds what the link led to (through the link while it stands).
        auto expectTheMenuFileAsTheLinkLed = [&] {
            if (c.dangling)
                EXPECT_FALSE(fs::exists(MenuPath()));
            else
                EXPECT_EQ(test::ReadBytes(MenuPath()), oldMenuFile);
        };
        const std::vector<std::u16string> told = Cut(save, k);
        if (c.fault == write_steps::Fault::Fail)
            for (const std::u16string& text : told)
                if (text.find(oldMenuStays) != std::u16string::npos) expectTheMenuFileAsTheLinkLed();
        const size_t naming = Naming(told, target);
        if (LinkStands()) {
            EXPECT_EQ(naming, 0u) << "told while the link stands";
        }
        // Killed at the step after its box: the disk as the box saw it.
        if (c.fault == write_steps::Fault::Stop && naming == 1 && !toldAtTheStepBefore) expectTheMenuFileAsTheLinkLed();
        toldAtTheStepBefore = naming == 1;
        if (c.dangling) {
            EXPECT_FALSE(fs::exists(target));
        } else {
            EXPECT_EQ(test::ReadBytes(target), oldMenuFile);
        }

        const size_t sameRun = NamingAtASaveOfTheSameRun(target);
        std::string shown;
        EXPECT_EQ(naming + sameRun + NamingAtTheNextStartAndSave(target, &shown), k == forgets ? 2u : 1u);
        EXPECT_TRUE(shown == oldShown || shown == newShown) << shown;
        if (!c.dangling) {
            EXPECT_EQ(test::ReadBytes(target), oldMenuFile);
        }
    }
}

// The save killed while its box naming the file the link led to is up, then the start that
// tells it cut at each of its steps, by a kill or a failing disk, or killed while that box is
// up in turn; then, after a failing disk, a save of the same run; then the next start, and a
// save after it. One box names the file, as above.
TEST_P(LinkedMenuFileCut, NamesTheLinkedFileOnceHoweverTheStartThatTellsItEnds) {
    const LinkCutCase& c = GetParam();
    const auto start = [] {
        ResetMenuSaveState();
        FinishInterruptedSave();
        LoadMenus(u"", 0);
    };
    StartFrom(kOldMenu, kNewMenu);
    const fs::path target = LinkTheMenuFile(false, c.dangling);
    test::RunKilledAt([] { SaveMenus(u""); }, kWhileItsBoxIsUp);
    ASSERT_FALSE(LinkStands());
    ASSERT_TRUE(fs::exists(ReplacedLinkRecord()));
    KeepFolders();
    Prompts().Clear();
    int steps = 0;
    const int forgets = StepThatForgetsTheLink(start, steps);
    ASSERT_EQ(Naming({Told().front()}, target), 1u);

    for (int k = FirstCut(); k <= steps; ++k) {
        SCOPED_TRACE(k == 0 ? std::string("killed while its box is up")
                            : "cut at step " + std::to_string(k) + " of " + std::to_string(steps));
        PutBackFolders();
        const size_t naming = Naming(Cut(start, k), target);
        const size_t sameRun = NamingAtASaveOfTheSameRun(target);
        EXPECT_EQ(naming + sameRun + NamingAtTheNextStartAndSave(target), k == forgets ? 2u : 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Save, LinkedMenuFileCut,
                         ::testing::Values(LinkCutCase{"Killed", write_steps::Fault::Stop, false},
                                           LinkCutCase{"DiskFails", write_steps::Fault::Fail, false},
                                           LinkCutCase{"LeadingNowhereKilled", write_steps::Fault::Stop, true},
                                           LinkCutCase{"LeadingNowhereDiskFails", write_steps::Fault::Fail, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
