/*
 * Tests the editor's control helpers on widgets parented to one bare QWidget. It checks which
 * installed Japanese font is chosen, how a font reaches controls picked by their object names, and
 * the select-all and combo drop-height helpers. The fixture clears the shared UiFontName before
 * and after each test, because ApplyFontToControls falls back to it when passed an empty name.
 */
#include "editor/ControlFunctions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <gtest/gtest.h>

#include "editor/QtText.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

class ControlFunctions : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
    void SetUp() override { UiFontName.clear(); }
    void TearDown() override { UiFontName.clear(); }

    // Creates a child of form with the given object name; form owns and deletes it. The object
    // name is what ApplyFontToControls matches on.
    template <typename W>
    W* Add(const char* name) {
        auto* w = new W(&form);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }
    QWidget form;
};

TEST_F(ControlFunctions, ChoosesAnInstalledJapaneseFont) {
    // Skipped where the fallback font is missing, since the expected choice depends on it.
    if (!IsFontInstalled(u"Noto Sans CJK JP")) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    // The proportional IPA font where it is installed, since the panel's boxes fit it.
    EXPECT_EQ(ChooseUiFont(false), IsFontInstalled(u"IPAPGothic") ? u"IPAPGothic" : u"Noto Sans CJK JP");
    EXPECT_FALSE(IsFontInstalled(u"noto sans cjk jp"));  // the name is compared exactly
    EXPECT_FALSE(IsFontInstalled(u"No Such Font"));
}

TEST_F(ControlFunctions, TheFontGoesToTheTextControlsByTheirNames) {
    auto* tree = Add<QLabel>("TreeMenu");
    auto* label = Add<QLabel>("LabelGroupTitle");
    auto* combo = Add<QComboBox>("ComboPara_3");
    auto* bar = Add<QLabel>("SBar");
    auto* toolbar = Add<QToolBar>("TBar");
    auto* picture = Add<QLabel>("PictureTitle");
    const QString before = toolbar->font().family();

    // With an empty argument and an empty UiFontName, fonts stay as they were. The tree label is
    // compared with the toolbar's starting family.
    ApplyFontToControls(&form, u"");  // no UI font chosen: nothing changes
    EXPECT_EQ(tree->font().family(), before);

    UiFontName = u"Test Font";
    ApplyFontToControls(&form, u"");
    // The tree, group-title label, parameter combo and status label take the font, while the
    // toolbar and picture label keep their own.
    for (QWidget* w : std::initializer_list<QWidget*>{tree, label, combo, bar})
        EXPECT_EQ(w->font().family(), u"Test Font"_qs) << w->objectName().toStdString();
    EXPECT_EQ(toolbar->font().family(), before);
    EXPECT_EQ(picture->font().family(), before);

    ApplyFontToControls(&form, u"Other Font");  // a name given wins
    EXPECT_EQ(tree->font().family(), u"Other Font"_qs);
}

TEST_F(ControlFunctions, TextAndListHelpers) {
    auto* box = Add<QLineEdit>("TextPara_0");
    box->setText(u"日本語"_qs);
    SelectAllText(box);
    EXPECT_EQ(box->selectedText(), u"日本語"_qs);
    auto* combo = Add<QComboBox>("ComboSearch");
    // The 100 given must come back unchanged as maxVisibleItems.
    SetComboDropHeight(combo, 100);
    EXPECT_EQ(combo->maxVisibleItems(), 100);
}

}  // namespace
}  // namespace kb::editor
