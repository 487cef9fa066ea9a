#include "platform/FolderLock.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// Whether another holds a folder's lock is seen without taking it from anyone: any number of
// lookers keep neither each other nor a later holder out.
TEST(FolderLock, IsSeenTakenOnlyWhileAnotherHoldsIt) {
    test::TempDir dir;
    EXPECT_FALSE(FolderLock::TakenByAnother(dir.path()));
    EXPECT_FALSE(FolderLock::TakenByAnother(dir.path() / "missing"));
    int error = 0;
    {
        auto lock = FolderLock::Take(dir.path(), std::chrono::milliseconds(0), error);
        ASSERT_TRUE(lock);
        EXPECT_TRUE(FolderLock::TakenByAnother(dir.path()));
        EXPECT_TRUE(FolderLock::TakenByAnother(dir.path()));
        EXPECT_FALSE(FolderLock::Take(dir.path(), std::chrono::milliseconds(0), error));
        EXPECT_EQ(error, EWOULDBLOCK);
    }
    EXPECT_FALSE(FolderLock::TakenByAnother(dir.path()));
    EXPECT_TRUE(FolderLock::Take(dir.path(), std::chrono::milliseconds(0), error));
}

}  // namespace
}  // namespace kb
