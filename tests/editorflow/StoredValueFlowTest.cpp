// A menu file edited by hand holds values the window cannot show as they are, or only
// just: 40,000 characters, a tab, a list position that is no number, quotes and blanks at
// either end. The user shows the entry, opens and closes its name's rename box with F2
// and Enter, ticks another parameter's use box and finishes: the menu file is the file
// that was loaded but for that tick, byte for byte.
#include <QCheckBox>
#include <QTest>
#include <QTreeView>
#include <filesystem>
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

class StoredValueFlow : public EditorFlow, public ::testing::WithParamInterface<StoredValueCase> {
protected:
    // The menu file and registration of one entry of the case's preset holding the case's
    // value, as the program would have saved it; returns the entry.
    MenuEntry WriteMenu() {
        const StoredValueCase& c = GetParam();
        ResetMenuTree();
        LoadPreset(std::u16string(c.group), std::u16string(c.title));
        EXPECT_NE(AddMenuFromPreset(TreeMenu().Find(u"Root"), u"", std::u16string(c.group), std::u16string(c.title)),
                  nullptr);
        MenuEntry& entry = Menus.at(0);
        (c.field == kName ? entry.Text : entry.Parameter[c.field]) = c.value;
        fs::create_directories(Data());
        WriteBytes(Data() / "Menu.INI", MenuFileText());
        EXPECT_TRUE(RegisterMenuExt(entry.Text, kMenuExtMarker, (Data() / "Script" / "Script_000.htm").u16string(),
                                    entry.Context, 0, 0));
        const MenuEntry written = entry;
        ResetMenuModel();
        ResetCurrentPreset();
        return written;
    }
};

TEST_P(StoredValueFlow, FinishingWritesTheValueBackAsItWasStored) {
    const StoredValueCase& c = GetParam();
    MenuEntry expected = WriteMenu();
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
    Menus = {expected};
    const std::string text = MenuFileText();
    Menus.clear();
    EXPECT_NE(text, loaded);
    EXPECT_TRUE(ReadBytes(Data() / "Menu.INI") == text);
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

}  // namespace
}  // namespace kb::test
