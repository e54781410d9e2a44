/*
 * Appends documents through one POSIX descriptor and keeps a running size that decides when to
 * rotate. Each opening, at construction or after a rotation, goes through RepairTail, which sets
 * that size from the file and looks for an unfinished last line.
 */
#include "attribution/JsonLinesFile.h"

#include "core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Takes the reason from errno, so it must be called straight after the failed call.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), what + " " + file.string());
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::uintmax_t rotateBytes)
    : _file(std::move(file)), _rotateBytes(rotateBytes) {
    std::error_code ignored;
    // Asked before Open, which creates the file if it is missing.
    _existed = std::filesystem::exists(_file, ignored);
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path());
    Open();
}

JsonLinesFile::~JsonLinesFile() {
    if (_fd >= 0) ::close(_fd);
}

void JsonLinesFile::Open() {
    _fd = ::open(_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (_fd < 0) Fail("cannot open", _file);
    RepairTail();
}

void JsonLinesFile::RepairTail() {
    struct stat info {};
    if (::fstat(_fd, &info) != 0) Fail("cannot read the size of", _file);
    _size = static_cast<std::uintmax_t>(info.st_size);
    if (_size == 0) return;
    const int reader = ::open(_file.c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) Fail("cannot read", _file);
    // Back from the end to the last line break; everything after it is a torn line.
    std::vector<char> block(4096);
    off_t end = static_cast<off_t>(_size);
    off_t keep = 0;
    bool tornTail = false;
    while (end > 0) {
        // Blocks are read backwards: for 10000 bytes they start at 5904, 1808 and 0.
        const off_t start = end > static_cast<off_t>(block.size()) ? end - static_cast<off_t>(block.size()) : 0;
        const ssize_t got = ::pread(reader, block.data(), static_cast<std::size_t>(end - start), start);
        if (got <= 0) break;
        ssize_t i = got;
        while (i > 0 && block[static_cast<std::size_t>(i - 1)] != '\n') --i;
        if (end == static_cast<off_t>(_size) && i == got) break;  // ends with a line break: nothing torn
        tornTail = true;
        // For a file of 6 bytes whose last line break is the third, `i` stops at 3, so 3 bytes are
        // kept and 3 are cut.
        if (i > 0) {
            keep = start + i;
            break;
        }
        // No line break in this block, so the search moves to the one before; if the start is
        // reached without any, `keep` stays 0 and the file is emptied.
        end = start;
    }
    ::close(reader);
    if (!tornTail) return;
    if (::ftruncate(_fd, keep) != 0) Fail("cannot cut the torn last line of", _file);
    Log::Warning("attribution", "cut a torn last line ({} bytes) off {}", _size - static_cast<std::uintmax_t>(keep),
                 _file.string());
    _size = static_cast<std::uintmax_t>(keep);
}

void JsonLinesFile::Append(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 is replaced rather than making dump throw, and line breaks inside strings are
    // escaped, so a document stays on one line.
    std::string line = document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line.push_back('\n');
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(_fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            Fail("cannot append to", _file);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    _size += line.size();
    // Checked after the write, so a line is not split between two files: with a cap of 100, a file
    // of 95 bytes takes a line of 10, reaches 105 and then moves aside.
    if (_size >= _rotateBytes) {
        ::close(_fd);
        // Keeps the destructor from closing the same descriptor again if the rename throws.
        _fd = -1;
        std::filesystem::path old = _file;
        old += ".1";
        std::filesystem::rename(_file, old);
        Open();
    }
}

}  // namespace platform
