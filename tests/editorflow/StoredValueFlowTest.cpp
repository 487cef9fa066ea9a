// A menu file edited by hand holds values the window cannot show as they are, or only
// just: 40,000 characters, a tab, a list position that is no number, quotes and blanks at
// either end. The user shows the entry, opens and closes its name's rename box with F2
// and Enter, ticks another parameter's use box and finishes: the menu file is the file
// that was loaded but for that tick, byte for byte. Likewise for fields no control shows
// while the user types in another row, and for a list or number the user sets to what it
// showed.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/ContextMenu.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/MenuFile.h"
#include "engine/Project.h"
#include "tests/editor/EditorFixture.h"
#include "tests/editorflow/EditorFlow.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

constexpr int kName = -1;  // the entry's name, which the menu tree shows

struct StoredValueCase {
    const char* name;
    std::u16string_view group, title;  // the entry's preset
    int field;                         // a parameter's slot, or kName
    std::u16string value;
    int otherRow;  // the parameter whose use box the user ticks
};
void PrintTo(const StoredValueCase& c, std::ostream* os) { *os << c.name; }

const std::u16string k40000 = std::u16string(39997, u'v') + u"end";

class HeldValueFlow : public EditorFlow {
protected:
    // The menu file and registration of one entry of the preset, made as the program makes
    // it and then edited, as the program would have saved it; returns the entry.
    MenuEntry WriteMenu(std::u16string_view group, std::u16string_view title,
                        const std::function<void(MenuEntry&)>& edit) {
        ResetMenuTree();
        LoadPreset(std::u16string(group), std::u16string(title));
        EXPECT_NE(AddMenuFromPreset(TreeMenu().Find(u"Root"), u"", std::u16string(group), std::u16string(title)),
                  nullptr);
        MenuEntry& entry = Menus.at(0);
        edit(entry);
        fs::create_directories(Data());
        WriteBytes(Data() / "Menu.INI", MenuFileText());
        EXPECT_TRUE(RegisterMenuExt(entry.Text, kMenuExtMarker, (Data() / "Script" / "Script_000.htm").u16string(),
                                    entry.Context, 0, 0));
        const MenuEntry written = entry;
        ResetMenuModel();
        ResetCurrentPreset();
        return written;
    }

    // Whether the menu file holds exactly what a save writes of `entry`.
    bool MenuFileHolds(const MenuEntry& entry) {
        Menus = {entry};
        const std::string text = MenuFileText();
        Menus.clear();
        return ReadBytes(Data() / "Menu.INI") == text;
    }
};

class StoredValueFlow : public HeldValueFlow, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValueFlow, FinishingWritesTheValueBackAsItWasStored) {
    const StoredValueCase& c = GetParam();
    MenuEntry expected = WriteMenu(c.group, c.title, [&c](MenuEntry& entry) {
        (c.field == kName ? entry.Text : entry.Parameter[c.field]) = c.value;
    });
    const std::string loaded = ReadBytes(Data() / "Menu.INI");

    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({},
                  [&](editor::FormMainWindow& window) {
                      const TreeNode* node = TreeMenu().Find(expected.Key);
                      ASSERT_NE(node, nullptr);
                      EXPECT_EQ(node->Text(), expected.Text) << "the tree shows the name whole";
                      QTest::mouseClick(window.TreeMenu()->viewport(), Qt::LeftButton, {},
                                        NodeCenter(window.TreeMenu(), node));
                      ASSERT_EQ(FormMain::Panel().ShownKey, expected.Key);
                      PressKey(Qt::Key_F2);
                      PressKey(Qt::Key_Return);
                      Click(window.findChild<QCheckBox*>(QStringLiteral("CheckPara_%1").arg(c.otherRow)));
                      CloseWindow(window);
                  }),
              0);
    ASSERT_EQ(Boxes().size(), 1u) << "the close question alone";

    expected.FlagUse[c.otherRow] = !expected.FlagUse[c.otherRow];
    const auto saved = EntriesOf(Data() / "Menu.INI");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(c.field == kName ? saved[0].Text : saved[0].Parameter[c.field], c.value);
    EXPECT_EQ(saved[0], expected);
    // The file as loaded, but for the tick: the menu file's own text of the expected entry.
    EXPECT_NE(ReadBytes(Data() / "Menu.INI"), loaded);
    EXPECT_TRUE(MenuFileHolds(expected));
}

// 価格com キーワード検索: 0 a text, 1 and 4 lists (4 used), 3 a number, 5 an unused list.
// ２ちゃんねるブラウザで開く: 0 a program, 1 an option, 3 a text.
constexpr std::u16string_view kKakaku = u"価格com", kKakakuSearch = u"キーワード検索";
constexpr std::u16string_view k2ch = u"２ちゃんねる", k2chOpen = u"２ちゃんねるブラウザで開く";

INSTANTIATE_TEST_SUITE_P(
    , StoredValueFlow,
    ::testing::Values(StoredValueCase{"LongName", kKakaku, kKakakuSearch, kName, k40000, 5},
                      StoredValueCase{"NameWithATab", kKakaku, kKakakuSearch, kName, u"名\t前", 5},
                      StoredValueCase{"NameQuoted", kKakaku, kKakakuSearch, kName, u"\"名前\"", 5},
                      StoredValueCase{"NameWithBlanksAtEitherEnd", kKakaku, kKakakuSearch, kName, u"  名前 ", 5},
                      StoredValueCase{"LongText", kKakaku, kKakakuSearch, 0, k40000, 5},
                      StoredValueCase{"TextWithATab", kKakaku, kKakakuSearch, 0, u"a\tb", 5},
                      StoredValueCase{"TextQuotedWithBlanks", kKakaku, kKakakuSearch, 0, u"  \"a b\" ", 5},
                      StoredValueCase{"ListPositionNotANumber", kKakaku, kKakakuSearch, 1, u"abc", 5},
                      StoredValueCase{"UsedListPositionNotANumber", kKakaku, kKakakuSearch, 4, u"abc", 5},
                      StoredValueCase{"ListPositionAFraction", kKakaku, kKakakuSearch, 4, u"0.6", 5},
                      StoredValueCase{"ListPositionBeyondTheList", kKakaku, kKakakuSearch, 4, u"9", 5},
                      StoredValueCase{"NumberNotANumber", kKakaku, kKakakuSearch, 3, u"abc", 5},
                      StoredValueCase{"NumberAFraction", kKakaku, kKakakuSearch, 3, u"12.5", 5},
                      StoredValueCase{"LongProgram", k2ch, k2chOpen, 0, u"/usr/bin/" + k40000, 1},
                      StoredValueCase{"ProgramWithATab", k2ch, k2chOpen, 0, u"/usr/bin/a\tb", 1},
                      StoredValueCase{"LongTextBesideAProgram", k2ch, k2chOpen, 3, k40000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields held by hand, and what the user does with the mouse and the keys in the window:
// finishing writes the entry as it was held but for the field the user acted on.
struct HeldFieldCase {
    const char* name;
    std::u16string_view group, title;
    void (*hold)(MenuEntry&);
    void (*act)(editor::FormMainWindow&);
    void (*stored)(MenuEntry&);  // what the action changes
};
void PrintTo(const HeldFieldCase& c, std::ostream* os) { *os << c.name; }

class HeldFieldFlow : public HeldValueFlow, public ::testing::WithParamInterface<HeldFieldCase> {};

TEST_P(HeldFieldFlow, FinishingChangesOnlyWhatTheUserActedOn) {
    const HeldFieldCase& c = GetParam();
    MenuEntry expected = WriteMenu(c.group, c.title, c.hold);
    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({},
                  [&](editor::FormMainWindow& window) {
                      const TreeNode* node = TreeMenu().Find(expected.Key);
                      ASSERT_NE(node, nullptr);
                      QTest::mouseClick(window.TreeMenu()->viewport(), Qt::LeftButton, {},
                                        NodeCenter(window.TreeMenu(), node));
                      ASSERT_EQ(FormMain::Panel().ShownKey, expected.Key);
                      c.act(window);
                      CloseWindow(window);
                  }),
              0);
    ASSERT_EQ(Boxes().size(), 1u) << "the close question alone";
    c.stored(expected);
    const auto saved = EntriesOf(Data() / "Menu.INI");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], expected);
    EXPECT_TRUE(MenuFileHolds(expected));
}

// Clicks row k's box and types an x at its end.
template <int k>
void TypeAtTheEndOfRow(editor::FormMainWindow& window) {
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("TextPara_%1").arg(k));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    PressKey(Qt::Key_End);
    TypeKeys("x");
}
// Selects all of row k's box and types a 0 over it.
template <int k>
void TypeZeroOverRow(editor::FormMainWindow& window) {
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("TextPara_%1").arg(k));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    TypeKeys("0");
}
// Chooses the next item of row k's list with the keyboard, then the one it showed.
template <int k>
void ChooseAwayAndBackInRow(editor::FormMainWindow& window) {
    auto* list = window.findChild<QComboBox*>(QStringLiteral("ComboPara_%1").arg(k));
    ASSERT_NE(list, nullptr);
    list->setFocus(Qt::MouseFocusReason);
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Up);
}

INSTANTIATE_TEST_SUITE_P(
    , HeldFieldFlow,
    ::testing::Values(HeldFieldCase{"FieldsNoControlShows", kKakaku, kKakakuSearch,
                                    [](MenuEntry& e) {
                                        e.OpenMode = 2;
                                        e.InsertPosition = 7;
                                        e.Context = 20;
                                        e.Parameter[7] = u"p7";
                                        e.Parameter[20] = u"p20";
                                        e.FlagUse[20] = true;
                                    },
                                    TypeAtTheEndOfRow<0>, [](MenuEntry& e) { e.Parameter[0] += u"x"; }},
                      HeldFieldCase{"FixedRowsValue", u"百度", u"ウェブ検索",
                                    [](MenuEntry& e) { e.Parameter[0] = u"gbk"; }, TypeAtTheEndOfRow<1>,
                                    [](MenuEntry& e) { e.Parameter[1] += u"x"; }},
                      // An insert position on a row the entry does not use: typing in another row
                      // leaves it there.
                      HeldFieldCase{"InsertPositionOnAnUnusedRow", u"百度", u"ウェブ検索",
                                    [](MenuEntry& e) { e.InsertPosition = 2; }, TypeAtTheEndOfRow<1>,
                                    [](MenuEntry& e) { e.Parameter[1] += u"x"; }},
                      HeldFieldCase{"OptionRowsValue", k2ch, k2chOpen, [](MenuEntry& e) { e.Parameter[1] = u"custom"; },
                                    TypeAtTheEndOfRow<3>, [](MenuEntry& e) { e.Parameter[3] += u"x"; }},
                      HeldFieldCase{"ListNotANumberChosenAwayAndBack", kKakaku, kKakakuSearch,
                                    [](MenuEntry& e) { e.Parameter[4] = u"abc"; }, ChooseAwayAndBackInRow<4>,
                                    [](MenuEntry& e) { e.Parameter[4] = u"0"; }},
                      HeldFieldCase{"NumberNotANumberTypedAsShown", kKakaku, kKakakuSearch,
                                    [](MenuEntry& e) { e.Parameter[2] = u"abc"; }, TypeZeroOverRow<2>,
                                    [](MenuEntry& e) { e.Parameter[2] = u"0"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb::test
