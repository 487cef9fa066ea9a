/*
 * Tests how a message box request travels to a separate window program and how its answer comes
 * back. A request is turned into dialog arguments and read back, and malformed argument lists are
 * expected to give no request. WindowProgramBoxes puts a shell script named "window" in a
 * temporary program folder and lets QtHost run it. The script records its arguments and ends in
 * the way each case sets, so a box's answer comes from the exit code and a folder choice from the
 * script's output.
 */
#include "platform/EditorLibrary.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::editor_library {
namespace {

TEST(DialogArguments, CarryTheBoxWhole) {
    // The text holds CRLF and a line that looks like dialog arguments, to check that the text
    // travels as one argument, whole.
    const MessageBoxRequest request{u"一行目\r\n--dialog folder \"x\"", u"題名", MsgIcon::Question,
                                    MsgButtons::YesNoCancel, 3};
    const auto back = MessageFromDialogArguments(MessageDialogArguments(request));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text, request.text);
    EXPECT_EQ(back->title, request.title);
    EXPECT_EQ(back->icon, request.icon);
    EXPECT_EQ(back->buttons, request.buttons);
    EXPECT_EQ(back->defaultButton, request.defaultButton);
}

TEST(DialogArguments, AnythingElseAsksForNoBox) {
    // Each list breaks a six-entry message list in one way: the count, the kind, the icon, the
    // buttons, the default button, or the number format.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"message", "t", "c", "48", "0"},
        {"message", "t", "c", "48", "0", "1", "extra"},
        {"folder", "t", "c", "48", "0", "1"},
        {"message", "t", "c", "47", "0", "1"},   // no such icon
        {"message", "t", "c", "48", "6", "1"},   // no such buttons
        {"message", "t", "c", "48", "0", "4"},   // no fourth button
        {"message", "t", "c", "48 ", "0", "1"},  // not a plain number
        {"message", "t", "c", "", "0", "1"},
    };
    for (const auto& arguments : bad)
        EXPECT_FALSE(MessageFromDialogArguments(arguments)) << ::testing::PrintToString(arguments);
}

// The request program's boxes come from runs of the window program: here a stand-in
// that ends as told.
class WindowProgramBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        // Pointing the program folder at the temporary directory lets UseWindowProgram("window")
        // find the script there.
        app::SetProgramFolder(dir_.path());
        UseWindowProgram("window");
    }
    void TearDown() override {
        // Clears the window program and restores the saved folder, so later tests are unaffected.
        UseWindowProgram({});
        app::SetProgramFolder(savedFolder_);
    }
    void StandIn(const std::string& body) {
        // The shebang makes the file a shell script, and the chmod to 0700 lets it run.
        test::WriteBytes(dir_.path() / "window", "#!/bin/sh\n" + body + "\n");
        ::chmod((dir_.path() / "window").c_str(), 0700);
    }
    std::string Arguments() { return test::ReadBytes(dir_.path() / "args"); }
    test::TempDir dir_;
    const std::filesystem::path savedFolder_ = app::ProgramFolder();
    // Qt's offscreen platform needs no display for the test's runs.
    test::ScopedEnv display_{"QT_QPA_PLATFORM", "offscreen"};
};

TEST_F(WindowProgramBoxes, ABoxAnswersWithTheButtonTheWindowProgramEndsWith) {
    const MessageBoxRequest request{u"本文", u"題名", MsgIcon::Exclamation, MsgButtons::YesNo, 2};
    struct Case {
        const char* exit;
        MsgResult answer;
    };
    // A code that is none of the box's buttons, or a failed run, takes the default button.
    const Case cases[] = {{"exit 6", MsgResult::Yes},
                          {"exit 7", MsgResult::No},
                          {"exit 1", MsgResult::No},
                          {"exit 125", MsgResult::No},
                          {"kill -KILL $$", MsgResult::No}};
    for (const Case& c : cases) {
        // Each case rewrites the script so that it records every argument on its own line in
        // "args" and then ends as the case says.
        StandIn("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"; " + std::string(c.exit));
        EXPECT_EQ(QtHost()->ShowMessage(request), c.answer) << c.exit;
    }
    // Only the last run's arguments remain: "--dialog", the kind, text, title, then the icon and
    // buttons as numbers and the default button 2.
    EXPECT_EQ(Arguments(), "--dialog\nmessage\n本文\n題名\n48\n4\n2\n");
}

TEST_F(WindowProgramBoxes, TheFolderChooserGivesWhatTheWindowProgramWrote) {
    // Whatever the script prints becomes the chosen folder.
    StandIn("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args\"; printf '/home/u/フォルダ'");
    EXPECT_EQ(QtHost()->ChooseFolder(u"選んで"), u"/home/u/フォルダ");
    EXPECT_EQ(Arguments(), "--dialog\nfolder\n選んで\n");
    StandIn("exit 1");
    EXPECT_EQ(QtHost()->ChooseFolder(u"選んで"), std::nullopt);
    // A nonzero exit gives no folder, even after something was printed.
    StandIn("printf /x; exit 125");
    EXPECT_EQ(QtHost()->ChooseFolder(u"選んで"), std::nullopt);
}

}  // namespace
}  // namespace kb::editor_library
