#pragma once
// What the program asks about the system it runs on: the Windows version it is told and
// the special folders. Everything here stands on the platform layer (platform/).
#include <cstdint>
#include <string>

#include "foundation/WindowSearch.h"

namespace kb {

// Special-folder codes the program passes.
inline constexpr int32_t CSIDL_LOCAL_APPDATA = 28;
inline constexpr int32_t CSIDL_COMMON_APPDATA = 35;
inline constexpr int32_t CSIDL_PROGRAM_FILES = 38;
inline constexpr int32_t FOLDER_TEMP = 253;

// The Windows product name for the version the program is told (plus a blank and the
// service-pack text when there is one); "" when the version query fails, and then the
// out-arguments are left unchanged.
std::u16string GetWindowsVersionName(int32_t& platformId, int32_t& majorVersion, int32_t& minorVersion);

// 28 and 35: the user's data folder; 38: the program-files folder; 253: the temporary
// folder (folders::TemporaryFolder), ending in "/". "" for any other code.
std::u16string GetSpecialFolderPath(int32_t code);
// 0 found (path set), 1 the folder has no file-system path, 2 the code is unknown.
int16_t GetShellFolderPath(WindowHandle owner, int32_t code, std::u16string& path);

}  // namespace kb
