#include "engine/Startup.h"

#include <filesystem>

#include "engine/CommandLine.h"
#include "engine/Main.h"
#include "engine/MainWindowModel.h"
#include "engine/Program.h"
#include "engine/WindowSettings.h"
#include "foundation/Common.h"
#include "foundation/ControlObj.h"
#include "foundation/Settings.h"
#include "foundation/UserAgent.h"
#include "foundation/WindowsAPI.h"
#include "platform/App.h"
#include "platform/Folders.h"

namespace kb {

namespace {

void MakeFolder(const std::u16string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folders::ToPath(folder), ec);
}

std::u16string ProductSiteUrl() { return u"http://www.kestrelbay.example"; }

// The address of the version top page on the product site.
std::u16string BuildTopPageUrl() {
    auto decimal = [](int n) {
        std::string s = std::to_string(n);
        return std::u16string(s.begin(), s.end());
    };
    std::u16string url = ProductSiteUrl();
    url += LauncherMode ? u"/Version/Launcher/TopPage_" : u"/Version/TopPage_";
    url += PadLeftFixed(VersionMajor(), u"0", 2) + decimal(VersionMinor()) + decimal(VersionRevision()) + u".htm";
    return url;
}

}  // namespace

void InitializeApplication() {
    // The system is always version 6 or later here, so the data folder is the user's
    // application data folder + "/Kestrelbay".
    DataFolder = GetSpecialFolderPath(CSIDL_COMMON_APPDATA) + u"/Kestrelbay";
    TempFolder = GetSpecialFolderPath(FOLDER_TEMP) + u"Kestrelbay";
    MakeFolder(DataFolder + u"/Script");
    MakeFolder(TempFolder);
    BuildUserAgent();
    LoadMainWindow();
}

void LoadMainWindow() {
    LoadWindowSettings();
    FormMain::Caption() = app::Title() + (LauncherMode ? u"ランチャ " : u" ") + GetVersionText();
    SetWindowSizeLimits();
    FormMain::TopPageUrl() = BuildTopPageUrl();
    std::u16string keyword = PercentDecodeUtf8(GetCommandOption(u"/keyword"));
    if (!keyword.empty()) FormMain::ComboSearch().Text = keyword;
}

}  // namespace kb
