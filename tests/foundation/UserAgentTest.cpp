/*
 * Checks that BuildUserAgent derives the agent text and the major version from registry values.
 * Each case writes a REGEDIT4 file for the local-machine root, builds, then reads the two globals
 * UserAgent and IeMajorVersion. TearDown deletes that file so no case sees another case's values.
 */
#include "foundation/UserAgent.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "platform/Registry.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

// One registry body with the agent text and major version that BuildUserAgent must produce from
// it.
struct AgentCase {
    const char* name;
    std::string machineFile;  // the HKEY_LOCAL_MACHINE file's body
    std::u16string agent;
    int16_t major;
};

class UserAgentCases : public ::testing::TestWithParam<AgentCase> {
protected:
    void TearDown() override { std::filesystem::remove(registry::RegistryFile(registry::Root::LocalMachine)); }
};

TEST_P(UserAgentCases, FollowsTheBrowserAndSystemVersions) {
    const auto& c = GetParam();
    // The file header and blank line are prepended here, so each machineFile holds only key
    // sections and their values.
    test::WriteBytes(registry::RegistryFile(registry::Root::LocalMachine), "REGEDIT4\r\n\r\n" + c.machineFile);
    BuildUserAgent();
    EXPECT_EQ(UserAgent, c.agent);
    EXPECT_EQ(IeMajorVersion, c.major);
}

// Section headers shared by the cases. Value names under the two Post Platform keys are appended
// to the agent in file order, so A1 appears twice when both keys hold it.
const std::string kIe = "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Internet Explorer]\r\n";
const std::string kPost1 =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\User Agent\\Post "
    "Platform]\r\n";
const std::string kPost2 =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\5.0\\User "
    "Agent\\Post Platform]\r\n";

INSTANTIATE_TEST_SUITE_P(
    Agents, UserAgentCases,
    ::testing::Values(
        AgentCase{"Version11UsesTheMsie8Template", kIe + "\"svcVersion\"=\"11.0.1\"\r\n",
                  u"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 10.0)", 11},
        AgentCase{"Version9UsesTrident5", kIe + "\"svcVersion\"=\"\"\r\n\"Version\"=\"9.0.8112\"\r\n",
                  u"Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; Trident/5.0)", 9},
        AgentCase{"NoVersionCountsAs6", kIe + "\"svcVersion\"=\"\"\r\n\"Version\"=\"\"\r\n",
                  u"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 10.0)", 6},
        AgentCase{"PostPlatformNamesOfBothKeysInOrder",
                  kIe + "\"svcVersion\"=\"7.0\"\r\n" + kPost1 + "\"A1\"=\"\"\r\n\"B2\"=\"\"\r\n" + kPost2 +
                      "\"A1\"=\"\"\r\n",
                  u"Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 10.0; A1; B2; A1)", 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kb
