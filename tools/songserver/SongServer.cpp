// rillway-song-server: serves the demo songs the build made over HTTP on 127.0.0.1, for trying real
// downloads against the game's song host setting.
//   rillway-song-server [--port N] [--root DIR] [--rate BYTES_PER_SECOND]
// Files are served like a static file server: ETag and Last-Modified, byte ranges and If-Range, so
// interrupted downloads can be resumed. --rate holds each answer to about that many bytes a second, to
// watch a download's progress. Only 127.0.0.1 is listened on. Ctrl-C stops it.
#include <httplib.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

struct Settings {
    int port = 8765;
    fs::path root = RILLWAY_SONGS_DIR;
    long rate = 0;  // bytes a second; 0: as fast as it goes
};

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "rillway-song-server: %s\nusage: rillway-song-server [--port N] [--root DIR] [--rate BYTES_PER_SECOND]\n",
                 problem.c_str());
    return 2;
}

std::string ContentType(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".json") return "application/json";
    return "application/octet-stream";
}

std::string HttpDate(std::time_t time) {
    char text[64];
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::strftime(text, sizeof(text), "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// The file a request path names below the root, or empty when it names none (or tries to leave it).
fs::path Resolve(const fs::path& root, const std::string& path) {
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) {
        return {};
    }
    const fs::path relative = fs::path(path.substr(1)).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return {};
    std::error_code error;
    const fs::path file = fs::weakly_canonical(root / relative, error);
    if (error) return {};
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (rootEnd != root.end() || !fs::is_regular_file(file, error)) return {};
    return file;
}

void Serve(const Settings& settings, const fs::path& root, const httplib::Request& request, httplib::Response& response) {
    const fs::path file = Resolve(root, request.path);
    if (file.empty()) {
        response.status = 404;
        response.set_content("no such song file\n", "text/plain");
        return;
    }
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        response.status = 404;
        return;
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    char etag[64];
    std::snprintf(etag, sizeof(etag), "\"%zx-%llx\"", size,
                  static_cast<unsigned long long>(info.st_mtim.tv_sec) * 1000000000ull + static_cast<unsigned long long>(info.st_mtim.tv_nsec));
    response.set_header("ETag", etag);
    response.set_header("Last-Modified", HttpDate(info.st_mtim.tv_sec));
    response.set_header("Accept-Ranges", "bytes");
    // A range of another version of the file is not sent: the whole file is, as 200. (The library
    // answers the Range header itself otherwise.)
    if (request.has_header("If-Range") && request.get_header_value("If-Range") != etag &&
        request.get_header_value("If-Range") != HttpDate(info.st_mtim.tv_sec)) {
        const_cast<httplib::Request&>(request).ranges.clear();
    }
    // A range that starts at or past the end has nothing to send: 416 with the file's size, so a
    // client holding the whole file learns that it has it.
    if (request.ranges.size() == 1 && request.ranges.front().first >= 0 &&
        static_cast<std::size_t>(request.ranges.front().first) >= size) {
        response.status = 416;
        response.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    const long rate = settings.rate;
    response.set_content_provider(size, ContentType(file), [in, rate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::size_t chunk = std::min<std::size_t>(length, 64 * 1024);
        if (rate > 0) chunk = std::min<std::size_t>(chunk, std::max<long>(rate / 10, 1));
        std::string buffer(chunk, '\0');
        in->seekg(static_cast<std::streamoff>(offset));
        in->read(buffer.data(), static_cast<std::streamsize>(chunk));
        if (in->gcount() <= 0) return false;
        if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return sink.write(buffer.data(), static_cast<std::size_t>(in->gcount()));
    });
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(arg + " needs a value");
        const std::string value = argv[++i];
        try {
            std::size_t used = 0;
            if (arg == "--port") {
                settings.port = std::stoi(value, &used);
                if (used != value.size() || settings.port < 0 || settings.port > 65535) return Usage("--port takes 0 to 65535");
            } else if (arg == "--rate") {
                settings.rate = std::stol(value, &used);
                if (used != value.size() || settings.rate < 0) return Usage("--rate takes a number of bytes a second");
            } else if (arg == "--root") {
                settings.root = value;
            } else {
                return Usage("unknown argument " + arg);
            }
        } catch (const std::exception&) {
            return Usage(arg + " takes a number, not \"" + value + "\"");
        }
    }
    std::error_code error;
    const fs::path root = fs::canonical(settings.root, error);
    if (error || !fs::is_directory(root)) {
        std::fprintf(stderr, "rillway-song-server: %s is not a folder (build the songs first: cmake --build --preset release --target songs)\n",
                     settings.root.c_str());
        return 1;
    }

    // Ctrl-C and SIGTERM stop the server from a thread of its own; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    // Enough threads for every stem of a few songs at once, and idle connections let go soon.
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    server.set_keep_alive_timeout(2);
    server.Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        Serve(settings, root, request, response);
    });
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        const std::string range = request.get_header_value("Range");
        std::printf("%s %s%s%s -> %d\n", request.method.c_str(), request.path.c_str(), range.empty() ? "" : " ",
                    range.c_str(), response.status);
        std::fflush(stdout);
    });
    const int port = settings.port == 0 ? server.bind_to_any_port("127.0.0.1")
                                        : (server.bind_to_port("127.0.0.1", settings.port) ? settings.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "rillway-song-server: cannot listen on 127.0.0.1:%d\n", settings.port);
        return 1;
    }
    std::printf("Serving %s at http://127.0.0.1:%d/%s (Ctrl-C stops)\n", root.c_str(), port,
                settings.rate > 0 ? (" at " + std::to_string(settings.rate) + " bytes/s").c_str() : "");
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.listen_after_bind();
    // Stopped by a signal, or the server ended on its own: let the stopper go either way.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
