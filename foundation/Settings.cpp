/*
 * Holds the data folder and the start tick that the settings, log and tick functions share. Those
 * functions fall back to files in DataFolder when given an empty file name. Settings go through
 * the platform's profile reader and writer; log lines go through clsFile.
 */
#include "foundation/Settings.h"

#include <filesystem>

#include "foundation/Common.h"
#include "foundation/FileNumbers.h"
#include "foundation/clsFile.h"
#include "platform/App.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/System.h"

namespace kb {

std::u16string DataFolder;
int32_t StartTick = 0;

namespace {
std::u16string OrDefault(std::u16string_view file, std::u16string (*fallback)()) {
    // The fallback runs only for an empty name: "" gives DataFolder + "/SYSTEM.INI", or
    // "/SYSTEM.INI" while DataFolder is still empty.
    return file.empty() ? fallback() : std::u16string(file);
}
}  // namespace

std::u16string DefaultSettingsFile() { return DataFolder + u"/SYSTEM.INI"; }
std::u16string DefaultLogFile() { return DataFolder + u"/ログ.Log"; }

void WriteIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                   std::u16string_view file) {
    profile::WriteString(folders::ToPath(OrDefault(file, DefaultSettingsFile)), section, key, value);
}

std::u16string ReadIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue,
                            std::u16string_view file) {
    // 1023 is the buffer size handed to the profile reader.
    return profile::ReadString(folders::ToPath(OrDefault(file, DefaultSettingsFile)), section, key, defaultValue, 1023);
}

void AppendLogLine(std::u16string_view file, std::u16string_view line) {
    clsFile log;
    int16_t number = log.OpenAppend(OrDefault(file, DefaultLogFile));
    if (number < 0) return;  // the open failure was shown
    FilePrintLine(number, line);
    FileClose(number);
}

void DeleteFileQuietly(std::u16string_view file) {
    std::error_code ignored;
    // The error_code overload keeps a missing or locked file from throwing; the result is not
    // looked at.
    std::filesystem::remove(folders::ToPath(OrDefault(file, DefaultLogFile)), ignored);
}

// StartTick is taken as unsigned before the subtraction, then the difference is cast back to a
// signed 32-bit value.
int32_t GetElapsedTicks() { return static_cast<int32_t>(os::TickCount() - static_cast<uint32_t>(StartTick)); }

bool IsRunningInIde() { return false; }

// The leading "*" matches any title text before " Vestrum".
bool IsDeveloperEdition() { return WildcardMatch(app::Title(), u"* Vestrum"); }

void ResetSettingsState() {
    DataFolder.clear();
    StartTick = 0;
}

}  // namespace kb
