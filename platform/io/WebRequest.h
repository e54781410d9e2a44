// One web request: a GET of an http, https or file address, its body kept in memory or downloaded to a
// file. The runtime's WebRequests service runs it beside the frame and ends it on the main thread: http
// and https through libcurl, a file address read by the request itself, each taking at most a share of
// bytes a frame (libcurl would read a whole local file in one go, stalling the frame). A download
// writes a temporary part file and renames it into place only once it is complete and the caller's
// check has passed; an interrupted one keeps its part and the next download of the same file goes on
// from there with a range request. Held by shared pointer: dropping the last hold on a running request
// cancels it.
#pragma once

#include "core/Event.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef void CURL;
struct curl_slist;

namespace platform {

class PartialDownload;
class WebRequest;
class WebRequests;

enum class WebResult { Running, Succeeded, Failed, Cancelled };

// Why a request failed.
enum class WebError {
    None,
    Connect,    // the host could not be reached (or resolved)
    Network,    // the connection broke, or the address could not be read
    Http,       // the server answered with an error status
    TimedOut,   // no connection in time, or the body came too slowly
    TooLarge,   // the body is larger than the request's cap
    Truncated,  // the body ended before its announced size
    Check,      // the downloaded file failed the caller's check
    File,       // the file could not be written or moved into place
    Cancelled,
};

const char* ToString(WebError error);

// The path a file address names ("file:///a/b%20c" or "file://localhost/a/b%20c"), percent-decoded.
// Throws std::invalid_argument for another host, a relative path or an escaped NUL.
std::filesystem::path FileAddressPath(std::string_view url);

// Checks a downloaded file before it is moved into place; throws (any std::exception) to reject it,
// and the request fails with the exception's message.
using DownloadCheck = std::function<void(const std::filesystem::path& file, const WebRequest& request)>;

struct WebRequestSettings {
    double connectTimeoutSeconds = 15.0;
    // The transfer is given up once it moves fewer than this many bytes a second for lowSpeedSeconds.
    long lowSpeedBytesPerSecond = 256;
    long lowSpeedSeconds = 20;
    // The largest body accepted, announced or received.
    std::uint64_t maxBytes = std::uint64_t{64} << 20;
    // At most this much of the body is taken in one frame (or one block of the web library's, when that
    // is larger); the transfer waits for the next frame once it has had its share, so that a fast source
    // (a local file, a fast network) cannot stall the frame.
    std::size_t bytesPerFrame = 512 * 1024;
    // Certificates to trust for https; empty: the system's.
    std::filesystem::path caFile;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return _url; }
    WebResult Result() const { return _result; }
    bool IsDone() const { return _result != WebResult::Running; }
    bool Succeeded() const { return _result == WebResult::Succeeded; }
    WebError Error() const { return _error; }
    // What went wrong, with the address: empty while running and after success.
    const std::string& ErrorMessage() const { return _errorMessage; }
    // The last HTTP status the server sent (0 for file addresses and before any answer).
    long HttpStatus() const { return _httpStatus; }

    // Bytes of the body so far, counting what an interrupted download had already written.
    std::uint64_t BytesReceived() const { return _resumedFrom + _received; }
    // The body's whole size, once the server has announced it.
    std::optional<std::uint64_t> BytesTotal() const { return _total; }
    // From 0 to 1; 0 while the size is unknown, 1 once succeeded.
    float Progress() const;
    // Where a resumed download went on from (0: it started at the beginning).
    std::uint64_t ResumedFrom() const { return _resumedFrom; }

    // The body of a request to memory.
    const std::string& Body() const { return _body; }
    // The file of a download; empty for a request to memory.
    const std::filesystem::path& Destination() const { return _destination; }

    // Ends a running request at once, as Cancelled, without raising `done`. A download keeps its part
    // for a later resume.
    void Cancel();

    // Raised once when the request ends by itself, on the main thread, during the frame.
    Event<WebRequest&> done;

private:
    friend class WebRequests;
    enum class Target { Memory, File };
    struct Private {};

public:
    WebRequest(Private, WebRequests& owner, std::string url, Target target, std::filesystem::path destination,
               DownloadCheck check, WebRequestSettings settings);

private:
    // Sets the transfer up for one attempt; throws std::invalid_argument for an address it cannot take.
    void Begin();
    // The transfer ended with `code`; returns true when the request is over, false when it started again.
    bool Finish(int code);
    void Fail(WebError error, std::string message);
    void Release();
    bool Resumable() const;
    // After a failure: the part stays for a later resume when it can serve one, else it goes.
    void KeepOrDiscardPart();
    std::string Describe(int code) const;

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    bool StartBody();
    // Takes bytes of the body; false (with the pending error set) stops the transfer.
    bool Take(const char* data, std::size_t size);
    // A new frame: the transfer may take its share again.
    void NextFrame();
    bool IsLocal() const { return _scheme == "file"; }
    // Opens the file of a file address (a failure ends the request at its first step).
    void BeginLocal();
    // Reads the next share of a file address; true once it has ended (well or not).
    bool StepLocal();
    // The transfer is over; what it wrote starts out to the disk until the request is finished.
    void TransferEnded();

    WebRequests* _owner;
    std::string _url;
    std::string _scheme;
    Target _target;
    std::filesystem::path _destination;
    DownloadCheck _check;
    WebRequestSettings _settings;

    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::FILE* _source = nullptr;  // the file of a file address
    std::vector<char> _buffer;     // a share of it
    std::unique_ptr<PartialDownload> _part;
    char _curlError[256] = {};

    WebResult _result = WebResult::Running;
    WebError _error = WebError::None;
    std::string _errorMessage;
    WebError _pendingError = WebError::None;  // set inside a transfer callback that stopped it
    std::string _pendingMessage;
    long _httpStatus = 0;
    bool _bodyStarted = false;
    bool _paused = false;          // waiting for the next frame: its share of this one is taken
    std::size_t _frameBytes = 0;   // taken in this frame
    bool _restarted = false;
    bool _transferEnded = false;   // over, to be finished at the next poll
    std::uint64_t _resumedFrom = 0;
    std::uint64_t _received = 0;
    std::optional<std::uint64_t> _total;
    std::string _body;
    // Headers of the latest response.
    std::string _etag, _lastModified, _contentRange;
};

}  // namespace platform
