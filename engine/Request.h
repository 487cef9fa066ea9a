#pragma once
// Serving one right-click request: the entry's address built from its preset and the
// page data, handed back to the script or given to the program it names.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kb {

// Serves entry `menuIndex` from Menus as the window's load in the request role read them
// (ReadMenuFileForRequest) and writes its hand-over file. Ends in the caller (Main ends
// the program after it), except where a message or the preset lookup ends it first.
// False when the program it names could not be started or the hand-over file could not
// be written: the request then ends with a non-zero status.
bool ServeMenuRequest(int16_t menuIndex);

// Whether request `menuIndex` may be served from the menu file as its start read it
// (`menuFileError`: what ReadMenuFileForRequest gave). Not while the registration may be out
// of step with the menu file (RegistrationOutOfStep: a save at work or cut short, or the mark
// of one), since the entry of that number need not be the one clicked: the request changes
// nothing of such a save and leaves it to the editor, so that every member of a batch group's
// click, started one after another, finds the same disk. Nor when the menu file is there but
// cannot be read, nor when the Run line names another entry than the menu file now gives
// that number (EntryChangedRefusal: a save since the browser's menu was made), nor for a
// number that names a batch group (a group runs its members by their own numbers), nor for
// a later member of a click refused before. Then a box
// says why (once for all the members of one click), the hand-over file is left empty and the
// request must end with a non-zero status.
bool MenuMayServeRequest(int16_t menuIndex, int menuFileError);

// Writes request `menuIndex`'s hand-over file empty, so that its script opens nothing: for
// a request its start refuses.
void HandOverNothing(int16_t menuIndex);

// The hand-over folder's own name inside the temporary folder: TempFolder is the
// temporary folder + this.
inline constexpr std::u16string_view kHandOverFolderName = u"Kestrelbay";

// The hand-over folder the environment names (TempFolder's path at a start): the
// environment's own bytes, through no conversion of any code page.
std::filesystem::path HandOverFolder();

// TempFolder + "/Temp_" + four digits + ".Txt".
std::u16string HandOverFileName(int16_t menuIndex);

// Readies the hand-over of request `menuIndex` at its start (nothing to do for any other
// start): its old hand-over file goes (RemoveHandOverFile), and so does the one that
// scripts saved by earlier builds read in the temporary folder of their day; then an empty
// one is written, so that the request knows it can hand over before it starts anything. A
// hand-over folder that is not the user's alone (a link, another user's folder, one others
// may enter) is never written in: a box says why, and false ends the request, which opens
// nothing. False too, with a box that says why, when the old file can neither be removed
// nor emptied, or the new one cannot be written (a read-only file system).
bool PrepareHandOver(int16_t menuIndex);

// Readies the hand-over of request `menuIndex` (nothing to do for any other number) as
// PrepareHandOver does, but without a box and in HandOverFolder: for a request that ends
// before its start has set anything up (the environment or the system keeps the program
// from starting), so that its script opens nothing rather than the previous request's
// address. Only in a folder that is the user's alone, as PrepareHandOver.
void EmptyHandOverBeforeStart(int16_t menuIndex);

// Removes the request's hand-over file, so that a request that ends early never lets the
// script open the previous request's address. Where it cannot be removed (a read-only
// folder) it is emptied instead; why not, when neither could be done.
std::error_code RemoveHandOverFile(int16_t menuIndex);

// Whether `menuIndex` can name an entry at all (0 to 999).
bool IsPossibleMenuIndex(int32_t menuIndex);

// The menu number a "/m" value names: -1 unless it is a number that fits.
int16_t MenuNumberOf(const std::u16string& text);

// Whether a "/m" value is a number that names no possible entry (anything but -1 outside
// 0 to 999, or beyond 16 bits): such a request ends at once with a non-zero status.
bool NamesNoPossibleEntry(const std::u16string& text);

// Removes what earlier hand-over writes and refusal notes left behind when they were killed
// mid-write (their temporary files, older than a few minutes), in the hand-over folder
// while it is the user's alone, and never through a link below the folder that holds the
// temporary folder.
void RemoveStaleHandOverTemporaries();

// The page value a request feeds into its preset, by event type and the preset's
// context precedence; false when none applies.
bool ChooseRequestInput(std::u16string& input);

// The argument vector that starts the program file `programFile` (the entry's program
// without its enclosing quotes) with `address`, whose page value begins at `valueAt` (the
// address's length or more when it holds none): the file as it is, the preset's own words
// before the page value (its head and switches, up to the last blank) cut the way a
// Windows command line is, and the rest of the address, page value included, as exactly
// one argument.
std::vector<std::u16string> ProgramArguments(const std::u16string& programFile, const std::u16string& address,
                                             size_t valueAt);

// Starts the program an entry names with its address (a browser when `browser`): one of
// the maker's browsers is handed the address, a program started with ProgramArguments, any
// other file opened with its associated program. A program file that does not exist is
// reported by `reportMissing`. What starts or opens is the file found: a relative name
// is taken in the working folder, never looked up in PATH. True when it started; every
// other failure has shown its message.
bool StartEntryProgram(const std::u16string& program, const std::u16string& address, size_t valueAt, bool browser,
                       const std::function<void()>& reportMissing);

}  // namespace kb
