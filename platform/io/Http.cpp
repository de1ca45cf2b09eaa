/*
 * Runs HTTP(S) transfers with libcurl and turns what curl reports into an HttpResponse.
 * performTransfer sets up one easy handle, run drives it on a multi handle that
 * TransferControl::cancel can wake from another thread, and the header and body callbacks fill the
 * response through a shared Transfer record. HttpClient::send does this on the caller's thread,
 * while HttpRequest hands it to a BackgroundJob, which TransferThreads runs on a detached thread
 * kept for later jobs. The worker uses its owner's memory, so the owner has to cancel and wait
 * before it goes. A process-wide switch or an environment variable limits transfers to loopback
 * addresses.
 */
#include "io/Http.h"

#include "core/Log.h"

#include "io/internal/Ascii.h"
#include "io/internal/Transfer.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <future>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace platform {
namespace internal {
namespace {

// The local static runs curl_global_init once, even when several threads make their first transfer
// together. Later calls get the stored code, so a failed initialisation is not tried again.
CURLcode globalInit() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

// The result is a view into the caller's buffer. isspace is undefined for negative values, hence
// the casts to unsigned char.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// What the curl callbacks share with performTransfer for one request. curl keeps its address, so
// it must stay in place until run returns. A callback can only tell curl to stop; the flags keep
// the reason.
struct Transfer {
    CURL* easy = nullptr;
    HttpResponse& response;
    BodySink* sink;
    // Limits only what is gathered in response.body, not what the sink takes.
    std::size_t maxBody;
    std::string statusLine;
    bool tooLarge = false;
    bool sinkFailed = false;
    bool leftLoopback = false;
};

// Relaxed order is enough because the flag guards no other data.
std::atomic<bool> loopbackOnlySwitch{false};

// Either source is sufficient: storing false in the switch does not lift the limit while the
// variable is "1".
bool loopbackOnlyInForce() {
    if (loopbackOnlySwitch.load(std::memory_order_relaxed)) return true;
    const char* env = std::getenv("KIV_HTTP_LOOPBACK_ONLY");
    return env && std::string_view(env) == "1";
}

const char* const LoopbackOnlyError = "Only loopback addresses may be contacted (KIV_HTTP_LOOPBACK_ONLY)";

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    return host.starts_with("127.") && inet_pton(AF_INET, std::string(host).c_str(), &v4) == 1;
}

bool isLoopbackAddress(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
        return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
    }
    return false;
}

// The host of an address, or none when curl cannot read the address (it then reports that itself).
std::optional<std::string> hostOf(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || !host) return std::nullopt;
    // curl allocated the text, so it is copied before curl_free releases it.
    std::string text(host);
    curl_free(host);
    return text;
}

// Every connection, redirects included, passes here while only loopback is allowed.
curl_socket_t openLoopbackSocket(void* user, curlsocktype, curl_sockaddr* address) {
    if (!isLoopbackAddress(&address->addr)) {
        // curl only sees a socket that could not be opened; the flag lets performTransfer name the
        // real cause.
        static_cast<Transfer*>(user)->leftLoopback = true;
        return CURL_SOCKET_BAD;
    }
    // SOCK_CLOEXEC applies from the socket's creation, so a process started by another thread at
    // that moment does not inherit it.
    return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// curl calls this once for each header line, without a terminating null, hence the view with an
// explicit length. Returning anything but the full size would abort the transfer.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::string_view line = trim({data, size * count});
    if (line.starts_with("HTTP/")) { // a new answer (after a redirect or a 100 Continue)
        t.statusLine = line;
        // Keeps the headers of the last answer only: after a 301 followed by a 200, the 301's
        // Location is gone.
        t.response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t.response.headers.push_back(
            {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    }
    return size * count;
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    // An answer of 400 or more goes to response.body even when there is a sink, so an error page
    // is not stored as the requested data and the caller can still read it.
    if (t.sink && status < 400) {
        if (t.sink->write(data, n)) return n;
        t.sinkFailed = true;
        // Taking fewer bytes than offered makes curl end the transfer with a write error.
        return 0;
    }
    // Checked before appending, so the body never grows past the limit: with maxBody 10 and 8
    // bytes held, a chunk of 3 is refused whole. curl passes decoded data here, so a compressed
    // answer counts at its unpacked size.
    if (t.response.body.size() + n > t.maxBody) {
        t.tooLarge = true;
        return 0;
    }
    t.response.body.append(data, n);
    return n;
}

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Multi = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using Headers = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// curl does not copy the list, so the caller must keep it until the transfer is over.
Headers headerList(const HttpRequestOptions& request) {
    Headers list(nullptr, curl_slist_free_all);
    auto add = [&](const std::string& line) {
        // curl_slist_append returns the head of the list, which is the same pointer once the list
        // exists. The owner therefore lets go before taking it back; reset alone would free the
        // list it is about to hold.
        if (auto grown = curl_slist_append(list.get(), line.c_str())) {
            (void)list.release();
            list.reset(grown);
        }
    };
    for (const auto& h : request.headers)
        add(h.name + ": " + h.value);
    // A name with nothing after the colon makes curl leave out the header it would add itself.
    if (request.method == HttpMethod::Post) add("Expect:"); // no 100-continue round trip
    if (!request.keepAlive) add("Connection: close");
    return list;
}

// curl copies string options such as the URL, but not the post body, the header list or the error
// buffer. The request, `headers`, `t` and `errorBuffer` must therefore all outlive the transfer.
void configure(CURL* easy, const HttpRequestOptions& request, curl_slist* headers, Transfer& t, char* errorBuffer) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Keeps curl from using signals for time-outs, which does not go together with transfers on
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With maxRedirects 0 a 3xx answer is returned as it is, and performTransfer counts it as
    // Success because its status is below 400.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(request.maxRedirects, 0)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The peer check covers the certificate chain; the value 2 here also demands that the
    // certificate names the host.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedAuthorityFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, request.trustedAuthorityFile.c_str());
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr); // that authority alone
    }
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, ""); // every encoding curl can decode
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "kiv-platform-http/1.0");
    if (!request.keepAlive) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain null bytes, since curl would otherwise measure
        // it with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // The check in performTransfer sees only the first URL as text. The socket callback sees the
    // resolved address of each connection, so it also covers redirects.
    if (loopbackOnlyInForce()) {
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openLoopbackSocket);
        curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &t);
    }
}

HttpResponse failed(HttpResult result, std::string error) {
    HttpResponse r;
    r.result = result;
    r.error = std::move(error);
    return r;
}

// Runs the transfer on a multi handle so that a cancel can wake it at once.
CURLcode run(CURL* easy, TransferControl& control, bool& aborted) {
    Multi multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    CURLcode code = CURLE_OK;
    // Starts at 1 so that a cancel that comes before the first perform, when the loop does no
    // work, still counts as aborted.
    int running = 1;
    if (control.attach(multi.get())) {
        while (!control.cancelled()) {
            if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
                // Keeps a failure of the multi handle from being reported as a cancel.
                running = 0;
                code = CURLE_FAILED_INIT;
                break;
            }
            if (!running) {
                int left = 0;
                while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left))
                    if (msg->msg == CURLMSG_DONE) code = msg->data.result;
                break;
            }
            // Sleeps until there is socket activity or a wake-up, at most 1000 ms. A wake-up sent
            // between the cancelled() check and this call is not lost: it makes the poll return at
            // once.
            curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        }
    }
    // A cancel that arrives after the transfer finished finds running at 0, so the result stands.
    aborted = running != 0;
    // Must come before the multi handle is destroyed on return, because cancel on another thread
    // uses that pointer.
    control.detach();
    curl_multi_remove_handle(multi.get(), easy);
    return code;
}

} // namespace

// Holding the mutex during the wake-up blocks detach, so the multi handle cannot go away in the
// middle. Before attach there is no handle, and the flag alone does the work.
void TransferControl::cancel() {
    std::lock_guard lock(_mutex);
    _cancelled.store(true, std::memory_order_release);
    if (_multi) curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

// Stores the handle and reads the flag under one lock. A cancel has therefore either happened
// already, and this returns false, or it will find the handle and wake it.
bool TransferControl::attach(void* multiHandle) {
    std::lock_guard lock(_mutex);
    _multi = multiHandle;
    return !_cancelled.load(std::memory_order_acquire);
}

void TransferControl::detach() {
    std::lock_guard lock(_mutex);
    _multi = nullptr;
}

HttpResponse performTransfer(const HttpRequestOptions& request, TransferControl& control, BodySink* sink) {
    if (CURLcode init = globalInit(); init != CURLE_OK)
        return failed(HttpResult::ConnectionError,
                      std::string("curl_global_init failed: ") + curl_easy_strerror(init));
    if (loopbackOnlyInForce())
        if (auto host = hostOf(request.url); host && !isLoopbackHost(*host))
            return failed(HttpResult::ConnectionError, std::string(LoopbackOnlyError) + ": " + *host);
    Easy easy(curl_easy_init(), curl_easy_cleanup);
    if (!easy) return failed(HttpResult::ConnectionError, "Could not create a transfer");

    HttpResponse response;
    Transfer transfer{easy.get(), response, sink, request.maxBodyBytes};
    // Zeroed so that an empty first character later means curl wrote no text of its own.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    auto headers = headerList(request);
    configure(easy.get(), request, headers.get(), transfer, errorBuffer);

    bool aborted = false;
    CURLcode code = run(easy.get(), control, aborted);
    // Read after failures too, so a cancelled or oversized answer still carries its status; it is
    // 0 when no answer came.
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
    if (char* url = nullptr; curl_easy_getinfo(easy.get(), CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
        response.effectiveUrl = url;

    // The order matters. An abort leaves `code` at CURLE_OK, so it must be tested first. The three
    // flags come before `code` because curl's general error would hide the reason they hold. The
    // HTTP status counts only once the transfer itself went well.
    if (aborted) {
        response.result = HttpResult::ConnectionError;
        response.error = "Request aborted";
    } else if (transfer.leftLoopback) {
        response.result = HttpResult::ConnectionError;
        response.error = LoopbackOnlyError;
    } else if (transfer.tooLarge) {
        response.result = HttpResult::DataProcessingError;
        response.error = "The response is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (transfer.sinkFailed) {
        response.result = HttpResult::DataProcessingError;
        response.error = sink->error();
    } else if (code != CURLE_OK) {
        response.result = code == CURLE_BAD_CONTENT_ENCODING ? HttpResult::DataProcessingError
                                                             : HttpResult::ConnectionError;
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    } else if (response.status >= 400) {
        response.result = HttpResult::ProtocolError;
        response.error = transfer.statusLine.empty() ? "HTTP status " + std::to_string(response.status)
                                                     : transfer.statusLine;
    } else {
        response.result = HttpResult::Success;
    }
    return response;
}

namespace {

// The threads transfers run on. Starting a thread waits for the dynamic loader, which a
// library loading on another thread holds for as long as its load lasts (the movie decoder's,
// at start-up); so a thread whose transfer is over waits for the next transfer instead of
// ending, and some can be started ahead.
class TransferThreads {
public:
    static TransferThreads& instance() {
        static auto* threads = new TransferThreads(); // never destroyed: idle threads outlive the statics
        return *threads;
    }

    // Either claims an idle thread or starts a new one. The claim is made here, not when the
    // thread wakes: with one idle thread and two quick jobs, the first takes _idle from 1 to 0 and
    // the second starts a thread. Otherwise both would count on the same thread and the second
    // would wait for the whole first transfer.
    void run(std::function<void()> job) {
        std::unique_lock lock(_mutex);
        _jobs.push_back(std::move(job));
        if (_idle > 0) {
            --_idle; // that thread is this job's
            _wake.notify_one();
            return;
        }
        lock.unlock();
        start();
    }

    void startAhead(int count) {
        for (int i = 0; i < count; ++i) {
            {
                // Counted before the thread exists because loop does not count itself on entry. A
                // job that arrives in between claims the thread, which then finds it in the queue.
                std::lock_guard lock(_mutex);
                ++_idle;
            }
            if (!start()) {
                std::lock_guard lock(_mutex);
                --_idle;
                return;
            }
        }
    }

private:
    bool start() {
        try {
            std::thread([this] { loop(); }).detach();
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    void loop() {
        std::unique_lock lock(_mutex);
        while (true) {
            // The predicate covers spurious wake-ups and jobs queued before this thread began to
            // wait, when no notification reaches it.
            _wake.wait(lock, [this] { return !_jobs.empty(); });
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            lock.unlock();
            // Runs without the lock so that other jobs can be queued and started meanwhile. An
            // exception leaving the job would leave the thread's function and end the process.
            job();
            job = nullptr; // what it holds goes before the thread waits again
            lock.lock();
            ++_idle;
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    int _idle = 0; // threads waiting that no job has been given to
};

} // namespace

// The promise is shared because std::function needs a copyable callable and a promise can only be
// moved. The job's own reference also keeps it alive through set_value, when the waiting owner may
// already be destroying this object.
BackgroundJob::BackgroundJob(std::function<void(TransferControl&)> work) {
    auto finished = std::make_shared<std::promise<void>>();
    _finished = finished->get_future();
    TransferThreads::instance().run([this, work = std::move(work), finished] {
        work(_control);
        // Must come before set_value, after which `this` may be gone. The release order publishes
        // what `work` wrote to a thread that reads the flag with acquire.
        _done.store(true, std::memory_order_release);
        finished->set_value();
    });
}

void BackgroundJob::wait() {
    if (_finished.valid()) _finished.wait();
}

// Cancelling first keeps the wait short. The wait is needed because the worker uses this object's
// members.
BackgroundJob::~BackgroundJob() {
    _control.cancel();
    wait();
}

void startTransferThreads(int count) { TransferThreads::instance().startAhead(count); }

} // namespace internal

const char* httpResultName(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress:
        return "InProgress";
    case HttpResult::Success:
        return "Success";
    case HttpResult::ConnectionError:
        return "ConnectionError";
    case HttpResult::ProtocolError:
        return "ProtocolError";
    case HttpResult::DataProcessingError:
        return "DataProcessingError";
    }
    // Reached only by values outside the enum; without a default case, compilers can warn about an
    // enumerator that is not handled.
    return "InProgress";
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& h : headers)
        if (internal::equalsIgnoringCase(h.name, name)) return h.value;
    return std::nullopt;
}

HttpResponse HttpClient::send(const HttpRequestOptions& request) {
    // The control is local, so no other thread can cancel this transfer; it ends by itself or by
    // its time-outs.
    internal::TransferControl control;
    return internal::performTransfer(request, control);
}

void HttpClient::loopbackOnly(bool on) { internal::loopbackOnlySwitch.store(on, std::memory_order_relaxed); }

bool HttpClient::loopbackOnly() { return internal::loopbackOnlyInForce(); }

void HttpClient::startThreadsAhead(int count) { internal::startTransferThreads(count); }

// The worker may start before this constructor returns. It writes _response, which is declared
// before _job and so already exists. During the callback done() is still false, so the callback
// must use its argument: response() would throw.
HttpRequest::HttpRequest(HttpRequestOptions request, DoneCallback onDone)
    : _job(std::make_unique<internal::BackgroundJob>(
          [this, request = std::move(request), onDone = std::move(onDone)](internal::TransferControl& control) {
              _response = internal::performTransfer(request, control);
              if (!onDone) return;
              try {
                  onDone(_response);
              } catch (...) { // a worker thread must not end the process
                  Console::logException(std::current_exception());
              }
          })) {}

HttpRequest::~HttpRequest() {
    // Cancels and waits while _response still exists; the callback of an unfinished request runs
    // before this returns.
    _job.reset();
}

bool HttpRequest::done() const {
    return _job->done();
}

HttpResult HttpRequest::result() const {
    // The worker may still be writing _response until done() is true, so it is not read earlier.
    return done() ? _response.result : HttpResult::InProgress;
}

const HttpResponse& HttpRequest::response() const {
    if (!done()) throw std::logic_error("HttpRequest::response asked before the request is done");
    return _response;
}

void HttpRequest::cancel() {
    _job->cancel();
}

} // namespace platform
