// Posts JSON bodies to one https address from a worker thread of its own, in order and one at a time,
// with libcurl verifying the server's certificate and host name; plain http, other schemes and
// redirects are refused. A key, when given, travels in the "Authentication" header and is never
// logged. The queue is bounded (the oldest body is dropped first); a body that fails is not retried.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class HttpsPoster {
public:
    struct Options {
        std::string url;     // must begin with https://
        std::string authKey;  // empty: no Authentication header
        std::string caFile;  // empty: the system's certificate authorities
        long timeoutSeconds = 15;
        std::size_t maxQueued = 256;
    };

    // Throws std::invalid_argument for an address that is not https.
    explicit HttpsPoster(Options options);
    // Stops the worker; a transfer in progress is abandoned.
    ~HttpsPoster();
    HttpsPoster(const HttpsPoster&) = delete;
    HttpsPoster& operator=(const HttpsPoster&) = delete;

    // `label` names the body in warnings (an event name, never a value).
    void Post(std::string body, std::string label);
    // Waits up to `seconds` until every posted body has been sent or has failed; true when so.
    bool Flush(double seconds);

    int Sent() const { return _sent.load(); }
    int Failed() const { return _failed.load(); }
    int Dropped() const { return _dropped.load(); }

    // Whether `url` is an https address (the only kind posted to).
    static bool IsHttps(const std::string& url);

private:
    struct Item {
        std::string body;
        std::string label;
    };
    void Run();
    bool Send(const Item& item);

    Options _options;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Item> _queue;
    bool _busy = false;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _sent{0};
    std::atomic<int> _failed{0};
    std::atomic<int> _dropped{0};
    bool _offlineWarned = false;
    std::thread _worker;
};

}  // namespace platform
