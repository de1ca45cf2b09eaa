#pragma once
// Test servers on 127.0.0.1. httplib.h stays in the .cpp files that register handlers.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
}

namespace iotest {

// An HTTP (or, given a certificate and key, HTTPS) server on a free loopback port. The
// socket listens from construction, so requests made before start() wait in the backlog.
class LoopbackServer {
public:
    LoopbackServer();
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *_server; } // register handlers, then start()
    void start();
    int port() const { return _port; }
    // "http://127.0.0.1:<port><path>" (https with a certificate).
    std::string url(std::string_view path) const;

private:
    void bind();

    std::unique_ptr<httplib::Server> _server;
    std::string _scheme;
    int _port = -1;
    std::thread _thread;
};

// Accepts connections into its backlog and never answers: a stalled server.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;
    int port() const { return _port; }
    std::string url(std::string_view path) const;

private:
    int _fd = -1;
    int _port = -1;
};

// An HTTP server that holds every request until released (or until it goes), then answers
// with `status`: a probe or endpoint whose answer the test times.
class HeldServer {
public:
    explicit HeldServer(int status = 204);
    ~HeldServer();
    HeldServer(const HeldServer&) = delete;
    HeldServer& operator=(const HeldServer&) = delete;
    void release();
    int requests() const { return _requests.load(); } // arrived so far, held or answered
    std::string url(std::string_view path) const { return _server.url(path); }

private:
    std::mutex _mutex;
    std::condition_variable _released;
    bool _open = false;
    std::atomic<int> _requests{0};
    LoopbackServer _server; // last: it stops (joining its handlers) before the gate goes
};

// Answers every connection with the same raw bytes, then closes it: a server that sends
// garbage or breaks off in the middle of an answer.
class ScriptedListener {
public:
    explicit ScriptedListener(std::string reply);
    ~ScriptedListener();
    ScriptedListener(const ScriptedListener&) = delete;
    ScriptedListener& operator=(const ScriptedListener&) = delete;
    std::string url(std::string_view path) const;

private:
    std::string _reply;
    int _fd = -1;
    int _port = -1;
    std::thread _thread;
};

// A loopback port on which nothing listens.
int closedPort();

// A self-signed certificate for 127.0.0.1 and localhost (its own authority), as PEM files.
struct SelfSignedCertificate {
    std::filesystem::path certificate;
    std::filesystem::path key;
};
SelfSignedCertificate makeSelfSignedCertificate(const std::filesystem::path& folder, const std::string& name);

} // namespace iotest
