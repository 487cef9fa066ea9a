/*
 * Runs clsWEB's transfer methods against a loopback HTTP server whose answers come from Route. The
 * tests check returned bytes, files written, headers read, proxy use, time limits and the pointer
 * shown on a fake web view. Each Transfers fixture owns a fresh server, fake view, event-loop
 * driver, TransferControl and temp folder, and SetUp hands the view and the control to web before
 * any call. SaveDownloadedBytes is also tested on its own with a separate temp folder, including a
 * planted symbolic link and names that are no file.
 */
#include "foundation/WebTransfer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/UserAgent.h"
#include "foundation/clsWEB.h"
#include "platform/CodePage.h"
#include "tests/foundation/FakeWebView.h"
#include "tests/foundation/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace kb {
namespace {

using Text = std::u16string;
namespace fs = std::filesystem;

// Counts 0 to 255 twice to make 512 bytes, so a transfer that stops at a NUL or alters bytes above
// 0x7F fails the comparison.
std::string BinaryBody() {
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += static_cast<char>(i % 256);  // NULs and high bytes included
    return bytes;
}

// Matches by path suffix, so a proxy request that carries the full address reaches the same branch
// as a direct request. Every answer carries the same Date and X-Kind headers, and unknown paths
// get a 404 whose body is "Not Found".
test::ServedResponse Route(const test::ServedRequest& request) {
    const std::string& t = request.target;
    auto is = [&](const char* path) { return t == path || t.ends_with(path); };
    test::ServedResponse r;
    r.headers = {{"Date", "Mon, 14 Dec 2026 09:00:00 GMT"}, {"X-Kind", "sample"}};
    if (is("/page.htm")) {
        r.headers.push_back({"Content-Type", "text/html"});
        r.body = "<html><body>page</body></html>";
    } else if (is("/utf8.txt")) {
        r.headers.push_back({"Content-Type", "text/plain; charset=UTF-8"});
        r.body = "\xE6\x97\xA5\xE6\x9C\xAC";  // 日本 in UTF-8
    } else if (is("/ansi.txt")) {
        r.headers.push_back({"Content-Type", "text/plain"});
        r.body = "\x93\xfa\x96\x7b";  // 日本 in the ANSI code page
    } else if (is("/binary.bin")) {
        r.headers.push_back({"Content-Type", "application/octet-stream"});
        r.body = BinaryBody();
    } else if (is("/slow.bin")) {
        // Sent in four pieces with a 150 ms pause before each, so reading takes at least 600 ms;
        // it has no Content-Type.
        r.body = BinaryBody();
        r.pieces = 4;
        r.pause = std::chrono::milliseconds(150);
    } else if (is("/moved")) {
        // A redirect to /page.htm, which the existence check must count as present.
        r.status = 302;
        r.reason = "Found";
        r.headers.push_back({"Location", "/page.htm"});
    } else if (is("/forbidden")) {
        // Error answers whose bodies never say "Not Found", so a check has to go by the status
        // code rather than the text.
        r.status = 403;
        r.reason = "Forbidden";
        r.body = "no";
    } else if (is("/broken")) {
        r.status = 500;
        r.reason = "Internal Server Error";
        r.body = "oops";
    } else {
        r.status = 404;
        r.reason = "Not Found";
        r.body = "Not Found";
    }
    return r;
}

class Transfers : public testing::Test {
protected:
    void SetUp() override {
        web.Object(&view);
        web.ObjectNet(&net);
    }
    test::LoopbackServer server{Route};
    test::FakeWebView view;
    test::EventLoopDriving loop{{&view}};
    TransferControl net;
    clsWEB web;
    test::TempDir dir;

    // Turns a name inside the temp folder into the UTF-16 path that the transfer methods take.
    Text InDir(const std::string& name) const { return FromUtf8((dir.path() / name).string()); }
    // Lists every entry under the folder by bare name, recursing, so a leftover temporary or
    // partial file anywhere makes the equality checks fail.
    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        return names;
    }
};

std::string AsString(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

// ---- Existence and headers ----

struct ExistenceCase {
    const char* name;
    const char* path;
    bool exists;
};
void PrintTo(const ExistenceCase& c, std::ostream* os) { *os << c.name; }

class ExistenceByStatus : public Transfers, public testing::WithParamInterface<ExistenceCase> {};

// The cases expect true for a success or a redirect to a page, and false for any error status.
TEST_P(ExistenceByStatus, CountsOnlyASuccessfulAnswer) {
    EXPECT_EQ(web.Existence(server.Url(GetParam().path)), GetParam().exists);
}

INSTANTIATE_TEST_SUITE_P(Transfers, ExistenceByStatus,
                         testing::Values(ExistenceCase{"Ok", "/page.htm", true},
                                         ExistenceCase{"RedirectToAPage", "/moved", true},
                                         ExistenceCase{"NotFound", "/gone.htm", false},
                                         // Error answers whose headers never say "Not Found".
                                         ExistenceCase{"Forbidden", "/forbidden", false},
                                         ExistenceCase{"ServerError", "/broken", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a refused connection, a text that is no address, and a web object left without a
// TransferControl by ObjectNet(nullptr); each must give false.
TEST_F(Transfers, ExistenceIsFalseWhenTheRequestFails) {
    test::RefusingPort refusing;
    EXPECT_FALSE(web.Existence(u"http://" + refusing.HostPort() + u"/page.htm", 5));
    EXPECT_FALSE(web.Existence(u"not an address", 5));
    web.ObjectNet(nullptr);
    EXPECT_FALSE(web.Existence(server.Url("/page.htm")));
}

// A refusing proxy first makes the check fail while the server is up, showing the proxy is used. A
// working proxy then gets exactly one request whose target is the absolute address, and the server
// itself sees none.
TEST_F(Transfers, ExistenceGoesThroughTheNamedProxy) {
    test::RefusingPort refusing;
    web.proxy = refusing.HostPort();
    EXPECT_FALSE(web.Existence(server.Url("/page.htm"), 5));

    test::LoopbackServer proxyServer(Route);
    web.proxy = FromUtf8("127.0.0.1:" + std::to_string(proxyServer.Port()));
    EXPECT_TRUE(web.Existence(server.Url("/page.htm"), 5));
    ASSERT_EQ(proxyServer.Requests().size(), 1u);
    EXPECT_EQ(proxyServer.Requests()[0].target, ToUtf8(server.Url("/page.htm")));  // the full address
    EXPECT_TRUE(server.Requests().empty());
}

// Header names are compared without regard to case; a missing header and a failed request both
// give an empty string.
TEST_F(Transfers, GetHeaderReadsOneHeaderByNameWithoutRegardToCase) {
    EXPECT_EQ(web.GetHeader(server.Url("/page.htm"), u"x-kind", 5), u"sample");
    EXPECT_EQ(web.GetHeader(server.Url("/page.htm"), u"Content-Type", 5), u"text/html");
    EXPECT_EQ(web.GetHeader(server.Url("/page.htm"), u"X-Missing", 5), u"");
    test::RefusingPort refusing;
    EXPECT_EQ(web.GetHeader(u"http://" + refusing.HostPort() + u"/", u"Date", 5), u"");
}

// With a refusing proxy set, these two methods still reach the server, while Download goes through
// the proxy and comes back empty.
TEST_F(Transfers, GetHeaderAndDownLoadTDNetConnectDirectlyWhateverTheProxy) {
    test::RefusingPort refusing;
    web.proxy = refusing.HostPort();
    EXPECT_EQ(web.GetHeader(server.Url("/page.htm"), u"X-Kind", 5), u"sample");
    EXPECT_EQ(AsString(web.DownLoadTDNet(server.Url("/binary.bin"), 5)), BinaryBody());
    // The proxy rule of the other transfers does use it, and fails here.
    EXPECT_TRUE(web.Download(server.Url("/binary.bin"), u"", false, 5).empty());
}

// ---- Downloads ----

TEST_F(Transfers, DownloadReturnsTheBytesAndSavesExactlyTheNamedFile) {
    // FilesInDir must list only the named file, so no temporary file may be left beside it.
    const Text file = InDir("page.bin");
    const ByteArray bytes = web.Download(server.Url("/binary.bin"), file, false, 5);
    EXPECT_EQ(AsString(bytes), BinaryBody());
    EXPECT_EQ(test::ReadBytes(dir.path() / "page.bin"), BinaryBody());
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"page.bin"});
}

TEST_F(Transfers, DownloadReplacesAnExistingFile) {
    // The old file is longer than the new body, so a write that kept the old length would leave
    // trailing x bytes.
    test::WriteBytes(dir.path() / "page.htm", std::string(2000, 'x'));
    web.Download(server.Url("/page.htm"), InDir("page.htm"), false, 5);
    EXPECT_EQ(test::ReadBytes(dir.path() / "page.htm"), "<html><body>page</body></html>");
}

// Neither a refused connection nor an empty address may create x.bin.
TEST_F(Transfers, AFailedDownloadGivesNothingAndWritesNothing) {
    test::RefusingPort refusing;
    EXPECT_TRUE(web.Download(u"http://" + refusing.HostPort() + u"/x", InDir("x.bin"), false, 5).empty());
    int32_t limit = 5000;
    EXPECT_TRUE(web.Download_ByDLL(u"http://" + refusing.HostPort() + u"/x", InDir("x.bin"), limit).empty());
    EXPECT_TRUE(web.Download_ByDLL(u"", InDir("x.bin"), limit).empty());
    EXPECT_TRUE(FilesInDir().empty());
}

// view.pointer records each pointer change, true when the hourglass is shown and false when it is
// restored. Every call with flgCur set, successful or failed, and DownLoadText too, must add one
// true/false pair. The last call without the flag adds nothing, so the size stays at 6.
TEST_F(Transfers, DownloadWithFlgCurShowsTheHourglassOnEveryWayOut) {
    web.Download(server.Url("/page.htm"), u"", true, 5);
    EXPECT_EQ(view.pointer, (std::vector<bool>{true, false}));
    test::RefusingPort refusing;
    web.Download(u"http://" + refusing.HostPort() + u"/", u"", true, 5);
    Text header;
    web.DownLoadText(u"http://" + refusing.HostPort() + u"/", u"", header, true);
    EXPECT_EQ(view.pointer, (std::vector<bool>{true, false, true, false, true, false}));
    web.Download(server.Url("/page.htm"), u"", false, 5);
    EXPECT_EQ(view.pointer.size(), 6u);
}

// took receives the elapsed time in milliseconds; the four 150 ms pauses of /slow.bin put it at
// 600 or more.
TEST_F(Transfers, DownLoadGetTimeMeasuresTheRequest) {
    int32_t took = -1;
    const ByteArray bytes = web.DownLoadGetTime(server.Url("/slow.bin"), u"", false, 10, took);
    EXPECT_EQ(AsString(bytes), BinaryBody());
    EXPECT_GE(took, 4 * 150);  // four pieces, each after a pause
}

TEST_F(Transfers, DownloadHonoursItsTimeLimit) {
    // Seconds: one is enough for a page at once, not for three pieces 700 ms apart.
    EXPECT_EQ(web.Download(server.Url("/binary.bin"), InDir("fast.bin"), false, 1).size(), BinaryBody().size());
    // Three pieces 700 ms apart take longer than the one-second limit, so the download must come
    // back empty and leave no late.bin.
    test::LoopbackServer slower([](const test::ServedRequest&) {
        test::ServedResponse r;
        r.body = BinaryBody();
        r.pieces = 3;
        r.pause = std::chrono::milliseconds(700);
        return r;
    });
    EXPECT_TRUE(web.Download(slower.Url("/x"), InDir("late.bin"), false, 1).empty());
    EXPECT_FALSE(fs::exists(dir.path() / "late.bin"));
}

// ---- Text ----

TEST_F(Transfers, DownLoadTextReadsTheDeclaredCharsetAndWritesOneAnsiLine) {
    Text header;
    // The body is decoded by its declared UTF-8 charset. The file receives the text in the ANSI
    // code page followed by CRLF, and header receives the Date header's value.
    EXPECT_EQ(web.DownLoadText(server.Url("/utf8.txt"), InDir("u.txt"), header, false), u"日本");
    EXPECT_EQ(header, u"Mon, 14 Dec 2026 09:00:00 GMT");
    EXPECT_EQ(test::ReadBytes(dir.path() / "u.txt"), "\x93\xfa\x96\x7b\r\n");

    // Without a charset the body is read as the ANSI code page.
    EXPECT_EQ(web.DownLoadText(server.Url("/ansi.txt"), u"", header, false), u"日本");
}

// A failed request clears header, and it must leave an existing file untouched rather than
// emptying it.
TEST_F(Transfers, DownLoadTextOfAFailedRequestIsEmptyAndKeepsAnEarlierFile) {
    test::WriteBytes(dir.path() / "t.txt", "earlier\r\n");
    test::RefusingPort refusing;
    Text header = u"old";
    EXPECT_EQ(web.DownLoadText(u"http://" + refusing.HostPort() + u"/", InDir("t.txt"), header, false), u"");
    EXPECT_EQ(header, u"");
    EXPECT_EQ(test::ReadBytes(dir.path() / "t.txt"), "earlier\r\n");
}

// ---- Direct downloads ----

TEST_F(Transfers, DownloadByDllSavesTheBytes) {
    int32_t limit = 5000;
    EXPECT_EQ(AsString(web.Download_ByDLL(server.Url("/binary.bin"), InDir("d.bin"), limit)), BinaryBody());
    EXPECT_EQ(test::ReadBytes(dir.path() / "d.bin"), BinaryBody());
    // A successful download leaves the limit unchanged.
    EXPECT_EQ(limit, 5000);
}

TEST_F(Transfers, DownloadByDllStopsOnceReadingTakesLongerThanTheLimit) {
    int32_t limit = 200;  // the pieces come 150 ms apart: the third is past the limit
    // An early stop returns empty and saves no file. The same address with a larger limit gives
    // all 512 bytes, which shows that the limit caused the failure.
    EXPECT_TRUE(web.Download_ByDLL(server.Url("/slow.bin"), InDir("slow.bin"), limit).empty());
    EXPECT_FALSE(fs::exists(dir.path() / "slow.bin"));
    limit = 5000;
    EXPECT_EQ(web.Download_ByDLL(server.Url("/slow.bin"), u"", limit).size(), BinaryBody().size());
}

TEST_F(Transfers, DownloadByDllDoEventsRunsTheEventLoopWhileReading) {
    // no_proxy keeps the system proxy settings from sending the loopback request elsewhere; setenv
    // leaves it set for the rest of the process.
    setenv("no_proxy", "127.0.0.1", 1);  // it takes the system's proxy settings
    int32_t limit = 5000;
    EXPECT_EQ(AsString(web.Download_ByDLL_DoEvents(server.Url("/slow.bin"), InDir("e.bin"), limit)), BinaryBody());
    // At least two turns show the loop ran during the slow read, not only once at the end.
    EXPECT_GE(view.turns, 2);
    EXPECT_EQ(test::ReadBytes(dir.path() / "e.bin"), BinaryBody());
}

// The request must carry the current UserAgent global as its User-Agent header line. The global is
// put back before the proxy half of the test.
TEST_F(Transfers, DirectDownloadsSendTheUserAgentAndUseTheNamedProxy) {
    const Text saved = UserAgent;
    UserAgent = u"Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 10.0)";
    int32_t limit = 5000;
    EXPECT_EQ(AsString(web.Download_ByDLL(server.Url("/binary.bin"), u"", limit)), BinaryBody());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].headers.find("User-Agent: Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 10.0)\r\n"),
              std::string::npos);
    UserAgent = saved;

    test::LoopbackServer proxyServer(Route);
    web.proxy = FromUtf8("127.0.0.1:" + std::to_string(proxyServer.Port()));
    // With web.proxy set, the direct download goes to the proxy, so the server's request count
    // stays at the one from before.
    EXPECT_EQ(AsString(web.Download_ByDLL(server.Url("/binary.bin"), u"", limit)), BinaryBody());
    EXPECT_EQ(proxyServer.Requests().size(), 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
}

// ---- Saving ----

struct SaveCase {
    const char* name;
    std::string given;    // relative to the test folder
    std::string written;  // the one file that must exist afterwards
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SavingDownloads : public testing::TestWithParam<SaveCase> {};

// dir.old exists before each case so that a dot in a folder name can be told apart from an
// extension. Only regular files are listed, so the folder itself is not counted.
TEST_P(SavingDownloads, WritesInsideTheGivenFolderOnly) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "dir.old");
    const ByteArray bytes{'o', 'k'};
    ASSERT_TRUE(SaveDownloadedBytes(FromUtf8((dir.path() / GetParam().given).string()), bytes));
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir.path()).string());
    EXPECT_EQ(files, std::vector<std::string>{GetParam().written});
    EXPECT_EQ(test::ReadBytes(dir.path() / GetParam().written), "ok");
}

// Longer than 128, so the long-name case shows the base name cut to 128 characters while the
// folder and the extension are kept.
const std::string kLong(140, 'n');

INSTANTIATE_TEST_SUITE_P(Transfers, SavingDownloads,
                         testing::Values(SaveCase{"PlainName", "page.htm", "page.htm"},
                                         SaveCase{"NoExtension", "page", "page"},
                                         SaveCase{"DotInTheFolderOnly", "dir.old/file", "dir.old/file"},
                                         SaveCase{"LongNameCutInsideTheFolder", "dir.old/" + kLong + ".htm",
                                                  "dir.old/" + kLong.substr(0, 128) + ".htm"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A symbolic link at the target name that points outside the folder must be replaced by a regular
// file, and the file it pointed to must keep its bytes.
TEST(SavingDownloadsTest, ALinkPlantedAtTheNameIsReplacedNotFollowed) {
    test::TempDir dir;
    fs::create_directories(dir.path() / "in");
    test::WriteBytes(dir.path() / "outside.txt", "keep");
    fs::create_symlink(dir.path() / "outside.txt", dir.path() / "in" / "page.htm");
    ASSERT_TRUE(SaveDownloadedBytes(FromUtf8((dir.path() / "in" / "page.htm").string()), ByteArray{'n', 'e', 'w'}));
    EXPECT_EQ(test::ReadBytes(dir.path() / "outside.txt"), "keep");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "in" / "page.htm"));
    EXPECT_EQ(test::ReadBytes(dir.path() / "in" / "page.htm"), "new");
}

// A name ending in a slash or in .. is a folder, not a file. Both must fail without showing a
// prompt and without creating anything.
TEST(SavingDownloadsTest, RefusesNamesThatAreNoFile) {
    test::TempDir dir;
    const ByteArray bytes{'x'};
    test::Prompts().Clear();
    EXPECT_FALSE(SaveDownloadedBytes(FromUtf8(dir.path().string() + "/"), bytes));
    EXPECT_FALSE(SaveDownloadedBytes(FromUtf8(dir.path().string() + "/.."), bytes));
    EXPECT_TRUE(test::Prompts().Shown().empty());
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

// Saving into a folder that does not exist shows exactly one prompt naming the path, yet the bytes
// are still returned. The folder stays empty because the missing folder is not created.
TEST_F(Transfers, ADownloadIntoAMissingFolderReportsItAndStillGivesTheBytes) {
    test::Prompts().Clear();
    const Text file = InDir("missing/page.bin");
    EXPECT_EQ(AsString(web.Download(server.Url("/binary.bin"), file, false, 5)), BinaryBody());
    ASSERT_EQ(test::Prompts().Shown().size(), 1u);
    EXPECT_EQ(test::Prompts().Shown()[0].text, file + u" のパスが見つからないです。「書き込み時」");
    EXPECT_TRUE(FilesInDir().empty());
}

}  // namespace
}  // namespace kb
