// The editor as a person meets it: the built program on a real X server (Xvfb, no window
// manager) driven by real mouse and keyboard input (xdotool). Each test builds a small
// menu in a fresh KESTRELBAY_ROOT, starts Kesbay.exe, acts as a user would and ends with
// the finish button; it then checks what the user gets: the menu file and the registry
// under the root, and the arguments of a stand-in opener in place of xdg-open. Skipped
// when Xvfb or xdotool is missing (tools/install-deps.sh installs both).
#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
#include "engine/Program.h"
#include "engine/Startup.h"
#include "forms/FormMainLayout.h"
#include "foundation/TreeModel.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

extern char** environ;

namespace kb::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The height of a row of the menu tree in the window's UI font (measured on a screenshot;
// a font of another size moves the rows).
constexpr int kRowHeight = 20;
// Long enough for a sanitized build on a busy machine; a run that needs it has failed.
constexpr auto kPatience = 30s;

// A child process with the test's own environment; killed when
// still running at the end.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Kill(); }

    // Starts argv[0] (looked up in PATH); it dies with this process, whatever ends it.
    // `keepFd` is handed on as `asFd`; the output goes nowhere.
    bool Start(std::vector<std::string> argv, int keepFd = -1, int asFd = -1) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            if (keepFd >= 0) dup2(keepFd, asFd);
            execvp(args[0], args.data());
            _exit(127);
        }
        return pid_ > 0;
    }
    // The exit code once it ended by itself within the time; nothing otherwise.
    std::optional<int> Wait(std::chrono::milliseconds patience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (pid_ > 0) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return std::nullopt;
            }
            if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(10ms);
        }
        return std::nullopt;
    }
    bool Running() const { return pid_ > 0; }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

class XSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!process::FindInPath("Xvfb") || !process::FindInPath("xdotool"))
            GTEST_SKIP() << "needs Xvfb and xdotool (tools/install-deps.sh installs them)";
        StartXServer();
        InstallOpenerLog(bin_ / "xdg-open");
        app::SetProgramFolder(KB_BUILD_DIR);  // PresetTree.TXT lies beside the program
    }
    void TearDown() override {
        editor_.Kill();
        xserver_.Kill();
        app::SetProgramFolder({});
        SetCommandLineText(u"");
        ResetProgramState();
        ResetMenuModel();
    }

    // The menu the editor finds at its start: built and saved as the editor would.
    template <typename Build>
    void SavedMenu(Build build) {
        SetCommandLineText(u"");
        ReadLauncherSwitch();
        InitializeApplication();
        TreeNode* root = TreeMenu().Find(u"Root");
        ASSERT_NE(root, nullptr);
        build(root);
        ASSERT_TRUE(SaveMenus(u""));
        LetGoOfDataFolder();  // this editor ends here, as the built one will find it
        ResetProgramState();
        ResetMenuModel();
    }
    static void Entry(TreeNode* at, const char16_t* group, const char16_t* title) {
        EXPECT_TRUE(AddSampleMenu(at, group, title)) << ToUtf8(title);
    }

    // Starts the program with `arguments` and waits for its main window, which then has
    // the keyboard's focus.
    void StartEditor(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> argv{(fs::path(KB_BUILD_DIR) / "Kesbay.exe").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ASSERT_TRUE(editor_.Start(argv));
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (window_.empty()) {
            // The caption is the title and the version ("Kestrelbay 1.00").
            window_ = FirstLine(Xdo({"search", "--onlyvisible", "--name", "^Kestrelbay.* [0-9]+[.][0-9]+$"}));
            ASSERT_TRUE(editor_.Running()) << "the editor ended before its window showed";
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window showed";
            if (window_.empty()) std::this_thread::sleep_for(50ms);
        }
        Xdo({"windowfocus", "--sync", window_});
        // Where the window laid its panes out: the layout function on its client size, and
        // the split of a start without settings (0).
        FormMain::LayoutInput in;
        in.ShapeSplitTop = -FormMain::Design::ShapeSplit.Height / 2.0;
        in.SplitOffset = static_cast<int16_t>(in.ShapeSplitTop + 1);
        for (const std::string& line : Lines(Xdo({"getwindowgeometry", "--shell", window_}))) {
            if (line.starts_with("WIDTH=")) in.Width = std::stoi(line.substr(6));
            if (line.starts_with("HEIGHT=")) in.Height = std::stoi(line.substr(7));
        }
        layout_ = FormMain::LayOut(in);
    }
    // The program's exit code once the window went (the finish button saves and ends).
    int Finish() {
        Click(layout_.CommandFinish.Left + layout_.CommandFinish.Width / 2,
              layout_.CommandFinish.Top + layout_.CommandFinish.Height / 2);
        const std::optional<int> rc = editor_.Wait(kPatience);
        EXPECT_TRUE(rc) << "the program did not end after the finish button";
        return rc.value_or(-1);
    }

    // Input.
    std::string Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        const auto done = process::RunAndWait(*process::FindInPath("xdotool"), args);
        // A search that finds nothing fails too.
        EXPECT_TRUE(done && (done->exitCode == 0 || args[1] == "search")) << "xdotool " << args[1] << " failed";
        return done ? done->output : std::string();
    }
    void MoveTo(int x, int y) {
        Xdo({"mousemove", "--window", window_, "--sync", std::to_string(x), std::to_string(y)});
    }
    void Click(int x, int y) {
        MoveTo(x, y);
        Xdo({"click", "1"});
    }
    void Keys(std::vector<std::string> keys) {
        keys.insert(keys.begin(), "key");
        Xdo(keys);
    }
    void Type(const std::string& text) { Xdo({"type", "--delay", "15", text}); }
    // The middle of the menu tree's row `k` (0: "Root"), a little right of the text's start.
    std::pair<int, int> Row(int k) const {
        const FormMain::Rect& tree = layout_.TreeMenu;
        return {tree.Left + 100, tree.Top + 1 + k * kRowHeight + kRowHeight / 2};
    }
    void ClickRow(int k) {
        const auto [x, y] = Row(k);
        Click(x, y);
    }
    // Into the value control of the panel's row that starts `top` pixels into the panel,
    // `height` high (the value controls start 192 pixels from its left).
    void ClickPanelRow(int top, int height) {
        const FormMain::Rect& base = layout_.Base;
        Click(base.Left + 192 + 30, base.Top + top + height / 2);
    }
    void ClickSearchBox() {
        const FormMain::Rect& box = layout_.ComboSearch;
        Click(box.Left + box.Width - 60, box.Top + box.Height / 2);
    }
    // A node dragged with the mouse from row `from` to row `to`: pressed, moved in steps
    // past the drag distance and over the target, released.
    void DragRow(int from, int to) {
        const auto [x, y0] = Row(from);
        const int y1 = Row(to).second;
        MoveTo(x, y0);
        Xdo({"mousedown", "1"});
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) {
            MoveTo(x + 2 * i, y0 + (y1 - y0) * i / steps);
            std::this_thread::sleep_for(20ms);  // the drag's own loop follows the pointer
        }
        MoveTo(x, y1);
        Xdo({"mouseup", "1"});
        std::this_thread::sleep_for(200ms);  // the drop ends in the window's own loop
    }

    // What the user gets.
    std::vector<std::string> Opened() const { return OpenerLog(log_); }
    std::vector<std::string> WaitForOpened(size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (Opened().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        return Opened();
    }
    fs::path Data() const { return root_.path() / "AppData" / "Kestrelbay"; }
    std::vector<MenuEntry> SavedEntries() const {
        Menus.clear();
        ReadMenuFile(folders::FromPath(Data() / "Menu.INI"));
        std::vector<MenuEntry> entries = std::move(Menus);
        Menus.clear();
        return entries;
    }
    static std::vector<std::u16string> Registered() {
        return registry::SubKeyNames(registry::Root::CurrentUser, u"Software\\Microsoft\\Internet Explorer\\MenuExt")
            .value_or(std::vector<std::u16string>{});
    }
    static const MenuEntry* Find(const std::vector<MenuEntry>& entries, std::u16string_view text) {
        for (const MenuEntry& e : entries)
            if (e.Text == text) return &e;
        return nullptr;
    }

private:
    // An X server of its own on the first free display.
    void StartXServer() {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        const bool started = xserver_.Start(
            {"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, fds[1], 3);
        close(fds[1]);
        std::string display;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (started && poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') display += c;
        close(fds[0]);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        display_.emplace("DISPLAY", (":" + display).c_str());
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start));
        return lines;
    }
    static std::string FirstLine(const std::string& text) {
        const auto lines = Lines(text);
        return lines.empty() ? std::string() : lines.front();
    }

    TempDir root_;
    ScopedEnv rootVariable_{"KESTRELBAY_ROOT", root_.path().c_str()};
    fs::path bin_ = root_.path() / "bin";
    fs::path log_ = root_.path() / "opened.log";
    ScopedEnv path_{"PATH", (bin_.string() + ":" + std::getenv("PATH")).c_str()};
    ScopedEnv logVariable_{"KB_OPEN_LOG", log_.c_str()};
    ScopedEnv platform_{"QT_QPA_PLATFORM", nullptr};  // the real X server, not the tests' offscreen one
    std::optional<ScopedEnv> display_;
    Child xserver_;
    Child editor_;
    std::string window_;
    FormMain::Layout layout_;
};

// A click shows an entry; a word typed into the search box browses it with Enter and with
// the keypad's Enter, and both words stay in the search history.
TEST_F(XSession, AClickedEntryBrowsesTheTypedWordOnEnter) {
    SavedMenu([](TreeNode* root) {  // the top level comes back in name order
        Entry(root, u"Amazon", u"商品サーチ");
        Entry(root, u"YAHOO", u"検索");
    });
    StartEditor();
    ClickRow(2);
    ClickSearchBox();
    Type("kestrel");
    Keys({"Return"});
    ASSERT_EQ(WaitForOpened(1).size(), 1u);
    Keys({"ctrl+a"});
    Type("falcon");
    Keys({"KP_Enter"});
    const auto opened = WaitForOpened(2);
    EXPECT_EQ(Finish(), 0);

    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0].find("yahoo"), std::string::npos) << opened[0];
    EXPECT_NE(opened[0].find("kestrel"), std::string::npos) << opened[0];
    EXPECT_NE(opened[1].find("falcon"), std::string::npos) << opened[1];
    const std::string history = ReadBytes(Data() / "SearchHistory.TXT");
    EXPECT_NE(history.find("kestrel"), std::string::npos);
    EXPECT_NE(history.find("falcon"), std::string::npos);
}

// F2 renames the node chosen with the arrow key in place; the Enter that ends the rename
// leaves the panel on the entry it showed, which the search box's Enter then browses.
TEST_F(XSession, F2RenamesInPlaceAndEnterLeavesThePanelAsItWas) {
    SavedMenu([](TreeNode* root) {  // the top level comes back in name order
        Entry(root, u"Amazon", u"商品サーチ");
        Entry(root, u"YAHOO", u"検索");
    });
    StartEditor();
    ClickRow(1);
    Keys({"Down", "F2"});
    Type("renamed");
    Keys({"Return"});
    ClickSearchBox();
    Type("kestrel");
    Keys({"Return"});
    const auto opened = WaitForOpened(1);
    EXPECT_EQ(Finish(), 0);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("amazon"), std::string::npos) << "the shown entry, not the renamed one: " << opened[0];
    const auto entries = SavedEntries();
    ASSERT_NE(Find(entries, u"renamed"), nullptr);
    EXPECT_EQ(Find(entries, u"renamed")->Group, u"YAHOO");
    const auto registered = Registered();
    EXPECT_NE(std::find(registered.begin(), registered.end(), u"renamed"), registered.end());
}

// A name longer than a line edit's 32,767 characters, renamed with the keyboard: what is
// typed at its end is added, Backspace takes one character, and the rest stays.
TEST_F(XSession, TypingAtTheEndOfALongNameKeepsAllOfIt) {
    const std::u16string name = std::u16string(39997, u'n') + u"end";
    SavedMenu([&](TreeNode* root) {
        Entry(root, u"YAHOO", u"検索");
        Menus.at(0).Text = name;
    });
    StartEditor();
    ClickRow(1);
    Keys({"F2", "End"});
    Type("xyz");
    Keys({"Return"});
    Keys({"F2", "End", "BackSpace", "Return"});
    EXPECT_EQ(Finish(), 0);

    const auto entries = SavedEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Text.size(), name.size() + 2);
    EXPECT_TRUE(entries[0].Text == name + u"xy");
    const auto registered = Registered();
    EXPECT_NE(std::find(registered.begin(), registered.end(), name + u"xy"), registered.end());
}

// An entry dragged onto a batch group becomes its member: the group alone is registered.
TEST_F(XSession, AnEntryDraggedOntoABatchGroupBecomesItsMember) {
    const std::u16string groupText = u"まとめて";
    SavedMenu([&](TreeNode* root) {
        Entry(root, u"YAHOO", u"検索");
        TreeNode* group = AddBatchGroup(root, groupText);
        ASSERT_NE(group, nullptr);
        Entry(group, u"Amazon", u"商品サーチ");
    });
    StartEditor();
    DragRow(1, 2);  // the entry onto the group, which starts collapsed
    EXPECT_EQ(Finish(), 0);

    const auto entries = SavedEntries();
    ASSERT_EQ(entries.size(), 3u);
    const MenuEntry* group = Find(entries, groupText);
    ASSERT_NE(group, nullptr);
    int members = 0;
    for (int k = 0; k < kParameterSlots; ++k) members += group->FlagUse[k] ? 1 : 0;
    EXPECT_EQ(members, 2);
    EXPECT_EQ(Registered(), std::vector<std::u16string>{groupText});
}

// Started with a keyword, the tree keeps its rules: a group dropped onto an entry goes
// before it, stays at the top level and is registered.
TEST_F(XSession, StartedWithAKeywordAGroupDroppedOnAnEntryStaysOnTop) {
    const std::u16string groupText = u"まとめて";
    SavedMenu([&](TreeNode* root) {
        Entry(root, u"YAHOO", u"検索");
        Entry(root, u"Amazon", u"商品サーチ");
        TreeNode* group = AddBatchGroup(root, groupText);
        ASSERT_NE(group, nullptr);
        Entry(group, u"Google", u"検索");
    });
    StartEditor({"/keyword", "some", "words"});
    DragRow(3, 1);
    EXPECT_EQ(Finish(), 0);

    const auto registered = Registered();
    EXPECT_EQ(registered.size(), 3u);
    EXPECT_NE(std::find(registered.begin(), registered.end(), groupText), registered.end());
    const auto entries = SavedEntries();
    EXPECT_EQ(entries.size(), 4u);
}

// An entry holding by hand an open mode, an insert position and a context bit no control
// stands for, slots past its preset's rows, a list position and a number that are no
// number: the user chooses the item the list shows, types the number its box shows and
// types in the keyword's box. The list and the number take what the user set, the keyword
// what was typed, and everything else stays as it was held.
TEST_F(XSession, WhatTheUserSetsIsStoredAndOnlyThat) {
    SavedMenu([](TreeNode* root) {
        Entry(root, u"価格com", u"キーワード検索");  // 0 keyword, 2 a number, 4 a list
        MenuEntry& e = Menus.at(0);
        e.OpenMode = 2;
        e.InsertPosition = 7;
        e.Context = 20;
        e.Parameter[2] = u"abc";
        e.Parameter[4] = u"abc";
        e.Parameter[7] = u"p7";
        e.Parameter[20] = u"p20";
        e.FlagUse[20] = true;
    });
    const auto held = SavedEntries();
    ASSERT_EQ(held.size(), 1u);
    StartEditor();
    ClickRow(1);
    ClickPanelRow(88, 20);  // the list: its items open, the one it shows current
    Keys({"Return"});       // keys go to the open list
    ClickPanelRow(44, 17);  // the number's box, which shows 0
    Keys({"ctrl+a"});
    Type("0");
    ClickPanelRow(0, 17);  // the keyword
    Keys({"End"});
    Type("x");
    EXPECT_EQ(Finish(), 0);

    MenuEntry expected = held[0];
    expected.Parameter[0] += u"x";
    expected.Parameter[2] = u"0";
    expected.Parameter[4] = u"0";
    const auto saved = SavedEntries();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Parameter[4], u"0");
    EXPECT_EQ(saved[0].Parameter[2], u"0");
    EXPECT_EQ(saved[0], expected);
}

}  // namespace
}  // namespace kb::test
