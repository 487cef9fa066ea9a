// The board-browser entry on the whole right-click road: the stand-in right-clicks a
// link, the program starts the board browser (the recording stand-in program, installed
// where the user would pick it) and answers the script with "Fin".
#include <gtest/gtest.h>

#include "engine/IeMenuEdit.h"
#include "engine/Request.h"
#include "platform/CodePage.h"
#include "tests/endtoend/ProgramPresetRoad.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

class BoardBrowserRightClick : public test::ProgramPresetRoad {
protected:
    void SetUp() override {
        ProgramPresetRoad::SetUp();
        // Where the program-file chooser starts: the user picks the browser there.
        board_ = folders::ProgramFilesFolder() / "Jane Style" / "Jane2ch.exe";
        test::InstallRecorder(board_);
    }

    // An entry made from the preset, its program chosen and both switches ticked.
    void SaveBoardEntry() {
        MenuEntry& entry = AddFromPreset(u"２ちゃんねる", u"２ちゃんねるブラウザで開く");
        entry.Parameter[0] = folders::FromPath(board_);
        entry.FlagUse[1] = entry.FlagUse[2] = true;
        Save();
    }

    fs::path board_;
};

TEST_F(BoardBrowserRightClick, StartsTheBoardBrowserWithItsSwitchesAndTheLinkAsOneArgument) {
    SaveBoardEntry();
    test::PageClick click;
    click.event = "MenuExtAnchor";
    click.url = u"http://page.example/";
    click.title = u"スレ一覧";
    // Blanks, quotes and a switch of its own: still one argument.
    click.link = u"http://hayabusa.2ch.net/test/read.cgi/news/1/ \"x\" -q&b=1";

    int exitCode = -1;
    const std::vector<test::Record> records = test::RightClick(u"２ちゃんねるブラウザで開く", click, &exitCode);

    ASSERT_EQ(exitCode, 0);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], (test::Record{u"offered", u"yes"}));
    const auto started = test::WaitForRecord(record_);
    ASSERT_TRUE(started) << "the board browser was not started";
    EXPECT_EQ(started->argv, (std::vector<std::string>{board_.string(), "-h", "-b", ToUtf8(*click.link)}));
    EXPECT_EQ(test::ReadBytes(folders::ToPath(HandOverFileName(0))), "Fin\r\n");
    EXPECT_TRUE(Opened(records).empty()) << "a program entry opens no browser window";
}

}  // namespace
}  // namespace kb
