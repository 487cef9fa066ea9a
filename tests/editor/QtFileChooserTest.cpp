/*
 * Checks how a file chooser request becomes a Qt open-file dialog. QtFileFilter turns a filter of
 * "description|patterns" pairs into Qt name filters, and MakeOpenFileDialog builds the dialog from
 * the request's filter, start folder and proposed file name. Each dialog test runs in a fresh
 * temporary folder that SetUp fills. It then reads back either the names the dialog's list offers,
 * or the folder the dialog starts in and the text of its file name field.
 */
#include "editor/QtFileChooser.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

#include "editor/QtText.h"
#include "platform/Folders.h"
#include "tests/editor/EditorFixture.h"
#include "tests/support/TestSupport.h"

namespace kb::editor {
namespace {

namespace fs = std::filesystem;

TEST(QtFileFilter, WritesTheFilterAsQtNameFiltersWithTheirWindowsMeaning) {
    // A program filter lists every file; the dialog's own filter then keeps the programs.
    EXPECT_EQ(QtFileFilter(u"実行ファイル|*.exe"), QStringLiteral("実行ファイル (*.exe *)"));
    // Patterns split on ';' are joined with spaces, and pairs are joined with ";;". "*.*" becomes
    // "*", so that names without a dot, such as README, still match as they do on Windows.
    EXPECT_EQ(QtFileFilter(u"画像|*.png;*.jpg|ファイル|*.*"), QStringLiteral("画像 (*.png *.jpg);;ファイル (*)"));
    // An empty filter gives an empty string, not a group with no patterns.
    EXPECT_EQ(QtFileFilter(u""), QString());
}

class FileChooserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
    // Each test gets one subfolder and four one-byte files. Two of the names are program-like:
    // SETUP.EXE by its ending, and tool by its permissions.
    void SetUp() override {
        fs::create_directory(folder() / "sub");
        for (const char* name : {"tool", "notes.txt", "SETUP.EXE", "README"}) test::WriteBytes(folder() / name, "x");
        // tool is the only file given owner execute permission, and it is the file the program
        // filter lists besides SETUP.EXE.
        fs::permissions(folder() / "tool", fs::perms::owner_all);
    }
    fs::path folder() const { return dir_.path(); }

    // The names the dialog's list offers to be chosen, once it has read its folder, in
    // name order.
    static std::string Listed(QFileDialog& dialog) {
        auto* list = dialog.findChild<QListView*>(u"listView"_qs);
        if (!list) return "no list";
        QStringList names;
        // The dialog's model reads the folder in the background, so the list is polled up to 100
        // times at 20 ms, about two seconds. The names are rebuilt each round. If sub never
        // appears, the last round's names are still returned, and the failing comparison shows
        // what was missing.
        for (int attempt = 0; attempt < 100; ++attempt) {
            QTest::qWait(20);
            names.clear();
            const QAbstractItemModel* model = list->model();
            for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
                const QModelIndex index = model->index(row, 0, list->rootIndex());
                // Rows that are present but not enabled are left out, so a file that is shown but
                // cannot be chosen does not count as listed.
                if (model->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
            }
            if (names.contains(u"sub"_qs)) break;  // the folder has been read
        }
        names.sort();
        return names.join(u", "_qs).toStdString();
    }
    test::TempDir dir_;
};

TEST_F(FileChooserTest, UnderTheProgramFilterListsFoldersProgramsAndExeFiles) {
    FileChooserRequest request{u"実行ファイル|*.exe", folders::FromPath(folder()), u""};
    const auto dialog = MakeOpenFileDialog(request);
    // SETUP.EXE is listed despite its upper-case ending, while notes.txt and README are not. The
    // default case-sensitive sort puts upper case before lower case.
    EXPECT_EQ(Listed(*dialog), "SETUP.EXE, sub, tool");
}

TEST_F(FileChooserTest, EveryFileUnderStarDotStar) {
    FileChooserRequest request{u"ファイル|*.*", folders::FromPath(folder()), u""};
    const auto dialog = MakeOpenFileDialog(request);
    EXPECT_EQ(Listed(*dialog), "README, SETUP.EXE, notes.txt, sub, tool");
}

TEST_F(FileChooserTest, StartsInTheRequestsFolderEvenWhenItIsMissing) {
    const fs::path programs = folder() / "ProgramFiles";
    FileChooserRequest request{u"実行ファイル|*.exe", folders::FromPath(programs), u""};
    const auto dialog = MakeOpenFileDialog(request);
    // The folder does not exist on disk, yet the dialog still reports it as its directory and
    // proposes no file name.
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), programs.string());
    EXPECT_TRUE(dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text().isEmpty());
}

TEST_F(FileChooserTest, AProposedFileStartsInItsFolderAMissingOneInTheRequestsFolder) {
    const fs::path programs = folder() / "sub";
    FileChooserRequest request{u"実行ファイル|*.exe", folders::FromPath(programs),
                               folders::FromPath(folder() / "tool")};
    auto dialog = MakeOpenFileDialog(request);
    // The proposed file exists, so the dialog opens in that file's folder rather than the
    // request's sub folder, with the name filled in.
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), folder().string());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text(), u"tool"_qs);
    // A browser that is not installed: its file name in the program folder.
    request.fileName = u"/firefox.exe";
    dialog = MakeOpenFileDialog(request);
    EXPECT_EQ(dialog->directory().absolutePath().toStdString(), programs.string());
    EXPECT_EQ(dialog->findChild<QLineEdit*>(u"fileNameEdit"_qs)->text(), u"firefox.exe"_qs);
}

}  // namespace
}  // namespace kb::editor
