// An HTTP server for tests, on 127.0.0.1 at an ephemeral port, started and stopped by the test. It
// serves the bodies the test gives it like a file server (ETag, Range and If-Range), and on request
// misbehaves: 404, 500, a body cut short, a connection reset in the middle of the body, or a body
// trickled out too slowly. It records every request it sees.
#pragma once

#include <httplib.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class HttpFaultServer {
public:
    enum class Fault { None, NotFound, ServerError, Truncated, Reset, Throttled };

    struct Seen {
        std::string path;
        std::string range;    // the Range header, if any
        std::string ifRange;  // the If-Range header, if any
    };

    HttpFaultServer() {
        _server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        });
        _server.set_keep_alive_timeout(1);
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("the test server could not bind to 127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!_server.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~HttpFaultServer() {
        _stopping = true;
        _server.stop();
        _thread.join();
    }
    HttpFaultServer(const HttpFaultServer&) = delete;
    HttpFaultServer& operator=(const HttpFaultServer&) = delete;

    int Port() const { return _port; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(_port) + std::string(path); }

    // Serves `body` at `path` with this ETag (a quoted string; empty for none).
    void Serve(const std::string& path, std::string body, std::string etag = "\"1\"") {
        std::lock_guard lock(_mutex);
        _files[path] = {std::move(body), std::move(etag)};
    }
    // Serves a body of `size` bytes that differ from one to the next.
    static std::string Pattern(std::size_t size, unsigned seed = 1) {
        std::string body(size, '\0');
        unsigned value = seed * 2654435761u;
        for (char& c : body) {
            value = value * 1103515245u + 12345u;
            c = static_cast<char>(value >> 24);
        }
        return body;
    }
    // Every request from now on meets this fault.
    void SetFault(Fault fault) { _fault = fault; }
    // Sends `location` as a redirect for `path`.
    void Redirect(const std::string& path, std::string location) {
        std::lock_guard lock(_mutex);
        _redirects[path] = std::move(location);
    }
    // Answers `path` with this status and a small page (none for 204 and 304), and no Location.
    void Answer(const std::string& path, int status) {
        std::lock_guard lock(_mutex);
        _statuses[path] = status;
    }
    // The body is sent without a length, in chunks.
    void SetChunked(bool chunked) { _chunked = chunked; }

    std::vector<Seen> Requests() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    void ClearRequests() {
        std::lock_guard lock(_mutex);
        _seen.clear();
    }

private:
    struct File {
        std::string body;
        std::string etag;
    };

    void Handle(const httplib::Request& request, httplib::Response& response) {
        File file;
        {
            std::lock_guard lock(_mutex);
            _seen.push_back({request.path, request.get_header_value("Range"), request.get_header_value("If-Range")});
            if (auto redirect = _redirects.find(request.path); redirect != _redirects.end()) {
                response.set_redirect(redirect->second);
                return;
            }
            if (auto status = _statuses.find(request.path); status != _statuses.end()) {
                response.status = status->second;
                // 204 and 304 have no body by definition.
                if (status->second != 204 && status->second != 304) response.set_content("<html>moved somewhere</html>", "text/html");
                return;
            }
            auto found = _files.find(request.path);
            if (found == _files.end()) {
                response.status = 404;
                response.set_content("no such file", "text/plain");
                return;
            }
            file = found->second;
        }
        const Fault fault = _fault;
        if (fault == Fault::NotFound || fault == Fault::ServerError) {
            response.status = fault == Fault::NotFound ? 404 : 500;
            response.set_content(fault == Fault::NotFound ? "not found" : "the server broke", "text/plain");
            return;
        }
        if (!file.etag.empty()) response.set_header("ETag", file.etag);
        // A stale If-Range: the whole body, as 200. (The library answers the Range on its own otherwise.)
        if (request.has_header("If-Range") && request.get_header_value("If-Range") != file.etag) {
            const_cast<httplib::Request&>(request).ranges.clear();
        }
        auto body = std::make_shared<std::string>(std::move(file.body));
        const int remotePort = request.remote_port;
        switch (fault) {
            case Fault::Truncated:
            case Fault::Reset:
                response.set_content_provider(body->size(), "application/octet-stream",
                    [this, body, fault, remotePort](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        const std::size_t half = body->size() / 2;
                        if (offset < half) sink.write(body->data() + offset, half - offset);
                        if (fault == Fault::Reset) {
                            std::this_thread::sleep_for(std::chrono::milliseconds(100));
                            ResetConnection(remotePort);
                        }
                        return false;  // the connection ends here
                    });
                return;
            case Fault::Throttled:
                response.set_content_provider(body->size(), "application/octet-stream",
                    [this, body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                        if (_stopping || !sink.is_writable()) return false;
                        std::this_thread::sleep_for(std::chrono::milliseconds(200));
                        return sink.write(body->data() + offset, std::min<std::size_t>(length, 16));
                    });
                return;
            default: break;
        }
        if (_chunked) {
            response.set_chunked_content_provider("application/octet-stream", [body](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                return sink.write(body->data() + offset, std::min<std::size_t>(4096, body->size() - offset));
            });
            return;
        }
        response.set_content(*body, "application/octet-stream");
    }

    // Resets this request's connection (RST) at once: a TCP socket "connected" to AF_UNSPEC aborts its
    // connection, while the descriptor stays the library's to close.
    void ResetConnection(int remotePort) const {
        for (int fd = 3; fd < 4096; ++fd) {
            sockaddr_in local{}, peer{};
            socklen_t size = sizeof(local);
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0 || local.sin_family != AF_INET) continue;
            size = sizeof(peer);
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
            if (ntohs(local.sin_port) != _port || ntohs(peer.sin_port) != remotePort) continue;
            linger abort{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
            sockaddr none{};
            none.sa_family = AF_UNSPEC;
            connect(fd, &none, sizeof(none));
            return;
        }
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::atomic<Fault> _fault{Fault::None};
    std::atomic<bool> _chunked{false};
    mutable std::mutex _mutex;
    std::map<std::string, File> _files;
    std::map<std::string, std::string> _redirects;
    std::map<std::string, int> _statuses;
    std::vector<Seen> _seen;
};

}  // namespace testing_support
