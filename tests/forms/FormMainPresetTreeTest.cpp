// The preset tree read from "PresetTree.TXT": node keys, texts and images from the lines,
// and the file the program ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue/Presets.h"
#include "forms/FormDebugModel.h"
#include "forms/FormMainPresetTree.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "tests/support/TestSupport.h"

namespace kb::test {
namespace {

// One tree node reduced to the four values the tests compare; the defaulted == compares all of
// them, and PrintTo lets a failed EXPECT_EQ print each node in UTF-8.
struct ExpectedNode {
    std::u16string key;
    std::u16string text;
    int image;
    std::u16string parentKey;  // "" for a group

    friend bool operator==(const ExpectedNode&, const ExpectedNode&) = default;
    friend void PrintTo(const ExpectedNode& n, std::ostream* os) {
        *os << ToUtf8(n.key) << " '" << ToUtf8(n.text) << "' image " << n.image << " under '" << ToUtf8(n.parentKey)
            << "'";
    }
};

// The loader adds to the static FormMain::TreeProj() and reads from the process-wide program
// folder, so each test starts with an empty tree and a cleared prompt log and restores the folder
// afterwards; leftovers would shift the keys and counts other tests expect.
class PresetTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder_ = app::ProgramFolder();
        FormMain::TreeProj().Clear();
        Prompts().Clear();
    }
    void TearDown() override {
        app::SetProgramFolder(savedFolder_);
        FormMain::TreeProj().Clear();
    }

    // Writes the lines, each followed by CR LF, in the ANSI code page as the program's
    // folder's preset tree file, and loads it.
    void Load(const std::u16string& text) {
        WriteBytes(folder_.path() / "PresetTree.TXT", ToAnsi(text));
        // LoadPresetTree finds the file through the program folder, so the folder must point at
        // the temporary one before the call.
        app::SetProgramFolder(folder_.path());
        FormMain::LoadPresetTree();
    }

    // Every node of the tree in the order it was added.
    static std::vector<ExpectedNode> Nodes() {
        std::vector<ExpectedNode> nodes;
        for (const TreeNode* node : FormMain::TreeProj().Nodes()) {
            // The loader gives each node one image for all three states, which is why ExpectedNode
            // holds a single image.
            EXPECT_EQ(node->SelectedImage(), node->Image());
            EXPECT_EQ(node->ExpandedImage(), node->Image());
            nodes.push_back({node->Key(), node->Text(), node->Image(), node->Parent() ? node->Parent()->Key() : u""});
        }
        return nodes;
    }

    TempDir folder_;
    std::filesystem::path savedFolder_;
};

// A line not starting with a tab opens a group and loses its first character; a tab line is a
// preset in the last group. A name after "//" sets the image if known and replaces the counter in
// the key. The counter advances on every preset line, named or not, so F after the named E is
// 0005. The empty line ends the read, so 後 and J add nothing.
TEST_F(PresetTreeTest, LinesBecomeGroupsAndPresets) {
    Load(
        u"+検索 //FolderOpen\r\n"  // the blank before "//" stays in the text
        u"\tA\r\n"
        u"\tB\r\n"
        u"\tC\r\n"
        u"-その他/* 注 */\r\n"  // any first character makes a group line
        u"\tD\r\n"
        u"\tE//LocalExe\r\n"
        u"\tF\r\n"
        u"\tG/* x */H//LocalOpen\r\n"  // a comment pair goes; the "//" after it counts
        u"\tI//NoSuchImage\r\n"
        u"\r\n"
        u"+後\r\n"
        u"\tJ\r\n");

    // Plain group 1, the FolderOpen group 2, plain preset 3, LocalExe 9, LocalOpen 10; the unknown
    // NoSuchImage keeps image 3 but still sets the key.
    const std::vector<ExpectedNode> expected = {
        {u"Folder_0000", u"検索 ", 2, u""},
        {u"File_0000", u"A", 3, u"Folder_0000"},
        {u"File_0001", u"B", 3, u"Folder_0000"},
        {u"File_0002", u"C", 3, u"Folder_0000"},
        {u"Folder_0001", u"その他", 1, u""},
        {u"File_0003", u"D", 3, u"Folder_0001"},
        {u"File_LocalExe", u"E", 9, u"Folder_0001"},
        {u"File_0005", u"F", 3, u"Folder_0001"},
        {u"File_LocalOpen", u"GH", 10, u"Folder_0001"},
        {u"File_NoSuchImage", u"I", 3, u"Folder_0001"},
    };
    EXPECT_EQ(Nodes(), expected);
    EXPECT_TRUE(Prompts().Shown().empty());
}

// The preset before any group and the second //Same line add no node but still count: the orphan
// takes 0000, so A to D are 0001 to 0004, and D's key clashes with C's named 0004. A comment not
// closed on its own line stays as text, and so does its closer on the next line.
TEST_F(PresetTreeTest, LinesThatBreakTheTreeAddNoNodeAndTheLoadGoesOn) {
    Load(
        u"\tbefore any group\r\n"
        u"+G\r\n"
        u"\tA//Same\r\n"
        u"\tB//Same\r\n"
        u"\tC//0004\r\n"
        u"\tD\r\n"
        u"\tE/* never closed\r\n"
        u"\tF */ closed first\r\n"
        u"\t\r\n");

    const std::vector<ExpectedNode> expected = {
        {u"Folder_0000", u"G", 1, u""},
        {u"File_Same", u"A", 3, u"Folder_0000"},
        {u"File_0004", u"C", 3, u"Folder_0000"},
        // D is preset 0004 too: its key is taken.
        {u"File_0005", u"E/* never closed", 3, u"Folder_0000"},
        {u"File_0006", u"F */ closed first", 3, u"Folder_0000"},
        {u"File_0007", u"", 3, u"Folder_0000"},
    };
    EXPECT_EQ(Nodes(), expected);
}

// Loading appends instead of replacing: the earlier root stays first, the count is 1 + 2, and keys
// still start from 0000.
TEST_F(PresetTreeTest, AddsToWhatTheTreeHolds) {
    FormMain::TreeProj().Add(nullptr, TreeRelation::Last, u"Earlier", u"earlier");

    Load(u"+G\r\n\tA\r\n");

    ASSERT_EQ(FormMain::TreeProj().Count(), 3);
    EXPECT_EQ(FormMain::TreeProj().Nodes()[0]->Key(), u"Earlier");
    EXPECT_EQ(FormMain::TreeProj().Find(u"File_0000")->Parent()->Key(), u"Folder_0000");
}

// A title holding "Vestrum" turns the log on; it is set back before the checks so later tests log
// nothing. The three presets read include the orphan line that added no node; the log file ends
// each line with CR LF, while the console puts CR LF before each.
TEST_F(PresetTreeTest, TheDeveloperEditionLogsHowManyGroupsAndPresetsWereRead) {
    app::SetTitle(u"Kestrelbay Vestrum");
    Load(u"\tbefore any group\r\n+G\r\n\tA\r\n+H\r\n\tB\r\n");
    app::SetTitle(u"Kestrelbay");
    const std::u16string lines = u"2 個のフォルダを作成しました。\r\n3 個のプリセットを読み込みました。";
    EXPECT_EQ(ToUtf8(FromAnsi(ReadBytes(app::ProgramOutputFolder() / "Debug.Log"))), ToUtf8(lines + u"\r\n"));
    EXPECT_EQ(ToUtf8(FormDebug::TextCons().Text), ToUtf8(u"\r\n" + lines));
    FormDebug::ResetWindowState();
}

// With the default answer the loader names the missing file and returns with no nodes; answering
// Cancel ends the program by throwing app::ProgramEnded.
TEST_F(PresetTreeTest, MissingFileIsReportedAndLeavesTheTreeEmpty) {
    app::SetProgramFolder(folder_.path());

    FormMain::LoadPresetTree();

    EXPECT_EQ(FormMain::TreeProj().Count(), 0);
    ASSERT_EQ(Prompts().Shown().size(), 1u);
    EXPECT_NE(Prompts().Shown()[0].text.find(u"PresetTree.TXT"), std::u16string::npos);

    Prompts().SetNextAnswer(MsgResult::Cancel);
    EXPECT_THROW(FormMain::LoadPresetTree(), app::ProgramEnded);
}

// ---- The file the program ships ---------------------------------------------------------

std::vector<std::u16string> CatalogueKeys() {
    std::ifstream in(DataFile("catalogue_keys.txt"));
    std::vector<std::u16string> keys;
    for (std::string line; std::getline(in, line);) keys.push_back(FromUtf8(line));
    return keys;
}

// The shipped file must round-trip through the code page unchanged and end every line in CR LF; at
// > 0 keeps bytes[at - 1] in range if the file starts with LF. Each loaded preset is keyed as
// group text, a space and preset text, and the list must match the catalogue's 73 lines in order
// across 23 groups, none empty.
TEST_F(PresetTreeTest, ShippedFileListsTheWholeCatalogueInItsOrder) {
    const std::filesystem::path shipped = std::filesystem::path(KB_BUILD_DIR) / "PresetTree.TXT";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    const std::string bytes = ReadBytes(shipped);
    ASSERT_EQ(ToAnsi(FromAnsi(bytes)), bytes) << "not CP932 text";
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "a line that does not end in CR LF";

    app::SetProgramFolder(KB_BUILD_DIR);
    FormMain::LoadPresetTree();

    std::vector<std::u16string> keys;
    int groups = 0;
    for (const TreeNode* node : FormMain::TreeProj().Nodes()) {
        if (!node->Parent()) {
            ++groups;
            EXPECT_TRUE(node->Children().size() > 0) << ToUtf8(node->Text());
            continue;
        }
        keys.push_back(node->Parent()->Text() + u" " + node->Text());
    }
    const std::vector<std::u16string> catalogue = CatalogueKeys();
    ASSERT_EQ(catalogue.size(), 73u);
    EXPECT_EQ(keys, catalogue);
    EXPECT_EQ(groups, 23);
    // Every preset the catalogue holds so far is offered under its own key.
    for (const CatalogueKey& entry : PresetKeyTable())
        EXPECT_EQ(std::count(keys.begin(), keys.end(), entry.key), 1) << ToUtf8(entry.key);

    // The file drop finds the two local-file presets by these keys.
    const TreeNode* runFile = FormMain::TreeProj().Find(u"File_LocalExe");
    const TreeNode* openFile = FormMain::TreeProj().Find(u"File_LocalOpen");
    ASSERT_NE(runFile, nullptr);
    ASSERT_NE(openFile, nullptr);
    EXPECT_EQ(runFile->Parent()->Text() + u" " + runFile->Text(), u"ローカル 指定ファイル実行");
    EXPECT_EQ(openFile->Parent()->Text() + u" " + openFile->Text(), u"ローカル 指定ファイルを開く");
}

}  // namespace
}  // namespace kb::test
