#include "LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <stdexcept>
#include <thread>
#include <sys/socket.h>
#include <unistd.h>

namespace iotest {
namespace {

// Binds a TCP socket to 127.0.0.1 on a free port; returns the descriptor and fills `port`.
int bindLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads the choice back, in
    // network byte order. The socket is bound but not yet listening, which is left to the caller.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    port = ntohs(addr.sin_port);
    return fd;
}

} // namespace

LoopbackServer::LoopbackServer() : _server(std::make_unique<httplib::Server>()), _scheme("http") {
    bind();
}

LoopbackServer::LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : _server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), _scheme("https") {
    // SSLServer reports a bad certificate or key through is_valid() rather than by throwing, so it
    // is checked before binding.
    if (!_server->is_valid())
        throw std::runtime_error("the HTTPS test server could not load its certificate");
    bind();
}

void LoopbackServer::bind() {
    // Set before binding, because httplib applies the option when it creates the socket.
    _server->set_tcp_nodelay(true);
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("the test server could not bind");
}

LoopbackServer::~LoopbackServer() {
    _server->stop();
    if (_thread.joinable()) _thread.join();
}

// Handlers must be registered before this call. The wait gives up after 5000 sleeps of 1 ms, about
// five seconds or a little more, and returns without an error.
void LoopbackServer::start() {
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // stop() only ends a loop that is running: one that starts after it would never end, and a
    // test that makes no request could reach the destructor that early.
    for (int i = 0; i < 5000 && !_server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string LoopbackServer::url(std::string_view path) const {
    return _scheme + "://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

StalledListener::StalledListener() {
    _fd = bindLoopback(_port);
    // The kernel completes connections into this queue by itself, so a client connects and sends
    // but waits for an answer, since accept is never called.
    if (::listen(_fd, 16) != 0) throw std::runtime_error("listen failed");
}

StalledListener::~StalledListener() {
    ::close(_fd);
}

std::string StalledListener::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

HeldServer::HeldServer(int status) {
    _server.server().Get(".*", [this, status](const httplib::Request&, httplib::Response& res) {
        // Counted before the wait, so a test can see that a request has arrived while it is still
        // held.
        ++_requests;
        std::unique_lock lock(_mutex);
        _released.wait(lock, [this] { return _open; });
        res.status = status;
    });
    _server.start();
}

// Opens the gate before the members are destroyed; otherwise the server would wait for handlers
// that are still blocked on it.
HeldServer::~HeldServer() { release(); }

void HeldServer::release() {
    {
        // Changing the flag under the mutex keeps a handler from missing the wake-up between its
        // check and its sleep. The gate never closes again, so later requests pass straight
        // through.
        std::lock_guard lock(_mutex);
        _open = true;
    }
    _released.notify_all();
}

ScriptedListener::ScriptedListener(std::string reply) : _reply(std::move(reply)) {
    _fd = bindLoopback(_port);
    if (::listen(_fd, 16) != 0) throw std::runtime_error("listen failed");
    // Started last, once the reply and the listening socket it uses are ready. One thread serves
    // the connections in turn.
    _thread = std::thread([this] {
        while (true) {
            int client = ::accept(_fd, nullptr, nullptr);
            if (client < 0) return; // the listener was shut down
            // Read the request first: closing on unread data would reset the connection.
            char buffer[4096];
            (void)::recv(client, buffer, sizeof buffer, 0);
            (void)::send(client, _reply.data(), _reply.size(), MSG_NOSIGNAL);
            ::shutdown(client, SHUT_WR);
            ::close(client);
        }
    });
}

ScriptedListener::~ScriptedListener() {
    ::shutdown(_fd, SHUT_RDWR); // wakes the accept
    // Joined before the close, so the thread cannot call accept on a descriptor number that has
    // been reused.
    _thread.join();
    ::close(_fd);
}

std::string ScriptedListener::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

int closedPort() {
    int port = 0;
    ::close(bindLoopback(port));
    return port;
}

SelfSignedCertificate makeSelfSignedCertificate(const std::filesystem::path& folder,
                                                const std::string& name) {
    SelfSignedCertificate files{folder / (name + ".crt"), folder / (name + ".key")};
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("could not make a test key");
    // The field counts from zero, so 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago until a day from now, which tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* subject = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // Issuer equal to subject, together with signing by its own key, makes the certificate
    // self-signed.
    X509_set_issuer_name(cert, subject);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // The address is listed as an IP entry because clients match a numeric host, as in url(),
    // against that kind and not against DNS names.
    for (auto [nid, value] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                              std::pair{NID_key_usage, "critical,digitalSignature,keyCertSign"},
                              std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("could not make a certificate extension");
        // Appends a copy, so the original is still freed here.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signed last, because the signature covers every field set above.
    if (!X509_sign(cert, key, EVP_sha256())) throw std::runtime_error("could not sign the test certificate");

    FILE* c = std::fopen(files.certificate.c_str(), "w");
    FILE* k = std::fopen(files.key.c_str(), "w");
    bool ok = c && k && PEM_write_X509(c, cert) &&
              PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) throw std::runtime_error("could not write the test certificate");
    return files;
}

} // namespace iotest
