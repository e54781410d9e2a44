#include "io/WebRequests.h"

#include "scene/Runtime.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace platform {
namespace {

// The address's scheme, lower case; throws std::invalid_argument unless it is http, https or file.
std::string CheckAddress(const std::string& url) {
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            throw std::invalid_argument("web address \"" + url + "\" holds a blank or a control character");
        }
    }
    const auto colon = url.find("://");
    std::string scheme;
    if (colon != std::string::npos) {
        for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        throw std::invalid_argument("web address \"" + url + "\" is not an http, https or file address");
    }
    if (scheme == "file") FileAddressPath(url);
    return scheme;
}

}  // namespace

WebRequests::WebRequests(Runtime& runtime) : _runtime(runtime) {
    static std::once_flag initialised;
    std::call_once(initialised, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("the web library could not start");
    });
    _multi = curl_multi_init();
    if (!_multi) throw std::runtime_error("the web library could not start");
    _running.reserve(16);
    _finished.reserve(16);
    _runtime.Systems().network = [this] { Poll(); };
}

WebRequests::~WebRequests() {
    _runtime.Systems().network = nullptr;
    // Requests may outlive the service: end the running ones and cut them loose.
    const std::vector<WebRequest*> running = _running;
    for (WebRequest* request : running) {
        request->Cancel();
        request->_owner = nullptr;
    }
    for (auto& request : _endedEarly) request->_owner = nullptr;
    curl_multi_cleanup(_multi);
}

WebRequests& WebRequests::Current() { return Runtime::Current().Extension<WebRequests>(); }

std::shared_ptr<WebRequest> WebRequests::Get(std::string url, WebRequestSettings settings) {
    CheckAddress(url);
    auto request = std::make_shared<WebRequest>(WebRequest::Private{}, *this, std::move(url), WebRequest::Target::Memory,
                                                std::filesystem::path(), DownloadCheck(), std::move(settings));
    Start(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequests::Download(std::string url, std::filesystem::path destination,
                                                  DownloadCheck check, WebRequestSettings settings) {
    CheckAddress(url);
    if (destination.empty()) throw std::invalid_argument("download of \"" + url + "\" has no destination");
    destination = std::filesystem::absolute(destination).lexically_normal();
    // A transfer to the same file that ended in the last frame, and that nobody holds any more (the
    // routine that waited for it was stopped), is finished now, as it would be at the next poll, so
    // that the file is free for this one.
    for (auto& [ended, code] : _finished) {
        if (ended && ended.use_count() == 1 && ended->_destination == destination) {
            ended->Finish(code);
            ended.reset();
        }
    }
    for (const WebRequest* running : _running) {
        if (running->_destination == destination) {
            throw std::logic_error(destination.string() + " is already being downloaded from " + running->_url);
        }
    }
    auto request = std::make_shared<WebRequest>(WebRequest::Private{}, *this, std::move(url), WebRequest::Target::File,
                                                std::move(destination), std::move(check), std::move(settings));
    Start(request);
    return request;
}

void WebRequests::Start(const std::shared_ptr<WebRequest>& request) {
    try {
        request->Begin();
        Add(*request);
    } catch (const std::exception& error) {
        // A part file that cannot be written: the request ends at the next poll, like any failure.
        request->Fail(WebError::File, error.what());
        request->Release();
        _endedEarly.push_back(request);
    }
}

void WebRequests::Add(WebRequest& request) {
    if (request._easy && curl_multi_add_handle(_multi, request._easy) != CURLM_OK) {
        throw std::runtime_error("the web library refused a transfer");
    }
    _running.push_back(&request);
}

void WebRequests::Remove(WebRequest& request) {
    auto found = std::find(_running.begin(), _running.end(), &request);
    if (found == _running.end()) return;
    if (request._easy) curl_multi_remove_handle(_multi, request._easy);
    _running.erase(found);
}

void WebRequests::Poll() {
    if (!_endedEarly.empty()) {
        std::vector<std::shared_ptr<WebRequest>> ended;
        ended.swap(_endedEarly);
        for (auto& request : ended) request->done.Raise(*request);
    }
    // Transfers that ended in the last frame are finished now (checked, moved into place, announced):
    // their files have had a frame to go out to the disk, so closing them waits little. All are
    // finished first, then announced, so a listener that cancels or drops another finished request
    // cannot pull it from under this loop.
    for (auto& [request, code] : _finished) {
        if (request && !request->Finish(code)) request.reset();
    }
    for (auto& [request, code] : _finished) {
        if (request) request->done.Raise(*request);
    }
    _finished.clear();

    if (_running.empty()) return;
    bool transfers = false;
    for (WebRequest* request : _running) {
        if (request->_transferEnded) continue;
        request->NextFrame();
        transfers = transfers || !request->IsLocal();
    }
    if (transfers) {
        int active = 0;
        curl_multi_perform(_multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            WebRequest* request = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
            if (request) Ended(*request, static_cast<int>(message->data.result));
        }
    }
    for (WebRequest* request : _running) {
        if (request->IsLocal() && !request->_transferEnded && request->StepLocal()) Ended(*request, static_cast<int>(CURLE_OK));
    }
}

void WebRequests::Ended(WebRequest& request, int code) {
    request.TransferEnded();
    _finished.emplace_back(request.shared_from_this(), code);
}

}  // namespace platform
