#pragma once
// The program's file work behind one small class: opening files for reading, writing or
// appending with one common failure box, folders with their missing parents, folder
// listings, the shell's copy, move, delete and rename, a folder chooser, a file
// comparison, the parts of a path, and readers that take a whole file in one call.
//
// Open files are file numbers (FileNumbers.h); the class keeps none open between calls.
// Paths use "/" between folders. An empty FileName in the open methods, the readers and
// Existence stands for the current path (Full).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DynArray.h"
#include "foundation/FileNumbers.h"

namespace kb {

// A form, as far as the core knows one: the editor's window object, kept and handed back.
using FormRef = void*;

class clsFile {
public:
    static constexpr char16_t kSeparator = u'/';

    // When true, MakeFolder reports each folder it creates in a box.
    bool TellMakeFolder = false;

    // The folder chooser ("フォルダを選択してください"); the chosen folder, "" when cancelled.
    std::u16string OpenDialogFolder();

    // The shell's file operations; `Flags` are the shell's operation flags (low 16 bits):
    // 0x10 replaces an existing target without asking (otherwise it is left alone, as
    // there is nobody to ask), 0x40 deletes into the trash. Nothing is reported back.
    void Copy(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags = 0);
    void Move(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags = 0);
    void Delete(std::u16string_view file_a, int32_t Flags = 1104);
    void Rename(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags = 0);
    // True when both files exist with the same length and the same MD5 digest. Defined in
    // the file-comparison library (foundation/clsFileCompare.cpp), not in the core.
    bool Compare(std::u16string_view file_a, std::u16string_view file_b);
    // Deletes into the trash; true once the deletion was requested.
    bool RecyclerDelete(FormRef Frm, std::u16string_view FileName);

    // Open methods: the file number, or -1 after a failed open (the failure box was shown
    // and answered with OK; Cancel ends the program).
    // FileType 0 reads bytes from the first one; FileType 1 reads text and drops the first
    // `Ofst` lines first.
    int16_t OpenRead(std::u16string_view FileName = u"", int32_t FileType = 0, int16_t Ofst = 0);
    // FileType 1, or FlgKil: a new content that replaces the file when it is closed.
    // FileType 0 without FlgKil: bytes written over the file from its start.
    int16_t OpenWrite(std::u16string_view FileName = u"", int32_t FileType = 0, bool FlgKil = true);
    // Text appended at the end; the file is created when missing.
    int16_t OpenAppend(std::u16string_view FileName = u"");

    // Whole-file readers (clsFileReaders.cpp).
    // Every byte; empty after a failed open.
    std::vector<uint8_t> OpenReadBinary(std::u16string_view FileName = u"");
    // The lines from line `Ofst` on, joined with CR LF; `FlgOsp` drops empty lines.
    std::u16string OpenReadString(std::u16string_view FileName = u"", int16_t Ofst = 0, bool FlgOsp = false);
    // The lines from line `Ofst` on (lines end in CR or CR LF); `FlgWcm` drops lines
    // beginning with "//", `FlgWbl` empty lines. Unallocated when no line is taken.
    StringArray OpenReadToken(std::u16string_view FileName = u"", int16_t Ofst = 0, bool FlgWcm = false,
                              bool FlgWbl = false);
    // The same for lines ending in CR LF, CR or LF alike.
    StringArray OpenReadToken_MultiLineFeed(std::u16string_view FileName = u"", int16_t Ofst = 0,
                                            bool FlgWcm = false, bool FlgWbl = false);
    // The file as a table of cells indexed (cell, line), both from 0, as wide as the line
    // with the most pieces when cut plainly at `Dlm`; cells no line fills are "". With
    // `FlgRpd` false a double-quoted run keeps its delimiters. Unallocated when the file
    // has no line with a cell.
    StringGrid OpenReadArrayCSV(std::u16string_view FileName = u"", std::u16string_view Dlm = u",",
                                bool FlgRpd = false);

    // Writes `txt` and CR LF as the whole new content of the file.
    void OpenWriteString(std::u16string_view FileName = u"", std::u16string_view txt = u"");
    // Builds a tree of folders and files under `RootFolder` from an outline file whose
    // lines are indented by TABs.
    void MakeFolderAuto(std::u16string_view FileName, std::u16string_view RootFolder);
    // Creates the folder and any missing parent folders; an existing folder is left alone.
    void MakeFolder(std::u16string_view fl);
    // Creates an empty file in place of any old one.
    void MakeNullFile(std::u16string_view FileName);

    // The names in `Folder` matching `Pattern` (the wildcards * and ?, letter case
    // ignored), and with `FlgSub` those of every subfolder (depth first). `Attr` 0 takes
    // plain files only; 2 adds hidden entries (names beginning with "."), 16 folders, and
    // exactly 16 takes folders only. `FlgPath` gives each name with its folder. Unallocated
    // when nothing was found.
    StringArray GetFileList(std::u16string_view Folder, std::u16string_view Pattern, int32_t Attr = 0,
                            bool FlgSub = false, bool FlgPath = true);
    // The names in `Folder` matching `Pattern`, without the folder, no other filtering.
    StringArray GetFileList_Simple(std::u16string_view Folder, std::u16string_view Pattern, int32_t Attr = 0);
    // The first element of `List` that exists; "" when none.
    std::u16string GetFile1st(const StringArray& List);
    // Deletes the plain files of `Folder` matching `FileName` last changed before 00:00
    // (local time) of the day `Dy` days ago; failures are ignored. Never through a link:
    // nothing when `Folder` itself is one, and a link at a file's name stays.
    void CleanOldFile(std::u16string_view Folder, std::u16string_view FileName = u"*.*", int16_t Dy = 7);

    // The current path.
    const std::u16string& Full() const { return current_; }
    void Full(std::u16string_view FileName) { current_ = FileName; }

    // Parts of the current path; a non-empty FileName first becomes the current path.
    // The separator and the full stop are sought as plain characters.
    std::u16string Path(std::u16string_view FileName = u"");        // before the last "/"; ""
    std::u16string PathApp();                                        // Path, or the program's folder
    std::u16string Name(std::u16string_view FileName = u"");        // after the last "/"; all
    std::u16string Base(std::u16string_view FileName = u"");        // Name before its last "."
    std::u16string Ext(std::u16string_view FileName = u"");         // after the path's last "."; ""
    std::u16string PathBase(std::u16string_view FileName = u"");    // Path & "/" & Base
    std::u16string ParentPath(std::u16string_view FileName = u"");  // the same as Path
    std::u16string Parent();                                         // Path after its last "/"

    // The owner window.
    FormRef Object() const { return owner_; }
    void Object(FormRef form) { owner_ = form; }

    // True when a file or folder exists at FileName (the current path when ""); the
    // current path is not changed.
    bool Existence(std::u16string_view FileName = u"") const;

private:
    int16_t ReportOpenError(std::u16string_view path, int number);
    std::u16string PathOrCurrent(std::u16string_view FileName) const;
    void Store(std::u16string_view FileName);
    int16_t Open(std::u16string_view FileName, FileAccess access);

    FormRef owner_ = nullptr;
    std::u16string current_;
};

}  // namespace kb
