// The dictionary application on the right-click road: DDWin started with one argument of
// five comma-separated fields, the selection last.
#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::ClickOn;

class DictionaryAppRightClick : public test::ProgramPresetRoad {};

TEST_F(DictionaryAppRightClick, StartsDDWinWithTheSelectionInItsLastField) {
    const fs::path ddwin = dir_.path() / "DDWin" / "DDWIN.EXE";  // ".exe" in any letter case
    test::InstallRecorder(ddwin);
    MenuEntry& entry = AddFromPreset(u"アプリケーション", u"DDWinで検索");
    entry.Parameter[0] = folders::FromPath(ddwin);  // chosen in the panel
    entry.Parameter[3] = std::u16string(u"1");      // 同じグループは起動しない
    Save();

    int exitCode = -1;
    const auto records = test::RightClick(entry.Text, ClickOn("MenuExtTextSelect", u"日本 語,\"x\" /y"), &exitCode);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(Started(), (std::vector<std::string>{ddwin.string(), ",1,標準,G1,日本 語,\"x\" /y"}));
    EXPECT_EQ(HandOver(0), u"Fin\r\n");
    EXPECT_TRUE(Opened(records).empty());
}

TEST_F(DictionaryAppRightClick, TheHintLeftAsTheProgramIsReported) {
    AddFromPreset(u"アプリケーション", u"DDWinで検索");
    Save();
    ArgEvent = u"MenuExtTextSelect";
    ArgSelection = u"abc";

    ServeMenuRequest(0);

    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text,
              u"指定された実行ファイル \"DDWinの実行ファイルを選んでください。\" は、存在しません。"
              u"起動したいアプリのインストール先を確認して下さい。");
    EXPECT_EQ(HandOver(0), u"");
    EXPECT_TRUE(NothingStarted());
}

}  // namespace
}  // namespace kb
