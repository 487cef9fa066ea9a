#pragma once
// The program's settings file, log file and edition tests, and its data folder.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// The program's data folder; the functions below put their default files in it.
// Start-up sets it (the user data folder + "/Kestrelbay").
extern std::u16string DataFolder;
// Subtracted by GetElapsedTicks; nothing sets it.
extern int32_t StartTick;

// DataFolder + "/SYSTEM.INI" and DataFolder + "/ログ.Log".
std::u16string DefaultSettingsFile();
std::u16string DefaultLogFile();

// Writes key=value into the section (file "" = the default settings file); the file and
// the section are created when missing. Failures are not reported.
void WriteIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view value,
                   std::u16string_view file = u"");
// The stored value (at most 1022 bytes in the ANSI code page), or `defaultValue` when
// the key is absent or the file unreadable. A stored empty value gives "".
std::u16string ReadIniValue(std::u16string_view section, std::u16string_view key, std::u16string_view defaultValue,
                            std::u16string_view file = u"");

// Appends the line and CR LF (file "" = the default log file). A file that cannot be
// opened gets the file-open failure box, whose Cancel ends the program.
void AppendLogLine(std::u16string_view file, std::u16string_view line);
// Deletes the file (file "" = the default log file); never reports anything.
void DeleteFileQuietly(std::u16string_view file);

// The tick count minus StartTick.
int32_t GetElapsedTicks();
// The program never runs inside a development environment here.
bool IsRunningInIde();
// True when the application title ends in " Vestrum" (the developer edition).
bool IsDeveloperEdition();

// DataFolder and StartTick back to their start-up values (for tests).
void ResetSettingsState();

}  // namespace kb
