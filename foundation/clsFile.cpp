#include "foundation/clsFile.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "foundation/CommonArray.h"
#include "foundation/CommonText.h"
#include "foundation/FileNamePattern.h"
#include "foundation/NumberText.h"
#include "platform/App.h"
#include "platform/CaseFold.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/EditorHost.h"
#include "platform/FolderSweep.h"
#include "platform/Folders.h"
#include "platform/Prompt.h"
#include "platform/SafeFile.h"
#include "platform/ShellFileOperation.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

constexpr int32_t kAttrHidden = 2;
constexpr int32_t kAttrFolder = 16;

std::u16string BeforeLast(std::u16string_view text, char16_t c) {
    const size_t at = text.rfind(c);
    return at == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(0, at));
}

std::u16string AfterLast(std::u16string_view text, char16_t c, bool allWhenNone) {
    const size_t at = text.rfind(c);
    if (at == std::u16string_view::npos) return allWhenNone ? std::u16string(text) : std::u16string();
    return std::u16string(text.substr(at + 1));
}

void RunShellOperation(shell::FileOperation operation, std::u16string_view from, std::u16string_view to,
                       int32_t flags) {
    shell::RunFileOperation(operation, folders::ToPath(from), folders::ToPath(to),
                            static_cast<uint16_t>(flags & 0xFFFF));
}

// One entry of a folder as the file search reports it.
struct FoundEntry {
    std::u16string name;
    bool folder = false;
    bool hidden = false;
    bool link = false;
};

// The entries of `folder` whose names match `pattern` ("." and ".." never), in the order
// of the names in capitals, as a Windows file system lists them. Entries that are
// neither plain files nor folders (devices, sockets, broken links) are not listed.
std::vector<FoundEntry> SearchFolder(std::u16string_view folder, std::u16string_view pattern) {
    std::vector<FoundEntry> found;
    std::error_code ec;
    fs::directory_iterator it(folders::ToPath(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        FoundEntry e;
        e.name = folders::FromPath(it->path().filename());
        if (!FileNameMatches(e.name, pattern)) continue;
        std::error_code typeError;
        const fs::file_status status = it->status(typeError);
        if (typeError || !(fs::is_regular_file(status) || fs::is_directory(status))) continue;
        e.folder = fs::is_directory(status);
        e.hidden = e.name.front() == u'.';
        e.link = it->is_symlink(typeError);
        found.push_back(std::move(e));
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundEntry& a, const FoundEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
    return found;
}

// Whether the search with the attribute set `attr` reports the entry.
bool Reported(const FoundEntry& e, int32_t attr) {
    if (e.hidden && !(attr & kAttrHidden)) return false;
    if (e.folder && !(attr & kAttrFolder)) return false;
    return true;
}

std::u16string Join(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    path += clsFile::kSeparator;
    path += name;
    return path;
}

}  // namespace

std::u16string clsFile::OpenDialogFolder() {
    auto chosen = Host().ChooseFolder(u"フォルダを選択してください");
    return chosen ? *chosen : std::u16string();
}

void clsFile::Copy(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags) {
    RunShellOperation(shell::FileOperation::Copy, file_a, file_b, Flags);
}

void clsFile::Move(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags) {
    RunShellOperation(shell::FileOperation::Move, file_a, file_b, Flags);
}

void clsFile::Delete(std::u16string_view file_a, int32_t Flags) {
    RunShellOperation(shell::FileOperation::Delete, file_a, u"", Flags);
}

void clsFile::Rename(std::u16string_view file_a, std::u16string_view file_b, int32_t Flags) {
    RunShellOperation(shell::FileOperation::Rename, file_a, file_b, Flags);
}

bool clsFile::RecyclerDelete(FormRef Frm, std::u16string_view FileName) {
    (void)Frm;  // the owner of a dialog the trash never shows
    if (FileName.empty()) return false;
    Delete(FileName, 1104);
    return true;
}

int16_t clsFile::Open(std::u16string_view FileName, FileAccess access) {
    const std::u16string path = PathOrCurrent(FileName);
    const FileOpenResult r = OpenFileNumber(path, access);
    if (r.number < 0) return ReportOpenError(path, r.error);
    return r.number;
}

int16_t clsFile::OpenRead(std::u16string_view FileName, int32_t FileType, int16_t Ofst) {
    const int16_t n = Open(FileName, FileAccess::Read);
    if (n < 0 || FileType != 1) return n;
    for (int16_t k = 0; k < Ofst; ++k) {
        if (FileAtEnd(n)) {
            FileClose(n);
            return ReportOpenError(PathOrCurrent(FileName), FileError::InputPastEnd);
        }
        FileLineInput(n);
    }
    return n;
}

int16_t clsFile::OpenWrite(std::u16string_view FileName, int32_t FileType, bool FlgKil) {
    // Deleting first and writing anew comes to one step: the new content takes the old
    // file's place when the file is closed.
    const bool anew = FlgKil || FileType != 0;
    return Open(FileName, anew ? FileAccess::WriteReplace : FileAccess::WriteInPlace);
}

int16_t clsFile::OpenAppend(std::u16string_view FileName) { return Open(FileName, FileAccess::Append); }

void clsFile::OpenWriteString(std::u16string_view FileName, std::u16string_view txt) {
    const int16_t n = OpenWrite(FileName, 1, true);
    FilePrintLine(n, txt);
    FileClose(n);
}

void clsFile::MakeFolderAuto(std::u16string_view FileName, std::u16string_view RootFolder) {
    static constexpr std::u16string_view kCircled = u"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳";
    if (RootFolder.empty()) return;  // the tree would land in the file system's root
    const int16_t n = OpenRead(FileName, 1);
    if (n < 0) return;  // without an outline the old tree stays
    Delete(RootFolder, 0xFFFF);
    std::vector<std::u16string> branch;  // the names on the current branch, by depth
    std::vector<std::u16string> used;    // the names used at each depth, comma-separated
    int processed = 0;
    auto depthOf = [](std::u16string_view line) { return CountLeadingChar(line, u"\t"); };

    std::u16string line = FileLineInput(n);
    while (!FileAtEnd(n)) {
        const std::u16string current = ReplaceList(line, u"\\,:,/,*,?,<,>,|", u"￥,：,／,＊,？,＜,＞,｜", u",");
        line = FileLineInput(n);  // the look-ahead
        if (current.empty() || current.starts_with(u"／／")) continue;

        const int32_t depth = depthOf(current);
        std::u16string name = TrimTabs(current);
        branch.resize(static_cast<size_t>(depth) + 1);
        used.resize(static_cast<size_t>(depth) + 1);
        // A repeated name at one depth takes the next circled number; after twenty the
        // numbers would start again and never end, so the twentieth stays.
        while (ListIndexOf(used[depth], name, u",", 0) >= 0) {
            const size_t at = name.empty() ? std::u16string::npos : kCircled.find(name.back());
            if (at == std::u16string::npos)
                name += kCircled[0];
            else if (at + 1 < kCircled.size())
                name.back() = kCircled[at + 1];
            else
                break;
        }
        if (processed > 0) {
            name = NumberToText(processed) + u" " + name;
        }
        ++processed;
        branch[depth] = name;
        ListAppend(used[depth], name, u",");

        std::u16string path(RootFolder);
        for (int32_t d = 0; d <= depth; ++d) path = Join(path, branch[d]);
        const bool leaf = FoldCase(line) == u"END" || depthOf(line) <= depth;
        if (leaf) {
            // A leaf directly under the root, or under a folder not made yet, gets its
            // folder first.
            MakeFolder(BeforeLast(path, kSeparator));
            const int16_t out = OpenWrite(path, 1, true);
            FilePrintLine(out, u"ElementDummy..");
            FileClose(out);
        } else {
            MakeFolder(path);
        }
    }
    FileClose(n);
}

void clsFile::MakeFolder(std::u16string_view fl) {
    if (fl.empty()) return;
    const fs::path folder = folders::ToPath(fl);
    // The program's folders hold its menu, its scripts and the hand-over files: they are
    // the user's alone, whatever the umask.
    std::error_code error = folders::CreatePrivateFolder(folder);
    if (!error || error == std::errc::no_such_file_or_directory) {
        if (error) {
            // A parent is missing: make the parents from the outermost inwards, then this one.
            const std::u16string parent = BeforeLast(fl, kSeparator);
            if (parent.empty()) return;
            MakeFolder(parent);
            if (folders::CreatePrivateFolder(folder)) return;
        }
        if (TellMakeFolder)
            MsgBox(u"「 " + std::u16string(fl) + u" 」フォルダを作成しました。", MsgButtons::OK, MsgIcon::Information);
    }
}

void clsFile::MakeNullFile(std::u16string_view FileName) {
    const int16_t n = OpenWrite(FileName, 1, true);
    FileClose(n);
}

StringArray clsFile::GetFileList(std::u16string_view Folder, std::u16string_view Pattern, int32_t Attr, bool FlgSub,
                                 bool FlgPath) {
    StringArray result;
    for (const FoundEntry& e : SearchFolder(Folder, Pattern)) {
        if (!Reported(e, Attr)) continue;
        if (Attr == kAttrFolder && !e.folder) continue;
        result.Append(FlgPath ? Join(Folder, e.name) : e.name);
    }
    if (!FlgSub) return result;
    // Hidden folders are not descended into, and neither are links to folders: a link
    // back up the tree would never end.
    for (const FoundEntry& e : SearchFolder(Folder, u"*")) {
        if (!e.folder || e.hidden || e.link) continue;
        result = ArrayConcat(result, GetFileList(Join(Folder, e.name), Pattern, Attr, true, FlgPath));
    }
    return result;
}

StringArray clsFile::GetFileList_Simple(std::u16string_view Folder, std::u16string_view Pattern, int32_t Attr) {
    StringArray result;
    for (const FoundEntry& e : SearchFolder(Folder, Pattern))
        if (Reported(e, Attr)) result.Append(e.name);
    return result;
}

std::u16string clsFile::GetFile1st(const StringArray& List) {
    for (const std::u16string& item : List)
        if (Existence(item)) return item;
    return {};
}

void clsFile::CleanOldFile(std::u16string_view Folder, std::u16string_view FileName, int16_t Dy) {
    const auto boundary = clock::LocalMidnight(clock::Now(), Dy);
    // Never through a link: one in the folder's place leads to files that are not the
    // program's to delete, and so does one at a file's name.
    fs::path folder = folders::ToPath(Folder);
    if (folder.empty()) return;
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();  // "a/b/" is "a/b"
    SweepPlainFiles(folder.has_parent_path() ? folder.parent_path() : fs::path("."), folder.filename(),
                    {[FileName](std::string_view name) {
                         return !name.starts_with('.') && FileNameMatches(FromUtf8(name), FileName);
                     },
                     [boundary](std::string_view, clock::TimePoint written) { return written < boundary; }});
}

std::u16string clsFile::Path(std::u16string_view FileName) {
    Store(FileName);
    return BeforeLast(current_, kSeparator);
}

std::u16string clsFile::PathApp() {
    if (current_.find(kSeparator) == std::u16string::npos) return folders::FromPath(app::ProgramFolder());
    return BeforeLast(current_, kSeparator);
}

std::u16string clsFile::Name(std::u16string_view FileName) {
    Store(FileName);
    return AfterLast(current_, kSeparator, true);
}

std::u16string clsFile::Base(std::u16string_view FileName) {
    const std::u16string name = Name(FileName);
    const size_t dot = name.rfind(u'.');
    return dot == std::u16string::npos ? name : name.substr(0, dot);
}

std::u16string clsFile::Ext(std::u16string_view FileName) {
    Store(FileName);
    return AfterLast(current_, u'.', false);
}

std::u16string clsFile::PathBase(std::u16string_view FileName) {
    Store(FileName);
    return Join(Path(), Base());
}

std::u16string clsFile::ParentPath(std::u16string_view FileName) { return Path(FileName); }

std::u16string clsFile::Parent() {
    if (current_.find(kSeparator) == std::u16string::npos) return {};
    // The last folder of Path; all of Path when it has no separator ("dir" of "dir/file").
    return AfterLast(Path(), kSeparator, true);
}

bool clsFile::Existence(std::u16string_view FileName) const {
    const std::u16string path = PathOrCurrent(FileName);
    if (path.empty()) return false;
    std::error_code ec;
    return fs::exists(folders::ToPath(path), ec);
}

int16_t clsFile::ReportOpenError(std::u16string_view path, int number) { return ShowFileFailure(path, number); }

std::u16string clsFile::PathOrCurrent(std::u16string_view FileName) const {
    return FileName.empty() ? current_ : std::u16string(FileName);
}

void clsFile::Store(std::u16string_view FileName) {
    if (!FileName.empty()) current_ = FileName;
}

}  // namespace kb
