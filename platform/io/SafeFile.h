// Whole-file reads with a size limit, and replacing a file so that a crash or a power cut at any
// moment leaves the old content or the new one in place, never a mix: the new bytes go to a
// temporary file beside it, reach the disk, and are renamed over the old file, whose last version
// can be kept as a backup.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform {

class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SafeFile {
public:
    // The file's bytes, or nothing when there is no such file. A file above `maxBytes`, or one that
    // cannot be read, throws IoError without reading it whole.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& file, std::size_t maxBytes);

    // Writes `bytes` as the new content of `file`, creating its folder. When `backup` is given, the
    // file being replaced becomes it. Throws IoError (and leaves the old file as it was) on failure.
    static void Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                        const std::filesystem::path* backup = nullptr);

    // The temporary file that Replace writes before renaming it: `<file>.tmp`.
    static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
};

}  // namespace platform
