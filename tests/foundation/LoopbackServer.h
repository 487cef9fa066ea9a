#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for transfer tests: it answers each request from a
// handler, one connection at a time, and records what it was asked. It stops when it is
// destroyed, and by itself after a minute at the latest.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kb::test {

struct ServedRequest {
    std::string target;   // as on the request line: "/path" or, through a proxy, a full address
    std::string headers;  // the header block
};

struct ServedResponse {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The body goes out in this many pieces with this pause before each (slow servers).
    int pieces = 1;
    std::chrono::milliseconds pause{0};
};

class LoopbackServer {
public:
    using Handler = std::function<ServedResponse(const ServedRequest&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by the path.
    std::u16string Url(const std::string& path) const;
    std::vector<ServedRequest> Requests() const;

private:
    void Run();
    void Serve(int client);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<ServedRequest> requests_;
    std::thread thread_;
};

// A loopback port that refuses connections (bound, never listening) while this lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return port_; }
    std::u16string HostPort() const;  // "127.0.0.1:<port>"

private:
    int fd_;
    int port_;
};

}  // namespace kb::test
