/*
 * Runs a minimal HTTP/1.1 server on a loopback port the kernel picks, for tests, plus a port that
 * is bound without listening. The constructor binds, listens, reads back the port and then starts
 * a thread running Run. Run polls the listener and hands each accepted client to Serve, one at a
 * time. Serve reads up to the blank line, records the request under mutex_ so Requests can copy
 * the list from the test thread, then writes the handler's response, optionally in timed pieces.
 * The destructor sets stop_, which both loops check, and joins the thread before closing the
 * listener.
 */
#include "tests/foundation/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace kb::test {
namespace {

// Run stops accepting after this long even if stop_ is never set.
constexpr auto kLifetime = std::chrono::seconds(60);

// Port 0 lets the kernel choose a free port, which PortOf reads back. On a failed bind the socket
// is closed before throwing, so no descriptor is left open.
int BindLoopback() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        throw std::runtime_error("bind");
    }
    return fd;
}

int PortOf(int fd) {
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    // The result is not checked: if the call fails, addr stays zeroed and the function returns 0.
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    return ntohs(addr.sin_port);
}

// send may write fewer bytes than asked, so it loops until all are out. MSG_NOSIGNAL makes a write
// to a closed peer return an error instead of raising SIGPIPE, and any zero or negative return
// gives false.
bool SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = BindLoopback();
    if (listen(listener_, 16) != 0) throw std::runtime_error("listen");
    port_ = PortOf(listener_);
    // Started last, once listener_ and port_ are set, so the thread reads only finished fields.
    thread_ = std::thread([this] { Run(); });
}

LoopbackServer::~LoopbackServer() {
    // Run sees stop_ within one 50 ms poll once the connection being served is done; Serve also
    // stops sending body pieces when stop_ is set.
    stop_ = true;
    thread_.join();
    close(listener_);
}

std::u16string LoopbackServer::Url(const std::string& path) const {
    const std::string url = "http://127.0.0.1:" + std::to_string(port_) + path;
    return std::u16string(url.begin(), url.end());
}

std::vector<ServedRequest> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void LoopbackServer::Run() {
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd p{listener_, POLLIN, 0};
        // On a timeout or error it loops, so stop_ and the deadline are checked again.
        if (poll(&p, 1, 50) <= 0) continue;
        const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        close(client);
    }
}

void LoopbackServer::Serve(int client) {
    std::string received;
    char buffer[4096];
    // Reads until the blank line or 64 KiB, whichever comes first, and ignores anything after the
    // blank line. If the peer is silent for 2 s or closes, the connection is dropped with no
    // record and no response.
    while (received.find("\r\n\r\n") == std::string::npos && received.size() < 65536) {
        pollfd p{client, POLLIN, 0};
        if (poll(&p, 1, 2000) <= 0) return;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        received.append(buffer, static_cast<size_t>(n));
    }
    ServedRequest request;
    const size_t lineEnd = received.find("\r\n");
    const std::string line = received.substr(0, lineEnd);
    const size_t sp1 = line.find(' ');
    const size_t sp2 = line.find(' ', sp1 + 1);
    request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    // Keeps the last header's CRLF. For "GET / HTTP/1.1\r\nA: b\r\n\r\n", lineEnd is 14 and the
    // blank line starts at 20, so 6 bytes from 16 give "A: b\r\n". With no headers the length is
    // 0.
    request.headers = received.substr(lineEnd + 2, received.find("\r\n\r\n") - lineEnd);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the handler runs, so a test sees the request even while a slow response
        // is still going out.
        requests_.push_back(request);
    }

    const ServedResponse response = handler_(request);
    std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    // The body length and Connection: close follow the handler's own headers, and the client knows
    // the body ends when the socket closes.
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (!SendAll(client, head)) return;
    const int pieces = response.pieces < 1 ? 1 : response.pieces;
    // Ceiling division: a 10-byte body in 3 pieces goes out as 4, 4 and 2 bytes. An empty body
    // sends no piece and so never pauses.
    const size_t size = (response.body.size() + pieces - 1) / pieces;
    for (size_t at = 0; at < response.body.size() && !stop_; at += size) {
        // The pause comes before every piece, the first included, so even a one-piece body is
        // delayed.
        if (response.pause.count() > 0) std::this_thread::sleep_for(response.pause);
        if (!SendAll(client, response.body.substr(at, size))) return;
    }
}

// Because listen is never called, connection attempts to this port fail for as long as fd_ stays
// open.
RefusingPort::RefusingPort() : fd_(BindLoopback()), port_(PortOf(fd_)) {}

RefusingPort::~RefusingPort() { close(fd_); }

std::u16string RefusingPort::HostPort() const {
    const std::string text = "127.0.0.1:" + std::to_string(port_);
    return std::u16string(text.begin(), text.end());
}

}  // namespace kb::test
