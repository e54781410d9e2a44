/*
 * Streams a download into a side file and renames it over the destination at the end, so the
 * destination never shows a half-written download. A caller asks for the resumable size, opens the
 * part, writes, and then commits or discards. The validator file is the proof that old bytes may
 * be continued: without it a part counts as empty.
 */
#include "io/PartialDownload.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

std::runtime_error FileError(const std::filesystem::path& file, const char* what, int error) {
    return std::runtime_error(file.string() + ": " + what + " (" + std::strerror(error) + ")");
}

}  // namespace

PartialDownload::PartialDownload(std::filesystem::path destination)
    : _destination(std::move(destination)),
      _part(_destination.string() + ".part"),
      _validator(_destination.string() + ".part.validator") {}

PartialDownload::~PartialDownload() {
    // The part and its validator stay on disk, which is what lets a later run resume after this
    // object is destroyed without a Commit or Discard.
    if (_file) std::fclose(_file);
}

std::uint64_t PartialDownload::ResumableBytes() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(_part, error);
    if (error || size == 0 || Validator().empty()) return 0;
    return size;
}

std::string PartialDownload::Validator() const {
    std::ifstream in(_validator, std::ios::binary);
    std::string line;
    // With no validator file the read fails and the line stays empty, which callers take as
    // nothing to resume.
    std::getline(in, line);
    // A validator is one short header value; anything else is not one of ours.
    if (line.size() > 512 || line.find_first_of("\r\n") != std::string::npos) return {};
    return line;
}

void PartialDownload::Open(bool resume) {
    if (_file) Close();
    std::error_code ignored;
    if (_destination.has_parent_path()) std::filesystem::create_directories(_destination.parent_path(), ignored);
    if (!resume) {
        // The old validator goes before the part is truncated, so new bytes are never paired with
        // the validator of the old resource, even if the program stops in between.
        std::filesystem::remove(_validator, ignored);
    }
    _file = std::fopen(_part.c_str(), resume ? "ab" : "wb");
    if (!_file) throw FileError(_part, "cannot be written", errno);
    _size = resume ? std::filesystem::file_size(_part, ignored) : 0;
}

void PartialDownload::Restart() {
    if (_file) std::fclose(_file);
    // Only the part is emptied here; the recorded validator changes through SetValidator alone.
    _file = std::fopen(_part.c_str(), "wb");
    if (!_file) throw FileError(_part, "cannot be written", errno);
    _size = 0;
}

void PartialDownload::SetValidator(std::string_view validator) {
    std::error_code ignored;
    if (validator.empty()) {
        std::filesystem::remove(_validator, ignored);
        return;
    }
    std::ofstream out(_validator, std::ios::binary | std::ios::trunc);
    out << validator << '\n';
    if (!out) throw FileError(_validator, "cannot be written", errno);
}

void PartialDownload::Write(const char* data, std::size_t size) {
    if (!_file) throw std::logic_error("PartialDownload::Write before Open");
    if (std::fwrite(data, 1, size, _file) != size) throw FileError(_part, "could not be written", errno);
    _size += size;
}

void PartialDownload::StartWriteBack() {
    if (!_file || _size == _writtenBack) return;
    // Flushing first hands the buffered bytes to the kernel, since sync_file_range sees only what
    // is already there. Offset 0 with length 0 covers the file from its start to its end.
    if (std::fflush(_file) == 0) ::sync_file_range(fileno(_file), 0, 0, SYNC_FILE_RANGE_WRITE);
    _writtenBack = _size;
}

void PartialDownload::Close() {
    if (!_file) return;
    std::FILE* file = _file;
    // Cleared before anything can throw, so the destructor does not close the same file a second
    // time.
    _file = nullptr;
    const bool flushed = std::fflush(file) == 0 && ::fdatasync(fileno(file)) == 0;
    // Saved now because fclose may overwrite errno; the message should name the first failure.
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!flushed || !closed) throw FileError(_part, "could not be written out", flushed ? errno : error);
}

void PartialDownload::Commit() {
    // The bytes must reach the disk before the rename, or a crash could leave the final name on
    // incomplete content. A failed Close throws and the destination stays untouched.
    Close();
    std::error_code error;
    std::filesystem::rename(_part, _destination, error);
    if (error) {
        throw std::runtime_error(_part.string() + ": cannot be moved to " + _destination.string() + " (" +
                                 error.message() + ")");
    }
    std::filesystem::remove(_validator, error);
}

void PartialDownload::Discard() {
    if (_file) {
        std::fclose(_file);
        _file = nullptr;
    }
    std::error_code ignored;
    std::filesystem::remove(_part, ignored);
    std::filesystem::remove(_validator, ignored);
    _size = 0;
}

}  // namespace platform
