// The settings file ("SYSTEM.INI": placement and splitter) and the search history
// ("SearchHistory.TXT") from arbitrary bytes: the window's load step never fails, and a
// save followed by a load keeps the history, the search box's text with it.
//
// Input: the settings file's bytes, a NUL byte, the history file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "forms/FormMainModel.h"
#include "forms/FormMainSettings.h"
#include "foundation/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/CodePage.h"

using namespace kb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto nul = input.find('\0');
    const std::string_view settings = input.substr(0, nul);
    const std::string_view history = nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1);

    const auto folder = fuzz::Root() / "Data";
    std::filesystem::create_directories(folder);
    DataFolder = FromUtf8(folder.string());
    const auto settingsFile = folder / "SYSTEM.INI";
    const auto historyFile = folder / "SearchHistory.TXT";
    // The parsed settings file is kept while the file looks the same: read it missing first.
    std::filesystem::remove(settingsFile);
    ReadIniValue(u"FORM MAIN", u"LEFT", u"");
    fuzz::WriteFile(settingsFile, settings);
    fuzz::WriteFile(historyFile, history);
    FormMain::ResetWindowState();

    FormMain::LoadWindowSettings();
    const ComboBoxState loaded = FormMain::ComboSearch();
    FormMain::SaveWindowSettings();
    FormMain::ResetWindowState();
    FormMain::LoadWindowSettings();
    fuzz::Check(FormMain::ComboSearch().Items == loaded.Items, "the search history survives a save");
    fuzz::Check(FormMain::ComboSearch().Text == loaded.Text, "the search text survives a save");

    // Nothing kept between inputs (libFuzzer looks for leaks when an input leaves more
    // allocated than it found).
    std::filesystem::remove(settingsFile);
    ReadIniValue(u"FORM MAIN", u"LEFT", u"");
    FormMain::ResetWindowState();
    ResetSettingsState();
    fuzz::Prompts().Clear();
    return 0;
}
