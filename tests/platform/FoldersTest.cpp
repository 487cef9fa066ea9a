/*
 * Checks where the folder functions place each folder, from the environment alone. When
 * KESTRELBAY_ROOT is set, every folder sits under that root. Without it they follow HOME and the
 * XDG variables, and the temporary folder ignores the variables a session may change. The tests
 * also cover which earlier temporary folders are reported, how WhyNotPrivate classifies a path,
 * and how paths convert between UTF-16 and UTF-8. Each ScopedEnv sets a variable only for its own
 * scope, so the settings of one test never reach another.
 */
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
    // The registry files take their names from the root key, inside the same Registry folder.
    EXPECT_EQ(registry::RegistryFile(registry::Root::CurrentUser), root.path() / "Registry" / "HKEY_CURRENT_USER.reg");
    EXPECT_EQ(registry::RegistryFile(registry::Root::LocalMachine), root.path() / "Registry" / "HKEY_LOCAL_MACHINE.reg");
}

// Without the override: the XDG locations, under a home of the test's own.
class FoldersWithoutRoot : public ::testing::Test {
protected:
    // Declared first, so the folder exists before homeEnv and tmp take its path. Members are
    // destroyed in reverse order, so the variables are restored before the folder is removed.
    TempDir home;
    // With nullptr, the expectation in UseTheXdgLocations shows the variable as unset, so the
    // fallbacks are what the tests see.
    ScopedEnv noRoot{"KESTRELBAY_ROOT", nullptr};
    ScopedEnv homeEnv{"HOME", home.path().c_str()};
    ScopedEnv noData{"XDG_DATA_HOME", nullptr};
    ScopedEnv noConfig{"XDG_CONFIG_HOME", nullptr};
    ScopedEnv noRuntime{"XDG_RUNTIME_DIR", nullptr};
    ScopedEnv tmp{"TMPDIR", home.path().c_str()};
    // TMPDIR is the test's home, so this is the per-user folder in the shared temporary folder,
    // named by the effective uid: for uid 1000 it is home/kestrelbay-1000.
    std::filesystem::path own = home.path() / ("kestrelbay-" + std::to_string(::geteuid()));
};

TEST_F(FoldersWithoutRoot, UseTheXdgLocations) {
    EXPECT_EQ(RootOverride(), std::nullopt);
    EXPECT_EQ(UserDataFolder(), home.path() / ".local" / "share");
    EXPECT_EQ(RegistryFolder(), home.path() / ".config" / "Kestrelbay" / "Registry");
    EXPECT_EQ(TemporaryFolder(), home.path() / ".local" / "share" / "Kestrelbay" / "Temp");
    // Fixed, whatever HOME or XDG say.
    EXPECT_EQ(ProgramFilesFolder(), "/usr/bin");
    // These last only to the end of the test. The registry follows the config home and the
    // temporary folder follows the data home.
    ScopedEnv data("XDG_DATA_HOME", "/data/home");
    ScopedEnv config("XDG_CONFIG_HOME", "/config/home");
    EXPECT_EQ(UserDataFolder(), "/data/home");
    EXPECT_EQ(RegistryFolder(), "/config/home/Kestrelbay/Registry");
    EXPECT_EQ(TemporaryFolder(), "/data/home/Kestrelbay/Temp");
}

// The scripts a save writes name the temporary folder, and a request started in another
// session must find the same one: it follows nothing a session may change.
TEST_F(FoldersWithoutRoot, TemporaryFolderIsTheSameInEverySession) {
    const auto runtime = home.path() / "run";
    // Both candidates are made private (0700), so ignoring them below can only come from
    // TemporaryFolder itself.
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0700);
    const auto expected = home.path() / ".local" / "share" / "Kestrelbay" / "Temp";
    // Two runtime values times three TMPDIR values: six combinations, all expected to give the
    // same folder.
    for (const char* runtimeValue : {static_cast<const char*>(nullptr), runtime.c_str()})
        for (const char* tmp : {static_cast<const char*>(nullptr), home.path().c_str(), "/var/tmp"}) {
            ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtimeValue);
            ScopedEnv tmpEnv("TMPDIR", tmp);
            // Unset values print as "-", so a failure names its combination.
            EXPECT_EQ(TemporaryFolder(), expected) << (runtimeValue ? runtimeValue : "-") << " " << (tmp ? tmp : "-");
        }
    // TemporaryFolder only computes a path and never creates the folder.
    EXPECT_FALSE(std::filesystem::exists(expected)) << "only a name";
}

// Where earlier builds kept their temporary folder: only folders of the user's alone.
TEST_F(FoldersWithoutRoot, EarlierTemporaryFoldersAreThoseOfTheUsersAlone) {
    const auto runtime = home.path() / "run";
    std::filesystem::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700);
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0700);
    // XDG_RUNTIME_DIR is unset by the fixture, so only the per-user folder under TMPDIR is listed.
    EXPECT_EQ(EarlierTemporaryFolders(), std::vector<std::filesystem::path>{own});
    {
        ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.c_str());
        // The runtime folder comes before the per-user folder.
        EXPECT_EQ(EarlierTemporaryFolders(), (std::vector<std::filesystem::path>{runtime, own}));
        ::chmod(runtime.c_str(), 0755);
        ::chmod(own.c_str(), 0777);
        // With 0755 and 0777 both are open to others, and neither is listed any more.
        EXPECT_TRUE(EarlierTemporaryFolders().empty());
    }
    std::filesystem::remove(own);
    // The runtime folder is made private again, so only the link itself makes the per-user entry
    // fail.
    std::filesystem::create_directory_symlink(runtime, own);
    ::chmod(runtime.c_str(), 0700);
    EXPECT_TRUE(EarlierTemporaryFolders().empty()) << "a link in the shared temporary folder";

    // This lasts to the end of the test. A private per-user folder is then rebuilt, so only the
    // root override can explain the empty list.
    ScopedEnv root("KESTRELBAY_ROOT", home.path().c_str());
    std::filesystem::remove(own);
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0700);
    EXPECT_TRUE(EarlierTemporaryFolders().empty()) << "the root's temporary folder never moved";
}

bool FolderWithMode(const std::filesystem::path& folder, mode_t mode) {
    // create_directory leaves an existing folder as it is, and its mode is subject to the umask.
    // The chmod sets the exact bits and reports success.
    std::filesystem::create_directory(folder);
    return ::chmod(folder.c_str(), mode) == 0;
}

struct PrivacyCase {
    const char* name;
    // Puts something at `folder`; false when this user cannot (only a superuser can give a
    // folder away).
    bool (*plant)(const std::filesystem::path& folder, const std::filesystem::path& elsewhere);
    // An empty value means the folder counts as the user's alone.
    std::optional<NotPrivate> why;
};
// Lets gtest print the case name instead of the struct's bytes.
void PrintTo(const PrivacyCase& c, std::ostream* os) { *os << c.name; }

class PrivateFolder : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivateFolder, TellsWhyAFolderIsNotTheUsersAlone) {
    const PrivacyCase& c = GetParam();
    TempDir dir;
    const auto folder = dir.path() / "folder";
    const auto elsewhere = dir.path() / "elsewhere";
    // The link target is private, so the link case is judged on the link alone.
    FolderWithMode(elsewhere, 0700);
    // Only the AnotherUsersFolder case can fail here, when chown is refused.
    if (!c.plant(folder, elsewhere)) GTEST_SKIP() << "needs a superuser";
    EXPECT_EQ(WhyNotPrivate(folder), c.why);
}

// The name generator turns each case name into the test name, so names must stay valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Folders, PrivateFolder,
    ::testing::Values(PrivacyCase{"ClosedToOthers",
                                  [](const std::filesystem::path& f, const std::filesystem::path&) {
                                      return FolderWithMode(f, 0700);
                                  },
                                  std::nullopt},
                      PrivacyCase{"OpenToTheGroup",
                                  [](const std::filesystem::path& f, const std::filesystem::path&) {
                                      return FolderWithMode(f, 0750);
                                  },
                                  NotPrivate::OpenToOthers},
                      PrivacyCase{"OpenToAll",
                                  [](const std::filesystem::path& f, const std::filesystem::path&) {
                                      return FolderWithMode(f, 0777);
                                  },
                                  NotPrivate::OpenToOthers},
                      PrivacyCase{"LinkToAPrivateFolder",
                                  [](const std::filesystem::path& f, const std::filesystem::path& elsewhere) {
                                      std::filesystem::create_directory_symlink(elsewhere, f);
                                      return true;
                                  },
                                  NotPrivate::Link},
                      PrivacyCase{"AnotherUsersFolder",
                                  [](const std::filesystem::path& f, const std::filesystem::path&) {
                                      return FolderWithMode(f, 0700) && ::chown(f.c_str(), 65534, 65534) == 0;
                                  },
                                  NotPrivate::OthersOwn},
                      PrivacyCase{"AFile",
                                  [](const std::filesystem::path& f, const std::filesystem::path&) {
                                      // An empty regular file: present, but not a folder.
                                      test::WriteBytes(f, "");
                                      return true;
                                  },
                                  NotPrivate::NotAFolder},
                      PrivacyCase{"Nothing",
                                  [](const std::filesystem::path&, const std::filesystem::path&) { return true; },
                                  NotPrivate::Missing}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Folders, PathsAreUtf8) {
    // Non-ASCII characters must survive both directions as UTF-8 bytes.
    EXPECT_EQ(ToPath(u"/データ/a").string(), "/データ/a");
    EXPECT_EQ(FromPath("/データ/a"), u"/データ/a");
}

}  // namespace
}  // namespace kb::folders
