/*
 * Reads the preset file line by line into the preset tree through one clsTree object bound to
 * TreeProj. Each line that does not start with a tab becomes a top-level group node, and each tab
 * line becomes a child of the latest group. ParseLine splits a line into its preset flag, its text
 * with comments stripped, and an optional image key after "//". ImageFor turns that key into an
 * image index, or a default when the key is absent or not found. Two running counters build the
 * node keys and the closing debug log counts.
 */
#include "forms/FormMainPresetTree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/IeMenu.h"
#include "engine/Program.h"
#include "engine/Utilities.h"
#include "forms/FormMainImages.h"
#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/NumberText.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb::FormMain {

TreeModel& TreeProj() {
    static TreeModel tree;
    return tree;
}

void ResetTrees() {
    TreeMenu().Clear();
    TreeProj().Clear();
    for (TreeModel* tree : {&TreeMenu(), &TreeProj()}) {
        tree->SetVisible(true);
        tree->SetBackColor(kSystemWindowBackground);
    }
}

namespace {

constexpr int kGroupImage = 1;
constexpr int kPresetImage = 3;

struct PresetTreeLine {
    bool isPreset = false;
    std::u16string text;
    std::optional<std::u16string> imageKey;
};

PresetTreeLine ParseLine(std::u16string_view line) {
    PresetTreeLine parsed;
    // Precondition: line is non-empty; LoadPresetTree stops at the first empty line before calling
    // this.
    parsed.isPreset = line.front() == u'\t';
    if (const auto mark = line.find(u"//"); mark != std::u16string_view::npos)
        parsed.imageKey = std::u16string(line.substr(mark + 2));
    int32_t openComments = 0;
    parsed.text = StripComments(line.substr(1), false, true, openComments);
    return parsed;
}

int ImageFor(const std::optional<std::u16string>& imageKey, int fallback) {
    if (!imageKey) return fallback;
    const int16_t index = FindImageIndex(FormMain::ImageListTree(), *imageKey);
    // An index of 0 or less counts as not found, and the default image is used.
    return index > 0 ? index : fallback;
}

}  // namespace

clsTree& PresetTreeUtil() {
    static clsTree tree;
    // The comma expression binds the tree once, on the first call, through the static's one-time
    // initialisation.
    static const bool bound = (tree.SetObject(&FormMain::TreeProj()), true);
    (void)bound;
    return tree;
}

void LoadPresetTree() {
    const int16_t file = FileUtil().OpenRead(folders::FromPath(app::ProgramFolder() / "PresetTree.TXT"));
    // The failure box was answered with OK: the tree stays as it is.
    if (file < 0) return;

    int groupCount = 0;
    int presetCount = 0;
    TreeNode* group = nullptr;
    while (!FileAtEnd(file)) {
        const std::u16string line = FileLineInput(file);
        // An empty line ends reading even when more of the file follows.
        if (line.empty()) break;
        const PresetTreeLine parsed = ParseLine(line);
        if (parsed.isPreset) {
            const std::u16string key =
                u"File_" + (parsed.imageKey ? *parsed.imageKey : PadLeftFixed(presetCount, u"0", 4));
            // A preset before any group has no group to load it by: it gets no node.
            if (group) {
                PresetTreeUtil().Add(group, static_cast<int>(TreeRelation::Child), key, parsed.text,
                                     ImageFor(parsed.imageKey, kPresetImage));
            }
            // Counted even when no node was added, so numbers keep following the file's order.
            ++presetCount;
        } else {
            // The returned node becomes the parent of the preset lines that follow, until the next
            // group.
            group = PresetTreeUtil().Add(nullptr, static_cast<int>(TreeRelation::Last),
                                         u"Folder_" + PadLeftFixed(groupCount, u"0", 4), parsed.text,
                                         ImageFor(parsed.imageKey, kGroupImage));
            ++groupCount;
        }
    }
    FileClose(file);
    WriteDebugLog(NumberToText(groupCount) + u" 個のフォルダを作成しました。", true);
    WriteDebugLog(NumberToText(presetCount) + u" 個のプリセットを読み込みました。", true);
}

}  // namespace kb::FormMain
