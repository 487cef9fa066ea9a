#pragma once
// The process-wide table of open files. An open file is known by its file number, 1 to
// 255, the lowest free one taken at each open; callers read lines, test for the end,
// write lines and close by number. Text goes through the ANSI code page (CP932) with
// CR LF line ends.
//
// A file written anew takes its new content in one step when it is closed (AtomicFile.h):
// a crash or a full disk in the middle leaves the old file as it was. Files are created
// readable and writable by their owner only, and no open for writing follows a symbolic
// link at the file's own name.
//
// Every operation on a number that is not open (among others the -1 of a failed open)
// does nothing: reads give "", and the end test answers true so that reading loops end.
#include <cstdint>
#include <string>
#include <string_view>

namespace kb {

// Failure numbers of the open methods (shown in their failure box).
namespace FileError {
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int AlreadyOpen = 55;
constexpr int DiskFull = 61;
constexpr int InputPastEnd = 62;
constexpr int TooManyFiles = 67;
constexpr int PermissionDenied = 70;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
}  // namespace FileError

enum class FileAccess {
    Read,            // the whole file, from its first byte
    WriteReplace,    // a new content that replaces the file when closed, flushed to the disk
    WriteTransient,  // as WriteReplace, for a file read once soon after: not flushed
    WriteInPlace,    // bytes written over the file from its start, which is not shortened
    Append,          // written after the file's end; the file is created when missing
};

struct FileOpenResult {
    int16_t number = -1;  // the file number, -1 on failure
    int error = 0;        // the failure number when number is -1
};

FileOpenResult OpenFileNumber(std::u16string_view path, FileAccess access);

// Reading: a line is the text up to the next CR or CR LF, which is consumed and not
// returned; a lone LF stays inside the line. At the end, "".
std::u16string FileLineInput(int fileNumber);
bool FileAtEnd(int fileNumber);
// Up to `count` bytes as they are stored, from the reading position.
std::string FileGetBytes(int fileNumber, size_t count);
// The file's length in bytes when it was opened for reading; 0 for a number not open.
size_t FileLength(int fileNumber);

// Writing: the text followed by CR LF, the text alone, bytes as they are.
void FilePrintLine(int fileNumber, std::u16string_view text);
void FilePrint(int fileNumber, std::u16string_view text);
void FilePutBytes(int fileNumber, std::string_view bytes);

// Closes the file. A file being written reaches its place here; when that fails (a full
// disk, among others) the old file is left as it was, the failure box is shown and the
// result is the failure number, else 0.
int FileClose(int fileNumber);

// Closes every open file without saving what is being written anew (for tests, and for
// the end of the program).
void FileCloseAll();

// The failure box of file access: error icon, OK and Cancel. Cancel ends the program;
// OK returns -1.
int16_t ShowFileFailure(std::u16string_view path, int number);

}  // namespace kb
