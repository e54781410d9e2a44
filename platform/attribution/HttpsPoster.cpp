/*
 * Hands bodies from the callers to a single worker thread through a queue guarded by a mutex. Post
 * adds an item and wakes the worker; Run takes one out, sends it without holding the lock and
 * counts the outcome. Flush waits until the queue is empty and no transfer is under way. The
 * destructor raises a stop flag that both the waiting loop and a running transfer look at, then
 * joins the thread; bodies still queued are discarded.
 */
#include "attribution/HttpsPoster.h"

#include "core/Log.h"
#include "io/NetworkReachability.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

constexpr const char* kTag = "attribution";

void GlobalInit() {
    // The initialiser of a local static runs once, even when several posters are constructed at
    // the same time.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// Claims every byte as consumed: a smaller count would make libcurl fail the transfer, and with no
// callback the answer would be written to standard output.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// A non-zero result makes libcurl abort the transfer, so the destructor need not wait for the full
// timeout.
int Progress(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

bool HttpsPoster::IsHttps(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) { return c == '\0' || c == '\r' || c == '\n' || c == ' '; });
}

HttpsPoster::HttpsPoster(Options options) : _options(std::move(options)) {
    if (!IsHttps(_options.url)) throw std::invalid_argument("the attribution endpoint must be an https address");
    // The key becomes part of a header line, where a line break would begin another header.
    if (_options.authKey.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("the attribution key cannot hold a line break");
    }
    // With a limit of 0, Post would call pop_front on an empty queue.
    if (_options.maxQueued == 0) _options.maxQueued = 1;
    GlobalInit();
    // Started last, once the checks have passed and every member the worker uses is in place.
    _worker = std::thread([this] { Run(); });
}

HttpsPoster::~HttpsPoster() {
    {
        // The flag is set under the lock so that the worker cannot miss the wake-up between
        // testing its condition and falling asleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void HttpsPoster::Post(std::string body, std::string label) {
    {
        std::lock_guard lock(_mutex);
        // With a limit of 2 and A and B waiting, posting C leaves B and C. A body already being
        // sent has left the queue and does not count.
        if (_queue.size() >= _options.maxQueued) {
            _queue.pop_front();
            ++_dropped;
            Log::Warning(kTag, "the attribution server is behind: the oldest waiting event was dropped");
        }
        _queue.push_back({std::move(body), std::move(label)});
    }
    _wake.notify_one();
}

bool HttpsPoster::Flush(double seconds) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _queue.empty() && !_busy; });
}

void HttpsPoster::Run() {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            item = std::move(_queue.front());
            _queue.pop_front();
            // Set under the same lock as the removal, so Flush cannot see an empty queue while
            // this item is still unsent.
            _busy = true;
        }
        const bool sent = Send(item);
        (sent ? _sent : _failed)++;
        {
            // Cleared after the counters have moved, so when Flush returns true, Sent and Failed
            // include this item.
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
}

bool HttpsPoster::Send(const Item& item) {
    if (!Network::Reachable()) {
        // One warning for each offline stretch; the flag is touched by the worker alone and needs
        // no lock.
        if (!_offlineWarned) Log::Warning(kTag, "the device is offline: attribution events are kept in the file only");
        _offlineWarned = true;
        return false;
    }
    _offlineWarned = false;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        Log::Warning(kTag, "could not post \"{}\": libcurl did not start", item.label);
        return false;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!_options.authKey.empty()) {
        const std::string authentication = "Authentication: " + _options.authKey;
        headers = curl_slist_append(headers, authentication.c_str());
    }
    // libcurl copies neither the header list nor the body, so both must outlive curl_easy_perform.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    char error[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, _options.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_options.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, _options.caFile.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, item.body.c_str());
    // With an explicit size the body is not measured as a C string.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(item.body.size()));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // With the default of 15 seconds in all, connecting may take 10 of them.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, std::min(_options.timeoutSeconds, 10L));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, _options.timeoutSeconds);
    // The progress function is called only when this option is 0.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &_stopping);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        if (!_stopping) {
            Log::Warning(kTag, "could not post \"{}\": {}", item.label, error[0] ? error : curl_easy_strerror(result));
        }
        return false;
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // libcurl reports success for any complete answer, so the status decides; a redirect such as
    // 302 counts as a failure.
    if (status < 200 || status >= 300) {
        Log::Warning(kTag, "could not post \"{}\": the server answered HTTP {}", item.label, status);
        return false;
    }
    return true;
}

}  // namespace platform
