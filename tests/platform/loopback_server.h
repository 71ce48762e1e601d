#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace vantorel::testing {

// A real HTTP server on 127.0.0.1 and a free port, for the length of one test.
class LoopbackServer {
  public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1);  // no idle connections for Stop to wait out
        port_ = server_.bind_to_any_port("127.0.0.1");
    }
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return server_; }
    // Starts answering; add the routes first.
    // Returns once the server listens: a stop before that would wait for ever.
    void Start() {
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 60000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        release_ = true;
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    // Handlers that stall wait for this (up to 10 s) so that stopping the server never hangs.
    void WaitForRelease() const {
        for (int i = 0; i < 2000 && !release_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<bool> release_{false};
};

// A port that takes connections (the kernel completes them) and never answers.
class SilentServer {
  public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 16);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace vantorel::testing
