#pragma once
// The record of a link standing at the menu file that a save replaces (MenuSave.cpp): where
// it led, on the disk from before the link gives way until the box that names that file has
// been answered. A save or a start that ends in between leaves the box to whoever finds the
// record next: the editor's next start, or a save of this run.
//
// Read back as something anyone could have put there: it must be the user's own plain file,
// and name the menu file of either mode in the data folder. It is only ever told; nothing
// it names is read or changed.
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/FileCommit.h"

namespace kb {

struct ReplacedLink {
    std::filesystem::path menuFile;
    std::filesystem::path target;  // where the link led, from the root; empty when that could not be read
    bool ledNowhere = false;       // nothing stood there, so the link is removed
};

// Lies in the data folder, beside the save's journal.
constexpr std::string_view kReplacedLinkRecord = "MenuSave.link";
std::filesystem::path ReplacedLinkRecord();

// Puts the record in place, flushed with its name.
std::error_code WriteReplacedLink(const ReplacedLink& link);

struct ReplacedLinkFound {
    bool found = false;
    // Why the record cannot be trusted (the record and the error): it is then to be set aside,
    // and nothing of it told.
    std::optional<CommitFailure> damage;
    RecordFault fault = RecordFault::NotARecord;  // what is wrong with it, when it cannot be trusted
    ReplacedLink link;
};
ReplacedLinkFound ReadReplacedLink();

}  // namespace kb
