// In the editor the end of the program leaves the event loop with its exit code instead
// of exiting under Qt's feet.
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/FormMain.h"
#include "editor/QtPrompt.h"
#include "platform/App.h"
#include "tests/editor/EditorFixture.h"

namespace kb::editor {
namespace {

class EndOfProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::EnsureOffscreenApplication(); }
    void TearDown() override {
        TakePendingExit();
        test::LetLoopsRunAgain();
    }

    // Runs an event loop until something leaves it; its exit code (-1 after 5 s).
    static int RunLoop() {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, [&] { loop.exit(-1); });
        return loop.exec();
    }
};

TEST_F(EndOfProgram, AHandlerThatEndsTheProgramLeavesTheLoopWithItsCode) {
    bool after = false;
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(RunHandler([&] {
            app::EndProgram(3);
            after = true;
        }));
    });
    EXPECT_EQ(RunLoop(), 3);
    EXPECT_FALSE(after);
    EXPECT_EQ(TakePendingExit(), std::nullopt);
}

TEST_F(EndOfProgram, AHandlerOutsideTheGuardIsCaughtByTheApplication) {
    QTimer::singleShot(0, [] { app::EndProgram(4); });
    EXPECT_EQ(RunLoop(), 4);
}

TEST_F(EndOfProgram, BeforeTheLoopRunsTheCodeWaitsForIt) {
    EXPECT_FALSE(RunHandler([] { app::EndProgram(5); }));
    EXPECT_EQ(TakePendingExit(), 5);
    // Later loops still run until they are left: nothing asked Qt to leave a loop that
    // was not running.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, [&] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7);
}

}  // namespace
}  // namespace kb::editor
