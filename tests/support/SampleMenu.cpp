// Writes a small sample menu (a few entries and a batch group) into the program's data
// folder, through the same steps the editor takes: for looking at the window
// (tools/screenshot.sh), never run by the tests themselves. "/launcher" writes the
// launcher's menu instead.
#include <memory>
#include <string>

#include "catalogue/Presets.h"
#include "engine/CommandLine.h"
#include "engine/IeMenu.h"
#include "engine/IeMenuEdit.h"
#include "engine/Main.h"
#include "engine/MenuFile.h"
#include "engine/MenuSave.h"
#include "engine/Program.h"
#include "engine/Project.h"
#include "engine/Startup.h"
#include "forms/WindowModels.h"
#include "foundation/TreeModel.h"
#include "platform/EditorHost.h"

int main(int argc, char** argv) {
    kb::InstallEditorHost(std::make_shared<kb::ConsoleHost>());
    kb::SetCommandLineArguments(argc, argv);
    kb::ReadLauncherSwitch();
    // The start-up runs the main window's load, as the window program's does.
    kb::ConnectWindow(&kb::WindowModels());
    kb::InitializeApplication();
    kb::TreeNode* root = kb::TreeMenu().Find(u"Root");
    if (!root) return 1;
    // Built-in presets under their standard texts, and one any-site template under a
    // text of its own; a preset the catalogue does not hold is left out.
    auto add = [](kb::TreeNode* at, const char16_t* group, const char16_t* title) {
        bool missing = false;
        kb::GetPresetSheet(group, title, missing);
        return !missing && kb::AddSampleMenu(at, group, title);
    };
    add(root, u"Amazon", u"商品サーチ");
    add(root, u"Google", u"イメージ検索");
    add(root, u"百度", u"ウェブ検索");
    add(root, u"ブラウザ", u"Firefoxで開く");
    kb::LoadPreset(u"任意サイト", u"UTF-8");
    if (!kb::AddMenuFromPreset(root, u"辞書で調べる", u"任意サイト", u"UTF-8")) return 1;
    kb::TreeNode* group = kb::AddBatchGroup(root, u"まとめて検索");
    if (!group) return 1;
    add(group, u"Google", u"ブック検索");
    add(group, u"NAVER", u"画像検索");
    return kb::SaveMenus(u"") ? 0 : 1;
}
