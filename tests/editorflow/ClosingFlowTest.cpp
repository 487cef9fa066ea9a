// Starting the editor in an empty data folder and closing it the three ways the close
// question offers, and the launcher's own menu.
#include <QTreeView>
#include <filesystem>

#include "engine/MenuEntry.h"
#include "tests/editorflow/EditorFlow.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCloseQuestion = "終了します。変更を反映しますか？";

TEST_F(EditorFlow, NoEndsTheProgramWithTheWindowSettingsAndNothingOfTheMenu) {
    Answer({QMessageBox::No});
    const int rc = Run({}, [](editor::FormMainWindow& window) {
        EXPECT_EQ(StatusPanel(window, 1), u"0 / 32"_qs);
        CloseWindow(window);
    });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, QString::fromUtf8(kCloseQuestion));
    EXPECT_TRUE(fs::exists(Data() / "SYSTEM.INI"));
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI"));
    EXPECT_TRUE(Registered().empty());
}

TEST_F(EditorFlow, CancelKeepsTheWindowOpenAndWritesNothing) {
    Answer({QMessageBox::Cancel, QMessageBox::No});
    const int rc = Run({}, [this](editor::FormMainWindow& window) {
        CloseWindow(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(fs::exists(Data() / "SYSTEM.INI"));
        CloseWindow(window);  // and now No
    });
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].clicked, QMessageBox::Cancel);
}

// A menu file the reader takes no entry from: with nothing like an entry in it, it is the
// empty menu; with entries the reader cannot take, it is copied aside first and the user
// told. Either way the finish saves the empty menu, which removes the file, and ends the
// program as a save does.
TEST_F(EditorFlow, AMenuFileOfNoEntryIsSavedAsTheEmptyMenu) {
    fs::create_directories(Data());
    WriteBytes(Data() / "Menu.INI", "[SYSTEM]\r\nCOUNT=0\r\n");
    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({}, [](editor::FormMainWindow& window) { CloseWindow(window); }), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, QString::fromUtf8(kCloseQuestion));
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI"));
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI.damaged"));
}

TEST_F(EditorFlow, AMenuFileOfEntriesTheReaderCannotTakeIsCopiedAsideAndSavedOver) {
    fs::create_directories(Data());
    const std::string damaged = ReadBytes(DataFile("menu_count_negative.ini"));
    WriteBytes(Data() / "Menu.INI", damaged);
    Answer({QMessageBox::Ok, QMessageBox::Yes});
    EXPECT_EQ(Run({}, [](editor::FormMainWindow& window) { CloseWindow(window); }), 0);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_TRUE(Boxes()[0].text.contains(u"Menu.INI.damaged"_qs)) << Boxes()[0].text.toStdString();
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI"));
    EXPECT_EQ(ReadBytes(Data() / "Menu.INI.damaged"), damaged);
}

// The launcher keeps its own menu file, registers nothing in the browser and counts its
// entries against its own limit.
TEST_F(EditorFlow, TheLauncherSavesItsOwnMenuAndRegistersNothing) {
    fs::create_directories(Data());
    fs::copy_file(DataFile("menu_earlier_version_text_open_modes.ini"), Data() / "MenuLauncher.INI");
    const auto before = EntriesOf(Data() / "MenuLauncher.INI");
    Answer({QMessageBox::Yes});
    const int rc = Run({"/launcher"}, [](editor::FormMainWindow& window) {
        EXPECT_EQ(StatusPanel(window, 1), u"2 / 1000"_qs);
        EXPECT_EQ(StatusPanel(window, 2), u"あと、998 個登録できます。"_qs);
        CloseWindow(window);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(EntriesOf(Data() / "MenuLauncher.INI"), before);
    EXPECT_FALSE(fs::exists(Data() / "Menu.INI"));
    EXPECT_TRUE(Registered().empty());
    EXPECT_TRUE(fs::is_empty(Data() / "Script"));
}

}  // namespace
}  // namespace kb::test
