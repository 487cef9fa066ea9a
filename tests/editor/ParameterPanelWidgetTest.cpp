// The panel's widgets mirror the engine's panel model and hand the user's actions to it,
// alone and inside the main window.
#include "editor/ParameterPanelWidget.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

#include "editor/ControlFunctions.h"
#include "editor/FormMain.h"
#include "editor/QtText.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "forms/FormMainModel.h"
#include "forms/FormMainPanel.h"
#include "forms/FormMainPanelEntry.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

// A preset with a used locked text row, an unused combo row, a number row and a separator.
void FourRowPreset() {
    // Clears the preset first so that the four rows built below are its only rows. Every Param
    // array then gets exactly one entry per row, so all of them stay parallel and a row's index is
    // the same in each.
    ResetCurrentPreset();
    CurrentPreset.PresetGroup = u"テスト";
    CurrentPreset.PresetTitle = u"検索";
    CurrentPreset.UrlHeader = u"http://s.example/?";
    CurrentPreset.OfferedContext = 0x33;
    CurrentPreset.DefaultContext = 0x1;
    // Puts the insert position on row 0, the used and locked text row, which is why OptionPara_0
    // is expected to be checked once the panel mirrors the model.
    CurrentPreset.DefaultInsertPosition = 0;
    // One row's settings: its kind, default, range, whether it starts in use and whether that use
    // is locked.
    struct P {
        const char16_t* kind;
        const char16_t* def;
        const char16_t* range;
        bool use;
        bool locked;
    };
    // Row 0 is a used, locked text; row 1 an unused combo; row 2 a number ranging 0~9; row 3 a
    // separator.
    for (const P& p : {P{u"Text", u"既定", u"", true, true}, P{u"Combo", u"0", u"", false, false},
                       P{u"Numeric", u"5", u"0~9", true, false}, P{u"Split", u"", u"", false, false}}) {
        CurrentPreset.ParamName.Append(u"名,サブ");
        CurrentPreset.ParamComment.Append(u"");
        CurrentPreset.ParamAttribute.Append(p.kind);
        CurrentPreset.ParamExpression.Append(u"&p=");
        CurrentPreset.ParamDefault.Append(p.def);
        CurrentPreset.ParamRange.Append(p.range);
        CurrentPreset.ParamInitialUse.Append(p.use);
        CurrentPreset.ParamUseLocked.Append(p.locked);
        // Only the combo row owns choices. Its start is the ParamChoice count before its own
        // choices are appended; it is the only combo, so that count is 0 and it gets start 0 and
        // count 2. Every other row gets start -1 and count 0.
        const bool combo = std::u16string_view(p.kind) == u"Combo";
        CurrentPreset.ParamChoiceStart.Append(combo ? CurrentPreset.ParamChoice.Count() : -1);
        CurrentPreset.ParamChoiceCount.Append(combo ? 2 : 0);
        if (combo) {
            CurrentPreset.ParamChoice.Append(u"一\t1");
            CurrentPreset.ParamChoice.Append(u"二\t2");
        }
    }
}

// The panel model, the preset, the menus and the window state are shared globals, so each test
// resets them before it starts and again after it ends.
class PanelWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application has to exist before any widget is made.
        test::EnsureOffscreenApplication();
        ResetProgramState();
        FormMain::ResetPanel();
    }
    // Puts back every global the tests touch, including the menu model and window state that the
    // main-window tests change.
    void TearDown() override {
        FormMain::ResetPanel();
        ResetCurrentPreset();
        ResetProgramState();
        ResetMenuModel();
        FormMain::ResetWindowState();
    }

    // The main window shown, through the editor's host, and a new entry made from the preset
    // (not shown in the panel yet).
    static TreeNode* OpenWithANewEntry(FormMainWindow& window, const char16_t* group, const char16_t* title) {
        // Routes the editor's calls to this window. Each test that uses this helper calls
        // test::RestoreTestHost at its end.
        InstallEditorHost(std::make_shared<test::WindowHost>(&window));
        window.resize(800, 600);
        // The window is shown and made active so that the clicks and keys sent by QTest reach its
        // controls.
        test::ShowActive(&window);
        ResetMenuTree();
        LoadPreset(group, title);
        // The new entry goes under the tree's Root node. It can be null, so callers assert on it.
        return AddMenuFromPreset(TreeMenu().Find(u"Root"), u"", group, title);
    }
};

TEST_F(PanelWidgetTest, MirrorsABuiltPanel) {
    QWidget base;
    // The draw area is owned by base and is deleted with it. Only base is shown, so visibility
    // checks on the rows depend on base being shown.
    auto* draw = new QWidget(&base);
    draw->resize(300, 97);
    QToolBar tbar;
    QLabel title;
    QScrollBar scroll(Qt::Vertical);
    ParameterPanelWidget widget(draw, &tbar, &title, &scroll);
    // With this path set the FireFox button is expected to be enabled. Opera has no path, and its
    // button is expected to be disabled.
    FirefoxExePath = u"/usr/bin/firefox";
    FourRowPreset();
    // The model has to be built before Mirror, which copies the model into the widgets.
    FormMain::BuildParameterPanel();
    widget.Mirror();
    // Shown after mirroring, because isVisible holds only when every ancestor is shown.
    base.show();

    ASSERT_EQ(widget.RowCount(), 4);
    EXPECT_FALSE(draw->isHidden());
    // The draw area's height comes from the model's DrawHeight and not from the 97 set above.
    EXPECT_EQ(draw->height(), FormMain::Panel().DrawHeight);
    // The title reads the group and the title, then a version.
    EXPECT_EQ(title.text(), QStringLiteral("テスト / 検索 v0.00"));
    auto child = [&](const char* name) { return draw->findChild<QWidget*>(QString::fromLatin1(name)); };
    // The kinds: which value control each row shows.
    EXPECT_TRUE(child("TextPara_0")->isVisible());
    // Row 1 is a combo, so it shows a combo box and hides the text box that every row has.
    EXPECT_TRUE(child("ComboPara_1")->isVisible());
    EXPECT_FALSE(child("TextPara_1")->isVisible());
    EXPECT_TRUE(child("TextPara_2")->isVisible());
    // A number row shows both a text box and an up-down control.
    EXPECT_TRUE(child("UpDownPara_2")->isVisible());
    // The separator row shows a line and no use box.
    EXPECT_TRUE(child("LinePara_3")->isVisible());
    EXPECT_FALSE(child("CheckPara_3")->isVisible());
    // Index 4 is one past the last of the four rows: the insert-nowhere option takes the next
    // index after the rows.
    EXPECT_TRUE(child("OptionPara_4")->isVisible()) << "the insert-nowhere option";
    // The enabled states.
    EXPECT_FALSE(child("CheckPara_0")->isEnabled()) << "a locked use box";
    EXPECT_TRUE(static_cast<QCheckBox*>(child("CheckPara_0"))->isChecked());
    EXPECT_FALSE(child("LabelMain_1")->isEnabled()) << "an unused parameter's labels";
    EXPECT_TRUE(static_cast<QRadioButton*>(child("OptionPara_0"))->isChecked());
    // Buttons are looked up by their key strings, and the cases check the state the built model
    // gives each one.
    EXPECT_TRUE(widget.Button(QStringLiteral("通常"))->isChecked());
    EXPECT_FALSE(widget.Button(QStringLiteral("コントロール"))->isVisible());
    EXPECT_TRUE(widget.Button(QStringLiteral("開く：FireFox"))->isEnabled());
    EXPECT_FALSE(widget.Button(QStringLiteral("開く：Opera"))->isEnabled());
    EXPECT_TRUE(widget.Button(QStringLiteral("開く：新しいウィンドウ"))->isChecked());

    // A user's click reaches the model and comes back.
    QTest::mouseClick(static_cast<QCheckBox*>(child("CheckPara_1")), Qt::LeftButton);
    EXPECT_EQ(FormMain::Panel().Rows[1].CheckPara.Value, 1);
    EXPECT_TRUE(static_cast<QCheckBox*>(child("CheckPara_1"))->isChecked());

    // A smaller panel leaves no rows of the bigger one.
    FormMain::ClearParameterPanel(true);
    widget.Mirror();
    EXPECT_EQ(widget.RowCount(), 0);
    EXPECT_TRUE(draw->isHidden());
}

TEST_F(PanelWidgetTest, TheButtonsShowTheirPicturesOnceTheToolbarShows) {
    QWidget base;
    auto* draw = new QWidget(&base);
    QToolBar tbar;
    QLabel title;
    QScrollBar scroll(Qt::Vertical);
    ParameterPanelWidget widget(draw, &tbar, &title, &scroll);
    FourRowPreset();
    FormMain::BuildParameterPanel();
    widget.Mirror();
    // The loop below means something only while the context toolbar is visible.
    ASSERT_TRUE(FormMain::Panel().TBarCtxtVisible);
    int buttons = 0;
    // Entries of the design table that have an empty key are skipped. The 14 counted at the end is
    // the number of keyed entries, so a change to that table has to change this count as well.
    for (const FormMain::TBarCtxtButtonDesign& design : FormMain::kTBarCtxt) {
        const std::u16string_view key = design.key;
        if (key.empty()) continue;
        ++buttons;
        const QAction* button = widget.Button(ToQString(std::u16string(key)));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
    }
    EXPECT_EQ(buttons, 14);
}

// The window's load gives the UI font to the controls it has; the rows added later and the
// insert-nowhere option carry it too.
TEST_F(PanelWidgetTest, EveryRowCarriesTheUiFont) {
    FormMainWindow window;
    QString family;
    // Takes the last installed family that differs from the window's current one, so the check
    // below can tell the applied font apart from the default.
    for (const QString& installed : QFontDatabase::families())
        if (installed != window.font().family()) family = installed;
    ASSERT_FALSE(family.isEmpty());
    // The font is applied before any row exists. The rows built next, and the option, have to take
    // it up when they are made.
    ApplyFontToControls(&window, FromQString(family));
    FourRowPreset();
    FormMain::BuildParameterPanel();
    window.PanelWidget()->Mirror();
    ASSERT_EQ(window.PanelWidget()->RowCount(), 4);
    // All eight named controls exist for each of the four rows, even those a row's kind hides,
    // such as ComboPara_0.
    for (int k = 0; k < 4; ++k)
        for (const char* array : {"CheckPara", "OptionPara", "LabelMain", "LabelSub", "ComboPara", "LabelPara",
                                  "TextPara", "CommandPara"}) {
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(k);
            const QWidget* control = window.Draw()->findChild<QWidget*>(name);
            ASSERT_NE(control, nullptr) << name.toStdString();
            EXPECT_EQ(control->font().family(), family) << name.toStdString();
        }
    EXPECT_EQ(window.PanelWidget()->InsertNowhere()->font().family(), family);
}

TEST_F(PanelWidgetTest, InTheMainWindowEditsReachTheShownEntry) {
    FormMainWindow window;
    TreeNode* node = OpenWithANewEntry(window, u"任意サイト", u"UTF-8");
    ASSERT_NE(node, nullptr);
    // Shows the new entry in the panel, so that the panel's rows are built from its preset.
    FormMain::ShowMenuNode(node);
    ParameterPanelWidget* panel = window.PanelWidget();
    ASSERT_EQ(panel->RowCount(), static_cast<int>(FormMain::Panel().Rows.size()));
    EXPECT_FALSE(window.Draw()->isHidden());
    // Finds the first text-kind row; the loop stops as soon as textRow is set.
    int textRow = -1;
    for (int k = 0; k < panel->RowCount() && textRow < 0; ++k)
        if (FormMain::Panel().Rows[k].Kind == FormMain::ParameterKind::Text) textRow = k;
    ASSERT_GE(textRow, 0);
    auto* box = window.Draw()->findChild<QLineEdit*>(QStringLiteral("TextPara_%1").arg(textRow));
    ASSERT_NE(box, nullptr);
    // Emptied first so the typed keys are the whole value. The click gives the box the keyboard.
    box->clear();
    QTest::mouseClick(box, Qt::LeftButton);
    test::TypeKeys("abc");
    // Each key reaches the entry's Parameter at the same row index, through the index found from
    // the node's key.
    EXPECT_EQ(Menus[FindMenuIndex(node->Key())].Parameter[textRow], u"abc");
    // Puts back the host that was there before InstallEditorHost, before the window goes out of
    // scope.
    test::RestoreTestHost();
}

// An entry whose insert position names a row it does not use (a hand edit, or a file of
// another version): typing in another row and a context button clicked twice leave the
// position where it is, so the search text still goes nowhere.
TEST_F(PanelWidgetTest, InTheMainWindowEditsLeaveAnInsertPositionOnAnUnusedRow) {
    FormMainWindow window;
    TreeNode* node = OpenWithANewEntry(window, u"百度", u"ウェブ検索");
    ASSERT_NE(node, nullptr);
    const int16_t index = FindMenuIndex(node->Key());
    // These asserts pin the preset's default insert position to 1 and row 2 to unused, so the case
    // stays meaningful if the catalogue changes.
    ASSERT_EQ(CurrentPreset.DefaultInsertPosition, 1);
    ASSERT_FALSE(Menus[index].FlagUse[2]);
    // Forces the insert position onto the unused row 2 before the entry is shown.
    Menus[index].InsertPosition = 2;
    FormMain::ShowMenuNode(node);

    auto* box = window.Draw()->findChild<QLineEdit*>(QStringLiteral("TextPara_1"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    test::TypeKeys("k");
    ASSERT_EQ(Menus[index].Parameter[1], u"k");
    // Picks the first enabled context button.
    QAction* button = nullptr;
    for (int i = 0; i < FormMain::kContextButtons && !button; ++i)
        if (FormMain::Panel().TBarCtxt[i].Enabled)
            button = window.PanelWidget()->Button(ToQString(FormMain::Panel().TBarCtxt[i].Key));
    ASSERT_NE(button, nullptr);
    const int16_t context = Menus[index].Context;
    // Two triggers are expected to bring the context back to where it started, which the next
    // assertion checks. Only the insert position is then left to compare.
    button->trigger();
    button->trigger();
    ASSERT_EQ(Menus[index].Context, context);

    EXPECT_EQ(Menus[index].InsertPosition, 2);
    auto* option = window.Draw()->findChild<QRadioButton*>(QStringLiteral("OptionPara_2"));
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isChecked());
    // SEL stands in for the search text. Because the insert position is on an unused row, SEL must
    // not appear anywhere in the address, while row 1's typed "k" must.
    FormMain::ComboSearch().Text = u"SEL";
    std::u16string program;
    const std::u16string address = FormMain::BuildUrlFromPanel(program);
    EXPECT_NE(address.find(u"q1=k&"), std::u16string::npos) << ToQString(address).toStdString();
    EXPECT_EQ(address.find(u"SEL"), std::u16string::npos) << ToQString(address).toStdString();
    test::RestoreTestHost();
}

// A panel of three rows (a text, a text limited to 5, a number) showing entries of them.
class BoxPanelTest : public PanelWidgetTest {
protected:
    void SetUp() override {
        // The base SetUp runs first, because it creates the application that every widget below
        // needs.
        PanelWidgetTest::SetUp();  // the application before any widget
        base_ = std::make_unique<QWidget>();
        base_->resize(400, 120);
        // draw_ is owned by base_ and is deleted with it, so it is a raw pointer.
        draw_ = new QWidget(base_.get());
        draw_->resize(400, 97);
        tbar_ = std::make_unique<QToolBar>();
        title_ = std::make_unique<QLabel>();
        scroll_ = std::make_unique<QScrollBar>(Qt::Vertical);
        widget_ = std::make_unique<ParameterPanelWidget>(draw_, tbar_.get(), title_.get(), scroll_.get());
        // A fresh tree and the loaded preset let AddEntry make entries from that preset.
        ResetMenuTree();
        LoadPreset(u"任意サイト", u"UTF-8");
    }
    void TearDown() override {
        // The panel widget is destroyed before the toolbar, title, scroll bar and base it was
        // given. base_ goes last because it owns draw_. The globals are reset after that.
        widget_.reset();
        scroll_.reset();
        title_.reset();
        tbar_.reset();
        base_.reset();
        PanelWidgetTest::TearDown();
    }

    // Adds an entry holding `stored` in row `row`; returns its index.
    static int16_t AddEntry(int row, const std::u16string& stored) {
        // Each call adds a new entry under Root. Two calls give two entries with their own
        // indexes.
        TreeNode* node = AddMenuFromPreset(TreeMenu().Find(u"Root"), u"", u"任意サイト", u"UTF-8");
        EXPECT_NE(node, nullptr);
        const int16_t index = node ? FindMenuIndex(node->Key()) : 0;
        Menus[index].Parameter[row] = stored;
        return index;
    }
    // Shows entry `index` in the three rows, as a click on its node does, and the window.
    void Show(int16_t index) {
        // Replaces the loaded preset with three rows: a text with no limit, a text whose range is
        // "5", and a number ranging from -999999999 to 0.
        ResetCurrentPreset();
        CurrentPreset.UrlHeader = u"http://s.example/?";
        for (auto [kind, range] :
             {std::pair{u"Text", u""}, std::pair{u"Text", u"5"}, std::pair{u"Numeric", u"-999999999~0"}}) {
            CurrentPreset.ParamName.Append(u"名");
            CurrentPreset.ParamComment.Append(u"");
            CurrentPreset.ParamAttribute.Append(kind);
            CurrentPreset.ParamExpression.Append(u"&p=");
            CurrentPreset.ParamDefault.Append(u"");
            CurrentPreset.ParamRange.Append(range);
            CurrentPreset.ParamInitialUse.Append(true);
            CurrentPreset.ParamUseLocked.Append(false);
            CurrentPreset.ParamChoiceStart.Append(-1);
            CurrentPreset.ParamChoiceCount.Append(0);
        }
        FormMain::BuildParameterPanel();
        // The model's ShownKey is set to the entry's key before the entry's values go into the
        // rows, as a click on its node would set it.
        FormMain::Panel().ShownKey = Menus[index].Key;
        FormMain::ShowMenuEntryInPanel(index);
        // Mirror runs after the model holds the entry's values. The window is then shown active,
        // so that a click can give a box the keyboard.
        widget_->Mirror();
        test::ShowActive(base_.get());
    }
    // Row `row`'s box, clicked so that it has the keyboard.
    QLineEdit* ClickBox(int row) {
        // Returns null when the box is missing, after recording the failure. Otherwise it expects
        // the click to have given that box the focus.
        auto* box = draw_->findChild<QLineEdit*>(QStringLiteral("TextPara_%1").arg(row));
        EXPECT_NE(box, nullptr);
        if (!box) return nullptr;
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), box);
        return box;
    }

    std::unique_ptr<QWidget> base_;
    QWidget* draw_ = nullptr;
    std::unique_ptr<QToolBar> tbar_;
    std::unique_ptr<QLabel> title_;
    std::unique_ptr<QScrollBar> scroll_;
    std::unique_ptr<ParameterPanelWidget> widget_;
};

// A box shows its entry's value whole, however long, and the user's keys change exactly
// what they touch. A preset's limit refuses typing past it, but a longer stored value is
// shown whole and only shrinks.
struct BoxCase {
    // The name becomes the test's name and is what PrintTo prints.
    const char* name;
    int row;  // 0: a text without a limit, 1: a text limited to 5, 2: a number
    std::u16string stored;
    test::BoxAction action;
    std::u16string expected;  // the box's text and the entry's value afterwards
};
// Without this overload, gtest would print each case as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class BoxEdit : public BoxPanelTest, public ::testing::WithParamInterface<BoxCase> {};

// 40003 characters; the trailing "end" shows whether the tail of the value survives being shown
// and edited.
const std::u16string kLong = std::u16string(40000, u'l') + u"end";

TEST_P(BoxEdit, ShowsTheValueWholeAndChangesWhatTheKeysTouch) {
    const BoxCase& c = GetParam();
    const int16_t index = AddEntry(c.row, c.stored);
    Show(index);
    auto* box = draw_->findChild<QLineEdit*>(QStringLiteral("TextPara_%1").arg(c.row));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), ToQString(c.stored)) << "shown whole";
    ASSERT_NE(ClickBox(c.row), nullptr);
    test::Act(c.action);
    // The lengths are compared first, so a mismatch reports two numbers rather than only two
    // 40000-character texts.
    EXPECT_EQ(box->text().size(), static_cast<qsizetype>(c.expected.size()));
    EXPECT_EQ(box->text(), ToQString(c.expected));
    EXPECT_EQ(Menus[index].Parameter[c.row], c.expected);
}

// From the expected values: typing at the end adds "xyz", giving 40006 characters, and a backspace
// leaves 40002. Under the limit of 5, "abc" plus typed keys keeps only "xy" (3 + 2 = 5), and a
// paste keeps five "p". The stored "abcdefgh" is 8 characters: typing cannot grow it, and a
// backspace shrinks it to 7.
INSTANTIATE_TEST_SUITE_P(
    , BoxEdit,
    ::testing::Values(
        BoxCase{"TypingAtTheEndOfALongValue", 0, kLong, test::BoxAction::TypeAtTheEnd, kLong + u"xyz"},
        BoxCase{"BackspaceAtTheEndOfALongValue", 0, kLong, test::BoxAction::BackspaceAtTheEnd,
                kLong.substr(0, kLong.size() - 1)},
        BoxCase{"PastingALongValue", 0, u"short", test::BoxAction::PasteOver, std::u16string(40000, u'p')},
        BoxCase{"ALimitKeepsALongerStoredValue", 1, u"abcdefgh", test::BoxAction::None, u"abcdefgh"},
        BoxCase{"ALimitRefusesTypingPastALongerStoredValue", 1, u"abcdefgh", test::BoxAction::TypeAtTheEnd,
                u"abcdefgh"},
        BoxCase{"ALongerStoredValueShrinksUnderALimit", 1, u"abcdefgh", test::BoxAction::BackspaceAtTheEnd, u"abcdefg"},
        BoxCase{"ALimitRefusesTyping", 1, u"abc", test::BoxAction::TypeAtTheEnd, u"abcxy"},
        BoxCase{"ALimitCutsAPaste", 1, u"abc", test::BoxAction::PasteOver, u"ppppp"},
        BoxCase{"ANumbersBoxShowsTheLowestNumberWhole", 2, u"-999999999", test::BoxAction::None, u"-999999999"}),
    [](const auto& info) { return std::string(info.param.name); });

// The box's Undo: typing undone to the text the entry showed leaves the stored value;
// typing that ends on what the box showed is the user's value. A tab of the stored value
// is shown and stays through the user's keys until they take it away, and an Undo gives it
// back; a tab or line break a paste brings in is left out.
struct UndoCase {
    // keys runs after the box has the keyboard. shown and entry can differ, as in the number case,
    // where the box shows a text that the entry does not store.
    const char* name;
    int row;
    std::u16string stored;
    void (*keys)();
    std::u16string shown;  // the box's text afterwards
    std::u16string entry;  // the entry's value afterwards
};
void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name; }

class BoxUndo : public BoxPanelTest, public ::testing::WithParamInterface<UndoCase> {};

// Ctrl+Z is sent to the focused box.
void Undo() { test::PressKey(Qt::Key_Z, Qt::ControlModifier); }
// The paste goes through the system clipboard, so the box receives the text exactly as a user's
// Ctrl+V would.
void Paste(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
    test::PressKey(Qt::Key_V, Qt::ControlModifier);
}
// Ctrl+A selects the whole text, so the typed text replaces it.
void TypeOver(const char* text) {
    test::PressKey(Qt::Key_A, Qt::ControlModifier);
    test::TypeKeys(text);
}

TEST_P(BoxUndo, GivesTheStoredValueBackOnlyForTypingUndone) {
    const UndoCase& c = GetParam();
    const int16_t index = AddEntry(c.row, c.stored);
    Show(index);
    QLineEdit* box = ClickBox(c.row);
    ASSERT_NE(box, nullptr);
    c.keys();
    EXPECT_EQ(box->text(), ToQString(c.shown));
    EXPECT_EQ(Menus[index].Parameter[c.row], c.entry);
}

// Home then Right puts the cursor after "a", so Delete takes the tab. In the paste case, pasting
// "x" gives "a\tbx", deleting the tab gives "abx", and Undo brings "a\tbx" back. Pasting
// "\tc\r\nd" adds only "cd". The stored number "x" is shown as "0", so typing "0" stores "0",
// while undoing it leaves "0" shown and "x" stored.
INSTANTIATE_TEST_SUITE_P(, BoxUndo,
                         ::testing::Values(UndoCase{"TypingUndone", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_End);
                                                        test::TypeKeys("xy");
                                                        Undo();
                                                    },
                                                    u"a\tb", u"a\tb"},
                                           UndoCase{"TypingTakenBackByHand", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_End);
                                                        test::TypeKeys("x");
                                                        test::PressKey(Qt::Key_Backspace);
                                                    },
                                                    u"a\tb", u"a\tb"},
                                           UndoCase{"TypingAfterTheTab", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_End);
                                                        test::TypeKeys("x");
                                                    },
                                                    u"a\tbx", u"a\tbx"},
                                           UndoCase{"TheTabDeleted", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_Home);
                                                        test::PressKey(Qt::Key_Right);
                                                        test::PressKey(Qt::Key_Delete);
                                                    },
                                                    u"ab", u"ab"},
                                           UndoCase{"TheTabDeletedThenUndone", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_Home);
                                                        test::PressKey(Qt::Key_Right);
                                                        test::PressKey(Qt::Key_Delete);
                                                        Undo();
                                                    },
                                                    u"a\tb", u"a\tb"},
                                           UndoCase{"TheTabDeletedAfterAPasteThenUndone", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_End);
                                                        Paste(u"x");
                                                        test::PressKey(Qt::Key_Home);
                                                        test::PressKey(Qt::Key_Right);
                                                        test::PressKey(Qt::Key_Delete);
                                                        Undo();
                                                    },
                                                    u"a\tbx", u"a\tbx"},
                                           UndoCase{"LinesPastedAfterTheTab", 0, u"a\tb",
                                                    [] {
                                                        test::PressKey(Qt::Key_End);
                                                        Paste(u"\tc\r\nd");
                                                    },
                                                    u"a\tbcd", u"a\tbcd"},
                                           UndoCase{"NumberTypedAsShown", 2, u"x", [] { TypeOver("0"); }, u"0", u"0"},
                                           UndoCase{"NumberTypedAsShownThenUndone", 2, u"x",
                                                    [] {
                                                        TypeOver("0");
                                                        Undo();
                                                    },
                                                    u"0", u"x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Showing another entry starts the box's Undo afresh, even where its text is the one the
// box already holds: an Undo never brings back the text of the entry shown before.
TEST_F(BoxPanelTest, AnUndoNeverReachesBackToTheEntryShownBefore) {
    // After "x" is typed into the first entry it holds "abx", the same text the second entry
    // stores. A box whose Undo carried over would then step back to "ab" and write that into the
    // second entry.
    const int16_t first = AddEntry(0, u"ab");
    const int16_t second = AddEntry(0, u"abx");
    Show(first);
    ASSERT_NE(ClickBox(0), nullptr);
    test::PressKey(Qt::Key_End);
    test::TypeKeys("x");
    ASSERT_EQ(Menus[first].Parameter[0], u"abx");
    Show(second);
    QLineEdit* box = ClickBox(0);
    ASSERT_NE(box, nullptr);
    // Undo right after the second entry is shown has nothing to undo, so both the box and the two
    // entries keep "abx".
    Undo();
    EXPECT_EQ(box->text(), u"abx");
    EXPECT_EQ(Menus[second].Parameter[0], u"abx");
    EXPECT_EQ(Menus[first].Parameter[0], u"abx");
}

}  // namespace
}  // namespace kb::editor
