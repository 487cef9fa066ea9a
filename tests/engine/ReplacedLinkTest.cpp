/*
 * Checks how the record a menu save leaves about a replaced link is read back, both at the
 * editor's start and during a save. Only a record in exactly the form a save writes, standing as a
 * regular file with mode 0600, has its link target told. Every other record is reported as
 * unusable and copied aside, and nothing stays at its path. Each RecordCase either edits the
 * fields of a good record or changes what kind of thing stands at the record path, and the one
 * parameterized test runs each case both ways.
 */
#include "engine/ReplacedLink.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "engine/MenuSave.h"
#include "engine/MenuSession.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/SafeFile.h"
#include "tests/engine/MenuSaveFixture.h"

namespace kb {
namespace {

namespace fs = std::filesystem;
using test::kOldMenu;
using test::Prompts;

using Fields = std::vector<std::string>;

// The record as a save writes it for the menu file but for one thing, or something else in its
// place.
struct RecordCase {
    const char* name;
    bool trusted;
    void (*edit)(Fields& fields);
    // Put says what stands at the record path; a plain file is the default.
    enum class Put { File, WritableByOthers, LinkToIt, Folder, Fifo } put = Put::File;
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }
using Put = RecordCase::Put;

// Leaves the fields as a save writes them, for cases that change only what stands at the path.
void Keep(Fields&) {}

// Puts `fields` at `record` as `put` says.
void PutRecord(Put put, const fs::path& record, const Fields& fields) {
    // elsewhere is one folder above the record's own, so LinkToIt points out of that folder.
    const fs::path elsewhere = record.parent_path().parent_path() / "record";
    switch (put) {
        case Put::File:
        case Put::WritableByOthers:
            test::WriteBytes(record, test::ZeroEnded(fields));
            // 0600 and 0622 differ only in write permission for group and others.
            fs::permissions(record, fs::perms(put == Put::File ? 0600 : 0622));
            return;
        case Put::LinkToIt:
            test::WriteBytes(elsewhere, test::ZeroEnded(fields));
            fs::create_symlink(elsewhere, record);
            return;
        case Put::Folder: fs::create_directory(record); return;
        case Put::Fifo: ::mkfifo(record.c_str(), 0600); return;
    }
}

class ReplacedLinkRecord : public test::MenuSaveTest, public ::testing::WithParamInterface<RecordCase> {
protected:
    // What stands at `path`, as something to compare: a file's bytes, else its kind.
    static std::string WhatStands(const fs::path& path) {
        // symlink_status reports a link as a link, not as the file it points to, so LinkToIt
        // compares as a kind.
        const fs::file_status status = fs::symlink_status(path);
        if (fs::is_regular_file(status)) return "file " + test::ReadBytes(path);
        return "kind " + std::to_string(static_cast<int>(status.type()));
    }
    static std::u16string Told() {
        std::u16string told;
        for (const MessageBoxRequest& box : Prompts().Shown()) told += box.text;
        return told;
    }
};

// Found by the editor's start or by a save, a record that a save writes tells the file the
// link led to. Anything else is not trusted: the box says so, names where it is kept, and
// nothing of it is told; the save goes on.
TEST_P(ReplacedLinkRecord, IsToldOnlyAsASaveWritesIt) {
    const RecordCase& c = GetParam();
    const fs::path record = kb::ReplacedLinkRecord();
    // Fields in order: format line, the menu file path, where the link led, the kind "file", and
    // END. Each case edits one of them.
    Fields fields = {"Kestrelbay replaced link 1", MenuPath().native(), "/elsewhere/Menu.INI", "file", "END"};
    c.edit(fields);
    for (const bool atTheStart : {true, false}) {
        SCOPED_TRACE(atTheStart ? "the editor's start" : "a save");
        // StartFrom resets the menus before each pass, so the two passes do not see each other's
        // boxes or records.
        StartFrom(kOldMenu, kOldMenu);
        PutRecord(c.put, record, fields);
        const std::string made = WhatStands(record);
        if (atTheStart)
            NextStart();
        else
            EXPECT_TRUE(SaveMenus(u""));
        const std::u16string told = Told();
        EXPECT_EQ(told.find(u"/elsewhere/Menu.INI へのリンクでした") != std::u16string::npos, c.trusted)
            << ToUtf8(told);
        EXPECT_FALSE(Occupied(record));
        if (c.trusted) {
            // A trusted record gives exactly one box, the one telling the link target.
            EXPECT_EQ(Prompts().Shown().size(), 1u);
            continue;
        }
        // An untrusted record must reappear under the first copy-aside name exactly as it stood:
        // the same bytes for a file, the same kind otherwise.
        const fs::path copy = CopyAsideName(record, 1);
        EXPECT_NE(told.find(folders::FromPath(record) + u" はメニューの保存の記録として使えない"), std::u16string::npos)
            << ToUtf8(told);
        EXPECT_TRUE(test::SaysWhatIsWrongInWords(told)) << ToUtf8(told);
        EXPECT_NE(told.find(KeptAsideText(copy)), std::u16string::npos) << ToUtf8(told);
        EXPECT_EQ(WhatStands(copy), made);
    }
}

// For example, LeadingWhereItsOwnFolderSays gives a relative link target, and
// LargerThanAnySaveWrites pads the target with 4 × PATH_MAX characters.
INSTANTIATE_TEST_SUITE_P(
    Found, ReplacedLinkRecord,
    ::testing::Values(RecordCase{"AsASaveWritesIt", true, Keep},
                      RecordCase{"CutShort", false, [](Fields& f) { f.pop_back(); }},
                      RecordCase{"OfAnotherFormat", false, [](Fields& f) { f[0] = "Kestrelbay replaced link 2"; }},
                      RecordCase{"WithAFieldMore", false, [](Fields& f) { f.insert(f.end() - 1, "file"); }},
                      RecordCase{"LedNeitherToAFileNorNowhere", false, [](Fields& f) { f[3] = "somewhere"; }},
                      RecordCase{"NamingAMenuFileElsewhere", false,
                                 [](Fields& f) { f[1] = fs::path(f[1]).parent_path().parent_path() / "Menu.INI"; }},
                      RecordCase{"NamingAnotherFileOfTheDataFolder", false,
                                 [](Fields& f) { f[1] = fs::path(f[1]).parent_path() / "SYSTEM.INI"; }},
                      RecordCase{"LeadingWhereItsOwnFolderSays", false, [](Fields& f) { f[2] = "synced/Menu.INI"; }},
                      RecordCase{"LargerThanAnySaveWrites", false,
                                 [](Fields& f) { f[2] += "/" + std::string(4 * PATH_MAX, 'x'); }},
                      RecordCase{"WritableByOthers", false, Keep, Put::WritableByOthers},
                      RecordCase{"ALinkToARecord", false, Keep, Put::LinkToIt},
                      RecordCase{"AFolder", false, Keep, Put::Folder}, RecordCase{"AFifo", false, Keep, Put::Fifo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
