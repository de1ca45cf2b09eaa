#pragma once
// Shared machinery of HttpRequest and FileRequest: work on a thread of its own that can be
// cancelled promptly, and the libcurl transfer loop behind HttpClient.

#include "io/Http.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <future>

namespace platform::internal {

// Cancellation that also wakes a transfer waiting on its sockets.
class TransferControl {
public:
    void cancel();
    bool cancelled() const { return _cancelled.load(std::memory_order_acquire); }
    // The transfer registers its multi handle while it waits; returns false when already cancelled.
    bool attach(void* multiHandle);
    void detach();

private:
    std::atomic<bool> _cancelled{false};
    std::mutex _mutex;
    void* _multi = nullptr;
};

// Receives the body of an answer with a status below 400 instead of the response's body.
class BodySink {
public:
    virtual ~BodySink() = default;
    virtual bool write(const char* data, std::size_t size) = 0; // false stops the transfer
    virtual std::string error() const = 0;                      // why write failed
};

HttpResponse performTransfer(const HttpRequestOptions& request, TransferControl& control, BodySink* sink = nullptr);

class BackgroundJob {
public:
    explicit BackgroundJob(std::function<void(TransferControl&)> work);
    ~BackgroundJob(); // cancels and waits for the worker
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    bool done() const { return _done.load(std::memory_order_acquire); }
    void cancel() { _control.cancel(); }
    // Blocks until the work has finished.
    void wait();

private:
    TransferControl _control;
    std::atomic<bool> _done{false};
    std::future<void> _finished;
};

// Starts threads for transfers ahead of them (see HttpClient::startThreadsAhead).
void startTransferThreads(int count);

} // namespace platform::internal
