// A menu and its registration as an earlier version of the program left them: open
// types ("FLAG NEW WINDOW=True"), an entry without STYLE, a batch group, texts with the
// code page's own wave dash and full-width hyphen. The editor opens them, saves them
// without losing anything and opens the saved menu the same way again.
#include <QTreeView>
#include <filesystem>

#include "platform/CodePage.h"
#include "tests/editorflow/EditorFlow.h"

namespace kb::test {
namespace {

namespace fs = std::filesystem;

// The menu tree's rows as "text" and "  member" lines, in the order shown.
QStringList TreeRows(const QTreeView& view) {
    QStringList rows;
    const QAbstractItemModel* model = view.model();
    const QModelIndex root = model->index(0, 0);  // "IEメニュー"
    for (int r = 0; r < model->rowCount(root); ++r) {
        const QModelIndex top = model->index(r, 0, root);
        rows << top.data().toString();
        for (int m = 0; m < model->rowCount(top); ++m) rows << u"  "_qs + model->index(m, 0, top).data().toString();
    }
    return rows;
}

TEST_F(EditorFlow, AnEarlierVersionsMenuOpensAndSavesWithoutLoss) {
    fs::create_directories(Data());
    fs::create_directories(RegistryFile().parent_path());
    fs::copy_file(DataFile("menu_earlier_version_text_open_modes.ini"), Data() / "Menu.INI");
    fs::copy_file(DataFile("registry_earlier_version_menu.reg"), RegistryFile());
    const auto before = EntriesOf(Data() / "Menu.INI");
    ASSERT_EQ(before.size(), 4u);
    const QStringList shown{u"まとめて～検索－"_qs, u"  Google イメージ"_qs, u"  ～波ダッシュ－全角"_qs, u"辞書で調べる"_qs};

    Answer({QMessageBox::Yes});
    EXPECT_EQ(Run({}, [&](editor::FormMainWindow& window) {
                  EXPECT_EQ(TreeRows(*window.TreeMenu()), shown);
                  EXPECT_EQ(StatusPanel(window, 1), u"2 / 32"_qs);
                  CloseWindow(window);
              }),
              0);
    ASSERT_EQ(Boxes().size(), 1u);  // the close question, and no notice about the menu

    EXPECT_EQ(EntriesOf(Data() / "Menu.INI"), before);
    const std::string saved = ReadBytes(Data() / "Menu.INI");
    EXPECT_EQ(saved.find("FLAG NEW WINDOW=True"), std::string::npos);  // written as the number it meant
    EXPECT_NE(saved.find(ToAnsi(u"TEXT=～波ダッシュ－全角\r\n")), std::string::npos);
    const std::vector<std::pair<std::u16string, int>> registered{{u"まとめて～検索－", 1}, {u"辞書で調べる", 0}};
    EXPECT_EQ(Registered(), registered);
    EXPECT_TRUE(fs::exists(Data() / "Script" / "Script_000.htm"));
    EXPECT_TRUE(fs::exists(Data() / "Script" / "Script_001.htm"));

    // The next start shows the saved menu as the first showed the earlier one.
    Answer({QMessageBox::No});
    EXPECT_EQ(Run({}, [&](editor::FormMainWindow& window) {
                  EXPECT_EQ(TreeRows(*window.TreeMenu()), shown);
                  CloseWindow(window);
              }),
              0);
    EXPECT_EQ(EntriesOf(Data() / "Menu.INI"), before);
}

}  // namespace
}  // namespace kb::test
