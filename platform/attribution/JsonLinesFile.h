// A file of JSON documents, one per line, to which lines are only ever appended. Each line goes out in
// one write on a file opened for appending, so a crash of the program leaves whole lines only; a line
// torn by a crash of the machine in an earlier run is cut off when the file is opened again. Past a
// size cap the file moves aside to "<name>.1" (replacing the one before) and a new one begins.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>

namespace platform {

class JsonLinesFile {
public:
    static constexpr std::uintmax_t kDefaultRotateBytes = 4u << 20;

    // Opens (creating it and its folder, readable by the user only) and repairs a torn last line.
    // Throws std::system_error when the file cannot be opened.
    explicit JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateBytes = kDefaultRotateBytes);
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Throws std::system_error when the line cannot be written.
    void Append(const nlohmann::ordered_json& document);

    const std::filesystem::path& File() const { return _file; }
    // Whether the file existed before this object opened it.
    bool Existed() const { return _existed; }

private:
    void Open();
    void RepairTail();

    std::filesystem::path _file;
    std::uintmax_t _rotateBytes;
    std::uintmax_t _size = 0;
    int _fd = -1;
    bool _existed = false;
};

}  // namespace platform
