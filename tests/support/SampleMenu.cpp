// Writes a small sample menu (a few entries and a batch group) into the program's data
// folder, through the same steps the editor takes: for looking at the window
// (tools/screenshot.sh), never run by the tests themselves. "/launcher" writes the
// launcher's menu instead.
#include <memory>
#include <string>

#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/MainWindowTrees.h"
#include "engine/MenuFile.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "engine/CommandLine.h"
#include "foundation/TreeModel.h"
#include "platform/EditorHost.h"

int main(int argc, char** argv) {
    kb::InstallEditorHost(std::make_shared<kb::ConsoleHost>());
    kb::SetCommandLineText(kb::BuildArgumentText(argc, argv));
    kb::ReadLauncherSwitch();
    kb::InitializeApplication();
    kb::TreeNode* root = kb::FormMain::TreeMenu().Find(u"Root");
    if (!root) return 1;
    // Entries of the any-site templates under texts of their own.
    struct Entry {
        const char16_t* text;
        const char16_t* title;
    };
    auto add = [](kb::TreeNode* at, const Entry& e) {
        kb::LoadPreset(u"任意サイト", e.title);
        return kb::AddMenuFromPreset(at, e.text, u"任意サイト", e.title) != nullptr;
    };
    for (const Entry& e : {Entry{u"辞書で調べる", u"UTF-8"}, Entry{u"地図で探す", u"EUC"},
                           Entry{u"古い掲示板を検索", u"シフトJIS"}, Entry{u"そのまま開く", u"エンコード無し"}})
        if (!add(root, e)) return 1;
    kb::TreeNode* group = kb::AddBatchGroup(root, u"まとめて検索");
    if (!group) return 1;
    add(group, Entry{u"ニュース検索", u"UTF-8"});
    add(group, Entry{u"画像検索", u"UNICODE"});
    return kb::SaveMenus(u"") ? 0 : 1;
}
