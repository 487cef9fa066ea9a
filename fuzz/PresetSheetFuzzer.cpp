// Preset sheets from arbitrary text: a sheet description through the builder, sheet
// lines through the assembly, and a developer preset file through LoadPreset. Whatever
// the text, the current preset comes out whole: its parameter arrays agree in length
// and every parameter's choices lie inside the choice list.
//
// Input: a mode byte (0 description, 1 sheet lines, 2 developer file), then the text
// (fuzz::Text for the first two, the file's bytes for the third).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/Presets.h"
#include "catalogue/SheetBuilder.h"
#include "engine/Project.h"
#include "fuzz/FuzzSupport.h"
#include "platform/App.h"

namespace {

using namespace kb;

void CheckCurrentPreset() {
    const int32_t count = CurrentPreset.ParamName.Count();
    fuzz::Check(count <= 50, "at most 50 parameters");
    for (int32_t n :
         {CurrentPreset.ParamComment.Count(), CurrentPreset.ParamExpression.Count(),
          CurrentPreset.ParamAttribute.Count(), CurrentPreset.ParamRange.Count(), CurrentPreset.ParamDefault.Count(),
          CurrentPreset.ParamInitialUse.Count(), CurrentPreset.ParamUseLocked.Count(),
          CurrentPreset.ParamChoiceStart.Count(), CurrentPreset.ParamChoiceCount.Count()})
        fuzz::Check(n == count, "every parameter array has one element per parameter");
    for (int32_t k = 0; k < count; ++k) {
        if (CurrentPreset.ParamChoiceStart[k] < 0) {
            fuzz::Check(CurrentPreset.ParamChoiceCount[k] == 0, "no choices without a start");
            continue;
        }
        fuzz::Check(
            CurrentPreset.ParamChoiceStart[k] + CurrentPreset.ParamChoiceCount[k] <= CurrentPreset.ParamChoice.Count(),
            "choices inside the list");
    }
    fuzz::Check(CurrentPreset.DefaultInsertPosition >= -1 && CurrentPreset.DefaultInsertPosition < count,
                "the insert position is a parameter");
}

StringArray Lines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    for (std::size_t pos = 0; pos <= text.size();) {
        auto end = text.find(u'\n', pos);
        if (end == std::u16string_view::npos) end = text.size();
        auto line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        lines.emplace_back(line);
        pos = end + 1;
    }
    return StringArray(std::move(lines));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size < 1) return 0;
    // Nothing kept between inputs (libFuzzer looks for leaks when an input leaves more
    // allocated than it found).
    struct ResetAfterInput {
        ~ResetAfterInput() {
            ResetCurrentPreset();
            fuzz::Prompts().Clear();
        }
    } resetAfterInput;
    const int mode = data[0] % 3;
    ++data;
    --size;

    if (mode == 0) {
        const std::u16string description = fuzz::Text(data, size);
        // Every fragment is the description again, so "include" can nest and loop.
        auto source = [&](std::u16string_view) -> std::optional<std::u16string> { return description; };
        auto built = catalogue::BuildSheetLines(u"Fuzz", description, source);
        fuzz::Check(built.error.empty() != built.lines.empty(), "lines or an error");
        if (!built.error.empty()) return 0;
        LoadPresetFromSheet(AssembleSheet(StringArray(std::move(built.lines))));
        CheckCurrentPreset();
        return 0;
    }
    if (mode == 1) {
        LoadPresetFromSheet(AssembleSheet(Lines(fuzz::Text(data, size))));
        CheckCurrentPreset();
        return 0;
    }

    // The developer edition reads Preset/<group>/<title>.Txt of the program folder, and
    // falls back to the built-in preset of that name.
    static const CatalogueKey key = PresetKeyTable().front();
    static const std::u16string group(key.key.substr(0, key.key.find(u' ')));
    static const std::u16string title(key.key.substr(key.key.find(u' ') + 1));
    static const auto file = [] {
        app::SetTitle(u"Kestrelbay Vestrum");
        app::SetProgramFolder(fuzz::Root() / "Program");
        auto path = *DeveloperPresetFile(group, title);
        std::filesystem::create_directories(path.parent_path());
        return path;
    }();
    fuzz::WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    LoadPreset(group, title);
    CheckCurrentPreset();
    return 0;
}
