// What the fuzz targets share: a scratch folder of the process's own (removed at exit) for the inputs
// that the code under test reads from files, and the check that stops a run on a broken promise.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace fuzz_support {

// A folder below the system's temporary folder, one per process (libFuzzer's workers each have one).
// A run that ends on a finding or a timeout leaves without removing its folder: the folders of
// processes that are gone are removed when the next one starts.
inline const std::filesystem::path& Scratch() {
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("rillway-fuzz-" + std::to_string(::getpid()));
        Folder() {
            constexpr std::string_view prefix = "rillway-fuzz-";
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind(prefix, 0) != 0) continue;
                const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
                if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                    std::filesystem::remove_all(entry.path(), error);
                }
            }
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

inline void WriteFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
        std::abort();
    }
}

// A property the code promises: a broken one is a finding, reported like a crash.
inline void Expect(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz_support
