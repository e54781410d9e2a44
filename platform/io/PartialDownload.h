// The file a download writes while it runs: "<destination>.part", and beside it
// "<destination>.part.validator", the server's ETag or Last-Modified for the resource. An interrupted
// download keeps both, so that a later one can go on with a range request that the server answers in
// full instead when the resource has changed. Only a finished, checked file is renamed into place.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PartialDownload {
public:
    explicit PartialDownload(std::filesystem::path destination);
    ~PartialDownload();
    PartialDownload(const PartialDownload&) = delete;
    PartialDownload& operator=(const PartialDownload&) = delete;

    const std::filesystem::path& Destination() const { return _destination; }
    const std::filesystem::path& PartPath() const { return _part; }

    // What an earlier, interrupted download left that can be resumed: its size, 0 when there is no
    // part or no validator to resume it with.
    std::uint64_t ResumableBytes() const;
    std::string Validator() const;

    // Opens the part for writing: appended to when `resume`, else started afresh (an old part and its
    // validator are removed). Throws std::runtime_error naming the file.
    void Open(bool resume);
    // Drops what the part holds and writes from the start again.
    void Restart();
    // Records the resource's validator; an empty one removes the record, and the part cannot be resumed.
    void SetValidator(std::string_view validator);
    // Appends; throws std::runtime_error when the disk refuses.
    void Write(const char* data, std::size_t size);
    // Starts writing what the part holds out to the disk, without waiting for it, so that closing it
    // later has little left to wait for.
    void StartWriteBack();
    std::uint64_t Size() const { return _size; }

    // Writes the part out to the disk and closes it.
    void Close();
    // Closes the part and moves it into place; the validator goes.
    void Commit();
    // Closes and removes the part and its validator.
    void Discard();

private:
    std::filesystem::path _destination;
    std::filesystem::path _part;
    std::filesystem::path _validator;
    std::FILE* _file = nullptr;
    std::uint64_t _size = 0;
    std::uint64_t _writtenBack = 0;
};

}  // namespace platform
