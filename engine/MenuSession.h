#pragma once
// What the editor's load and its saves share while the program runs: the data folder
// taken for this editor, why no save of this run may write, whether the registration is
// out of step with the menu file (and its mark on the disk), what has been told of it; and
// the boxes that keep a file aside before a save may replace it.
//
// The load sets most of it (MenuLoad.h), the save reads it (MenuSave.h); both stand above
// this file, which knows neither.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kb {

struct MenuSession {
    // Why no save of this run may write (a file the full load could not read or copy aside,
    // a save left unfinished that the menu shown does not hold yet): the box's first lines.
    std::u16string refusal;
    // The registration may not match the menu file, which then alone says which entries
    // there are until the next save. Kept on the disk too (OutOfStepMarker) when the next
    // start must know it. Read with what the disk says (RegistrationOutOfStep, SaveOnDisk.h).
    bool registrationOutOfStep = false;
    // This start has told the user so already.
    bool toldOutOfStep = false;
};
MenuSession& Session();

// Takes the data folder for this editor for as long as the program runs. False when
// another editor (either edition, either mode) has it: a box has said so.
bool TakeDataFolderForEditor();
// Lets go of it before the program ends, for an editor this one starts in its place.
void LetGoOfDataFolder();

// Lies beside the menu file from a start that found the registration out of step with it
// until a save has written the registration again.
constexpr std::string_view kOutOfStepMarker = "MenuSave.outofstep";
std::filesystem::path OutOfStepMarker();

// A save's journal, in the data folder: on the disk from the moment the save takes effect
// until every file of it is in place (MenuSave.h).
constexpr std::string_view kSaveJournal = "MenuSave.journal";
std::filesystem::path SaveJournal();

// Whether a save's journal, or the record of its set-aside, is on the disk: the editor's
// next start still has to finish or tell it, and no sweep takes the temporary files it may
// wait for. Whether the registration may be out of step with the menu file is
// RegistrationOutOfStep's to say (SaveOnDisk.h).
bool SaveNotFinishedOnDisk();

// Why no save of this run writes over a file that cannot be read.
std::u16string UnreadableRefusal(const std::u16string& file);

// What the user can do about something other than a plain file at `file` (a folder, a
// FIFO) that kept a step from its place, failing it with `error`; empty when nothing such
// stands there, or when the error is not one such a thing causes (a folder the save flushes
// that fails to flush is no thing in the way).
std::u16string InTheWayText(const std::filesystem::path& file, const std::error_code& error);

// Why a copy aside of `file` could not be made, and what the user can do.
std::u16string CopyAsideFailedText(const std::filesystem::path& file, const std::error_code& error);

// The lines that say the menu file decides which entries there are, and that the next save
// registers them again.
extern const std::u16string_view kBuiltFromTheMenuFile;
extern const std::u16string_view kRegisteredAgain;
std::u16string MenuFileDecidesText();

// "元のファイルを <copy> に残しました。": where a file is kept aside, as every box says it.
std::u16string KeptAsideText(const std::filesystem::path& copy);

// Keeps the menu file, as read (`readError`, `bytes`), aside before anything replaces or
// removes it: where the copy is (none for a file that is not there), or why no copy could
// be made (CopyAsideFailedText; a file that could not be read cannot be kept either).
struct MenuFileAside {
    std::filesystem::path copy;
    std::u16string failure;
};
MenuFileAside KeepMenuFileAside(const std::u16string& menuFile, int readError, const std::string& bytes);

// Keeps what the load read of the menu file (`bytes`) aside before a save may replace it,
// and says `told` in a box, then where the copy is and `after`; when no copy can be made,
// why, and no save of this run writes over the file.
void TellWithTheMenuFileAside(const std::u16string& menuFile, const std::string& bytes, const std::u16string& told,
                              std::u16string_view after = {});

// Puts back the start-up state (for tests); lets go of the data folder.
void ResetMenuSession();

}  // namespace kb
