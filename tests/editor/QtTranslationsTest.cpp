/*
 * Checks that Qt's built-in texts come out in Japanese in the test application, and that
 * LoadQtTranslations returns null for any folder without a loadable qtbase_ja.qm. The first test
 * reads the standard message box buttons and the labels of Qt's own file dialog. The second test
 * tries a missing file, a file with the wrong content, a named pipe and a folder that does not
 * exist.
 */
#include "editor/QtTranslations.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTranslator>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/editor/EditorFixture.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

class QtTranslationsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
};

// The application speaks Japanese in Qt's own texts, whatever the session's language.
TEST_F(QtTranslationsTest, StandardButtonsAndTheFileDialogSpeakJapanese) {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().startsWith(u"はい"_qs))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().startsWith(u"いいえ"_qs));
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().startsWith(u"キャンセル"_qs));
    // "OK" is the same in both languages, so this line only shows that the button exists with that
    // text.
    EXPECT_TRUE(box.button(QMessageBox::Ok)->text().startsWith(u"OK"_qs));

    QFileDialog dialog;
    // Qt's own widget dialog has labels that come from Qt's translations and can be found by their
    // object names.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QLabel* name = dialog.findChild<QLabel*>(u"fileNameLabel"_qs);
    const QLabel* lookIn = dialog.findChild<QLabel*>(u"lookInLabel"_qs);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(lookIn, nullptr);
    EXPECT_TRUE(name->text().contains(u"ファイル名"_qs)) << name->text().toStdString();
    // Only the absence of the English text is checked, so any Japanese wording passes.
    EXPECT_FALSE(lookIn->text().contains(u"Look in"_qs)) << lookIn->text().toStdString();
}

TEST_F(QtTranslationsTest, AFolderWithoutAUsableFileGivesNone) {
    test::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    EXPECT_EQ(LoadQtTranslations(folder), nullptr);  // no file
    // The name is right but the 64 bytes of 0x01 are not a translation file.
    test::WriteBytes(dir.path() / "qtbase_ja.qm", std::string(64, '\x01'));
    EXPECT_EQ(LoadQtTranslations(folder), nullptr);  // not a translation file
    std::filesystem::remove(dir.path() / "qtbase_ja.qm");
    // Opening a FIFO for reading blocks until a writer appears, so a loader that opened it would
    // hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "qtbase_ja.qm").c_str(), 0600), 0);
    EXPECT_EQ(LoadQtTranslations(folder), nullptr);  // a pipe is no file, and is not waited on
    EXPECT_EQ(LoadQtTranslations(u"/nonexistent/folder"_qs), nullptr);
}

}  // namespace
}  // namespace kb::editor
