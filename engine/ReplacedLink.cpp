#include "engine/ReplacedLink.h"

#include <cerrno>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "engine/SaveOnDisk.h"
#include "foundation/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"

namespace kb {
namespace fs = std::filesystem;

namespace {

// The record, in the journal's form: a heading, the menu file, the file the link led to,
// whether it led to one, then "END"; each field ended by a zero byte (a path may hold any
// other byte).
constexpr std::string_view kHeading = "Kestrelbay replaced link 1";
constexpr std::string_view kLedToAFile = "file";
constexpr std::string_view kLedNowhere = "nowhere";
constexpr std::string_view kEnd = "END";

// Above what a save writes: the menu file's path, and where its link led from the root (the
// link's own folder and what it names, each of a path's length at most).
constexpr std::size_t kRecordLimit = 4 * PATH_MAX;

std::error_code Error(int error) { return {error, std::generic_category()}; }

}  // namespace

fs::path ReplacedLinkRecord() { return folders::ToPath(DataFolder) / kReplacedLinkRecord; }

std::error_code WriteReplacedLink(const ReplacedLink& link) {
    std::string text;
    for (std::string_view field :
         {kHeading, std::string_view(link.menuFile.native()), std::string_view(link.target.native()),
          link.ledNowhere ? kLedNowhere : kLedToAFile, kEnd}) {
        text.append(field);
        text.push_back('\0');
    }
    return WriteFileAtomically(ReplacedLinkRecord(), text, 0600, Flush::ToDiskWithItsName);
}

ReplacedLinkFound ReadReplacedLink() {
    ReplacedLinkFound found;
    const fs::path record = ReplacedLinkRecord();
    struct stat st {};
    const bool there = ::lstat(record.c_str(), &st) == 0;
    if (!there && errno == ENOENT) return found;
    found.found = true;
    auto damaged = [&found, &record](int error, RecordFault fault = RecordFault::NotARecord) {
        found.damage = CommitFailure{record, Error(error)};
        found.fault = fault;
        return found;
    };
    // The program writes it for the user alone.
    if (there && S_ISREG(st.st_mode) && (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0))
        return damaged(EPERM, RecordFault::NotTheUsersAlone);
    const FileBytes read = ReadPlainFile(record, kRecordLimit, AtLink::Refuse);
    if (read.error != 0) return damaged(read.error, RecordFault::Unreadable);

    std::vector<std::string_view> fields;
    for (std::string_view text = read.bytes; !text.empty();) {
        const std::size_t end = text.find('\0');
        if (end == std::string_view::npos) return damaged(EILSEQ);
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (fields.size() != 5 || fields[0] != kHeading || (fields[3] != kLedToAFile && fields[3] != kLedNowhere) ||
        fields[4] != kEnd)
        return damaged(EILSEQ);
    const fs::path menuFile{std::string(fields[1])};
    const fs::path target{std::string(fields[2])};
    // A save names where the link led from the root, or nothing when it could not tell.
    if (!target.empty() && !target.is_absolute()) return damaged(EILSEQ);
    // Only the menu file of either mode in the data folder.
    if (menuFile.parent_path() != folders::ToPath(DataFolder) || !OwnMenuFile(menuFile.filename().native()))
        return damaged(EPERM, RecordFault::NamesAnotherFile);
    found.link = ReplacedLink{menuFile, target, fields[3] == kLedNowhere};
    return found;
}

}  // namespace kb
