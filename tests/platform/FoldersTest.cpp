#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Registry.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestSupport.h"

namespace kb::folders {
namespace {

using test::ScopedEnv;
using test::TempDir;

TEST(Folders, RootOverridePutsEveryFolderUnderTheRoot) {
    TempDir root;
    ScopedEnv env("KESTRELBAY_ROOT", root.path().c_str());
    EXPECT_EQ(RootOverride(), root.path());
    EXPECT_EQ(UserDataFolder(), root.path() / "AppData");
    EXPECT_EQ(ProgramFilesFolder(), root.path() / "ProgramFiles");
    EXPECT_EQ(TemporaryFolder(), root.path() / "Temp");
    EXPECT_EQ(RegistryFolder(), root.path() / "Registry");
    EXPECT_EQ(registry::RegistryFile(registry::Root::CurrentUser), root.path() / "Registry" / "HKEY_CURRENT_USER.reg");
    EXPECT_EQ(registry::RegistryFile(registry::Root::LocalMachine), root.path() / "Registry" / "HKEY_LOCAL_MACHINE.reg");
}

// Without the override: the XDG locations, under a home of the test's own.
class FoldersWithoutRoot : public ::testing::Test {
protected:
    TempDir home;
    ScopedEnv noRoot{"KESTRELBAY_ROOT", nullptr};
    ScopedEnv homeEnv{"HOME", home.path().c_str()};
    ScopedEnv noData{"XDG_DATA_HOME", nullptr};
    ScopedEnv noConfig{"XDG_CONFIG_HOME", nullptr};
    ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv tmp{"TMPDIR", home.path().c_str()};
    std::filesystem::path own = home.path() / ("kestrelbay-" + std::to_string(::geteuid()));
};

TEST_F(FoldersWithoutRoot, UseTheXdgLocations) {
    EXPECT_EQ(RootOverride(), std::nullopt);
    EXPECT_EQ(UserDataFolder(), home.path() / ".local" / "share");
    EXPECT_EQ(RegistryFolder(), home.path() / ".config" / "Kestrelbay" / "Registry");
    EXPECT_EQ(ProgramFilesFolder(), "/usr/bin");
    ScopedEnv data("XDG_DATA_HOME", "/data/home");
    ScopedEnv config("XDG_CONFIG_HOME", "/config/home");
    EXPECT_EQ(UserDataFolder(), "/data/home");
    EXPECT_EQ(RegistryFolder(), "/config/home/Kestrelbay/Registry");
}

TEST_F(FoldersWithoutRoot, TemporaryFolderIsThePrivateRuntimeFolder) {
    auto runtime = home.path() / "run";
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_EQ(TemporaryFolder(), runtime);
}

TEST_F(FoldersWithoutRoot, OpenRuntimeFolderIsPassedOverForAPrivateOneOfOurOwn) {
    auto runtime = home.path() / "run";
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0755);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_EQ(TemporaryFolder(), own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(TemporaryFolder(), own);  // found again on the next start
}

TEST_F(FoldersWithoutRoot, PlantedTemporaryFolderIsRefused) {
    auto elsewhere = home.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    std::filesystem::create_directory_symlink(elsewhere, own);
    EXPECT_EQ(TemporaryFolder(), std::nullopt);

    std::filesystem::remove(own);
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(TemporaryFolder(), std::nullopt);
}

TEST(Folders, PathsAreUtf8) {
    EXPECT_EQ(ToPath(u"/データ/a").string(), "/データ/a");
    EXPECT_EQ(FromPath("/データ/a"), u"/データ/a");
}

}  // namespace
}  // namespace kb::folders
