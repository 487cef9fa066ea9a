#include "editor/QtPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "editor/QtText.h"
#include "foundation/Launch.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

class QtPromptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
};

// A window manager cuts a title longer than the box: a box with a short text is as wide
// as its title needs, with room for the title bar's buttons.
TEST_F(QtPromptTest, ABoxIsWideEnoughForItsTitle) {
    MessageBoxRequest request;
    request.title = std::u16string(kLaunchErrorTitle);
    request.text = u"起動できません。";
    request.icon = MsgIcon::Exclamation;
    request.buttons = MsgButtons::OK;
    const auto box = MakeMessageBox(request);
    box->show();
    EXPECT_EQ(box->windowTitle(), ToQString(request.title));
    const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(box->windowTitle());
    EXPECT_GE(box->width(), titleWidth + 100);
    ASSERT_NE(box->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Ok));
    box->close();
}

}  // namespace
}  // namespace kb::editor
