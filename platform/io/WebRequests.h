// The runtime's web requests: one libcurl multi handle, polled once per frame from the runtime's frame
// (never blocking it), that ends finished requests on the main thread before the frame's routines run,
// so a routine that waits for a request resumes in the frame it ended. Reached through
// Runtime::Extension<WebRequests>() or WebRequests::Current().
#pragma once

#include "io/WebRequest.h"
#include "scene/Routine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef void CURLM;

namespace platform {

class Runtime;

class WebRequests {
public:
    explicit WebRequests(Runtime& runtime);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The service of the current runtime.
    static WebRequests& Current();

    // A GET whose body is kept in memory. Throws std::invalid_argument for an address that is not
    // http, https or file.
    std::shared_ptr<WebRequest> Get(std::string url, WebRequestSettings settings = {});
    // A GET whose body goes to `destination`, through a part file renamed into place once `check`
    // (may be empty) accepts it. Throws std::invalid_argument for an address that is not http, https or
    // file, and std::logic_error when another running request already downloads to `destination`.
    std::shared_ptr<WebRequest> Download(std::string url, std::filesystem::path destination, DownloadCheck check = {},
                                         WebRequestSettings settings = {});

    // Moves the transfers on and ends those that are done. The frame calls it; tests may too.
    void Poll();

    std::size_t RunningCount() const { return _running.size(); }

private:
    friend class WebRequest;
    void Start(const std::shared_ptr<WebRequest>& request);
    void Add(WebRequest& request);     // hands its transfer to the multi handle
    void Remove(WebRequest& request);  // takes it back; the request stops running here
    void Ended(WebRequest& request, int code);  // its transfer is over: it is finished in the next poll

    Runtime& _runtime;
    CURLM* _multi = nullptr;
    std::vector<WebRequest*> _running;
    std::vector<std::pair<std::shared_ptr<WebRequest>, int>> _finished;
    std::vector<std::shared_ptr<WebRequest>> _endedEarly;  // failed before their transfer started
};

// A routine's wait for a request to end: co_await WaitFor(request).
inline auto WaitFor(std::shared_ptr<WebRequest> request) {
    return Until([request = std::move(request)] { return request->IsDone(); });
}

}  // namespace platform
