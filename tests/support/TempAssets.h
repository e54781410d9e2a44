// A packaged resources folder of a test's own, written file by file and removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace testing_support {

class TempAssets {
public:
    TempAssets() {
        std::random_device device;
        _root = std::filesystem::temp_directory_path() / ("rillway-test-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(_root);
    }
    ~TempAssets() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    // Writes `text` to `path` + ".json" below the root.
    void Write(std::string_view path, std::string_view text, std::string_view extension = ".json") const {
        auto file = _root / (std::string(path) + std::string(extension));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _root;
};

}  // namespace testing_support
