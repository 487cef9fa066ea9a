/*
 * Checks ReadPlainFile, which returns a FileBytes holding the bytes read and an errno-style error.
 * A file no larger than the given limit comes back byte for byte with error 0. A larger file gives
 * EFBIG and no bytes at all. A directory gives EISDIR, and a FIFO gives EINVAL with nothing read.
 * Each case writes a file, reads it back and compares both fields.
 */
#include "platform/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using test::TempDir;
using test::WriteBytes;

// Sizes around the reader's first buffer and the limit: the bytes come back whole, or
// not at all with EFBIG.
TEST(ReadPlainFile, GivesEveryByteUpToTheLimitAndNothingBeyond) {
    struct Case {
        size_t size;
        size_t limit;
        int error;
    };
    // Each row holds a size, a limit and the expected error. 100 bytes against a limit of 100
    // passes, 101 is one over and fails, and 300000 against 299999 fails by a single byte. The
    // 4095 to 4097 rows sit either side of 4096.
    const Case cases[] = {{0, 100, 0},
                          {1, 100, 0},
                          {100, 100, 0},
                          {101, 100, EFBIG},
                          {4095, kReadLimitBytes, 0},
                          {4096, kReadLimitBytes, 0},
                          {4097, 5000, 0},
                          {300000, kReadLimitBytes, 0},
                          {300000, 299999, EFBIG}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit));
        std::string bytes(c.size, '\0');
        // The letters cycle a to z, so a dropped, repeated or shifted chunk changes the content
        // and not only the length.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
        WriteBytes(dir.path() / "f", bytes);
        const FileBytes read = ReadPlainFile(dir.path() / "f", c.limit);
        EXPECT_EQ(read.error, c.error);
        // On EFBIG the bytes must be empty, not a partial prefix of the file.
        EXPECT_EQ(read.bytes, c.error ? std::string() : bytes);
    }
}

TEST(ReadPlainFile, AFolderOrAFifoIsNoFile) {
    TempDir dir;
    // The temporary directory itself is passed as the path, so no file needs to exist for this
    // check.
    EXPECT_EQ(ReadPlainFile(dir.path()).error, EISDIR);
    // This is an assert because the FIFO read below is meaningless without it. Nothing ever writes
    // to the FIFO, so the expected EINVAL comes with empty bytes.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const FileBytes fifo = ReadPlainFile(dir.path() / "fifo");
    EXPECT_EQ(fifo.error, EINVAL);
    EXPECT_TRUE(fifo.bytes.empty());
}

}  // namespace
}  // namespace kb
