// A right-click request served by the real executable: the menu file written as the
// editor writes it, the program started as a script starts it, the hand-over file read
// back.
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "foundation/Settings.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "tests/endtoend/ProgramRun.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

namespace fs = std::filesystem;

using test::RunProgram;
using test::Template;

class RequestProcess : public test::ProgramRunTest {
protected:
    void SaveMenu() { ASSERT_TRUE(WriteMenuFile(MenuFileName())); }
};

TEST_F(RequestProcess, EachEncodingGivesItsAddress) {
    struct Case {
        std::u16string title;
        std::string selection;  // as the script sends it: percent-encoded UTF-8
        std::u16string address;
    };
    const Case cases[] = {
        {u"UTF-8", "%E6%97%A5%E6%9C%AC%20a", u"http://s.example/?q=%E6%97%A5%E6%9C%AC+a&x=1"},
        {u"シフトJIS", "%E6%97%A5%E6%9C%AC", u"http://s.example/?q=%93%FA%96%7B&x=1"},
        {u"EUC", "%E6%97%A5%E6%9C%AC", u"http://s.example/?q=%C6%FC%CB%DC&x=1"},
        {u"UNICODE", "%E6%97%A5", u"http://s.example/?q=%u65E5&x=1"},
    };
    for (const Case& c : cases) {
        Menus = {Template(c.title, u"http://s.example/?q=", u"&x=1")};
        SaveMenu();
        EXPECT_EQ(RunProgram({"/m", "0", "/ps", c.selection, "/e", "MenuExtTextSelect"}).status, 0);
        EXPECT_EQ(FromAnsi(test::ReadBytes(HandOver(0))), c.address + u"\r\n") << ToUtf8(c.title);
    }
}

// The scripts start the request program for every right-click: it serves the request
// itself and hands every other start to the window program beside it.
TEST_F(RequestProcess, OnlyARequestIsServedWithoutTheWindowProgram) {
    test::TempDir alone;
    fs::copy_file(fs::path(KB_BUILD_DIR) / "Kesbay.exe", alone.path() / "Kesbay.exe");
    // Without a display (as every run here) the window program ends at once, saying why;
    // without a menu file its start has nothing to tell about one.
    fs::remove(folders::ToPath(MenuFileName()));
    struct Case {
        fs::path program;
        std::vector<std::string> args;
        std::string says;
    };
    const Case cases[] = {
        {fs::path(KB_BUILD_DIR) / "Kesbay.exe", {}, "needs a display"},
        {fs::path(KB_BUILD_DIR) / "Kesbay.exe", {"/m", "x", "/ps", "a"}, "needs a display"},
        {alone.path() / "Kesbay.exe", {"/launcher"}, "cannot start " + (alone.path() / "KesbayWindow.exe").string()},
    };
    for (const Case& c : cases) {
        const auto run = RunProgram(c.args, c.program);
        EXPECT_EQ(run.status, 1) << c.program;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
    Menus = {Template(u"UTF-8", u"http://s.example/?q=", u"")};
    SaveMenu();
    EXPECT_EQ(RunProgram({"/m", "0", "/ps", "a", "/e", "MenuExtTextSelect"}, alone.path() / "Kesbay.exe").status, 0);
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "http://s.example/?q=a\r\n");
}

TEST_F(RequestProcess, AnInjectedSwitchStaysPageText) {
    Menus = {Template(u"UTF-8", u"http://s.example/?q=", u"")};
    SaveMenu();
    // The selection " /launcher /m 0" arrives encoded, so it is one value, not switches.
    EXPECT_EQ(RunProgram({"/m", "0", "/ps", "%20%2Flauncher%20%2Fm%200", "/e", "MenuExtTextSelect"}).status, 0);
    EXPECT_EQ(FromAnsi(test::ReadBytes(HandOver(0))), u"http://s.example/?q=+%2Flauncher+%2Fm+0\r\n");
}

TEST_F(RequestProcess, ALineBreakInThePageValueNeverSplitsTheHandOverLine) {
    // Unencoded, a selection across lines would reach the file as it is.
    Menus = {Template(u"エンコード無し", u"http://s.example/?q=", u"&x=1")};
    SaveMenu();
    EXPECT_EQ(RunProgram({"/m", "0", "/ps", "a%0D%0Ab%0Ac%0D", "/e", "MenuExtTextSelect"}).status, 0);
    EXPECT_EQ(FromAnsi(test::ReadBytes(HandOver(0))), u"http://s.example/?q=abc&x=1\r\n");
}

TEST_F(RequestProcess, BadRequestsAnswerWithAnEmptyLine) {
    Menus = {Template(u"UTF-8", u"http://s.example/?q=", u"")};
    SaveMenu();
    test::WriteBytes(HandOver(5), "http://old.example/\r\n");
    // An index the menu file does not hold: an empty line, the old address gone.
    EXPECT_EQ(RunProgram({"/m", "5", "/ps", "x", "/e", "MenuExtTextSelect"}).status, 0);
    EXPECT_EQ(test::ReadBytes(HandOver(5)), "\r\n");
    // Unknown context whose precedence finds nothing: an empty line.
    EXPECT_EQ(RunProgram({"/m", "0", "/pl", "undefined", "/e", "MenuExtUnknown"}).status, 0);
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "\r\n");
}

TEST_F(RequestProcess, ADamagedMenuFileNeverCrashesTheRequest) {
    test::WriteBytes(folders::ToPath(MenuFileName()),
                     std::string("[SYSTEM]\r\nCOUNT=99999\r\n[MENU_0000]\r\nGROUP=\x81\r\n\0\xff garbage", 48));
    EXPECT_EQ(RunProgram({"/m", "0", "/ps", "x", "/e", "MenuExtTextSelect"}).status, 0);
    EXPECT_EQ(test::ReadBytes(HandOver(0)), "\r\n");
}

}  // namespace
}  // namespace kb
