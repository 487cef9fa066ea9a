// The preset tree file (PresetTree.TXT beside the program) from arbitrary bytes: the
// load never fails, and the tree it builds has groups at the top and presets under them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/FormMainPresetTree.h"
#include "fuzz/FuzzSupport.h"
#include "platform/App.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    static const auto file = [] {
        app::SetProgramFolder(fuzz::Root() / "Program");
        std::filesystem::create_directories(app::ProgramFolder());
        return app::ProgramFolder() / "PresetTree.TXT";
    }();
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    FormMain::ResetTrees();

    FormMain::LoadPresetTree();
    const TreeModel& tree = FormMain::TreeProj();
    for (const TreeNode* group : tree.TopLevel()) {
        fuzz::Check(group->Key().starts_with(u"Folder_"), "a top-level node is a group");
        for (const TreeNode* preset : group->Children()) {
            fuzz::Check(preset->Key().starts_with(u"File_"), "a group holds presets");
            fuzz::Check(preset->Children().empty(), "a preset holds nothing");
        }
    }

    // Nothing kept between inputs (libFuzzer looks for leaks when an input leaves more
    // allocated than it found).
    FormMain::ResetTrees();
    fuzz::Prompts().Clear();
    return 0;
}
