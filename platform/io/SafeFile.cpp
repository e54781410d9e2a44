/*
 * Reads whole files under a size limit and replaces files so that a crash leaves either the old
 * content or the new. A replacement is written to a temporary file beside the target, flushed, and
 * only then renamed over it, optionally after moving the old file to a backup name. Failures
 * surface as IoError carrying the system's reason, while a file that does not exist is an ordinary
 * empty result when reading.
 */
#include "io/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& file, int error) {
    throw IoError(what + " " + file.string() + ": " + std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Gives up ownership, so the caller can close the descriptor itself and see whether that
    // failed.
    int Release() {
        int fd = _fd;
        _fd = -1;
        return fd;
    }

private:
    int _fd;
};

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which means the current folder. Flushing the
    // folder makes the rename itself last through a power cut, as flushing the file covers only
    // its content.
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened or flushed (some file systems refuse) still holds the rename.
    if (fd.Get() >= 0) ::fsync(fd.Get());
}

}  // namespace

std::filesystem::path SafeFile::TemporaryOf(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    // Appended to the full name, so "a.dat" becomes "a.dat.tmp" in the same folder; a rename
    // cannot cross file systems.
    temporary += ".tmp";
    return temporary;
}

std::optional<std::vector<std::uint8_t>> SafeFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Only a missing file counts as absent. Other errors throw, so a caller does not mistake
        // an unreadable file for one that was never written; an empty file gives an empty vector.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail("cannot open", file, errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) Fail("cannot read", file, errno);
    // Checked on the open descriptor, so the answer concerns the very file that is read even if
    // the name is changed meanwhile.
    if (!S_ISREG(info.st_mode)) throw IoError(file.string() + " is not a plain file");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        throw IoError(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    // Read up to one byte past the limit, so that a file growing meanwhile is still refused.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    while (used < bytes.size()) {
        const ssize_t got = ::read(fd.Get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", file, errno);
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
        // With a limit of 10 and a 10-byte file the buffer holds 11; if an 11th byte has appeared,
        // used reaches 11 and the read is refused.
        if (used > maxBytes) throw IoError(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.resize(used);
    return bytes;
}

void SafeFile::Replace(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                       const std::filesystem::path* backup) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error) throw IoError("cannot create the folder " + folder.string() + ": " + error.message());
    }

    const std::filesystem::path temporary = TemporaryOf(file);
    {
        // Truncating clears whatever an interrupted earlier run left under the temporary name.
        Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) Fail("cannot write", temporary, errno);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t put = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                const int cause = errno;
                ::unlink(temporary.c_str());
                Fail("cannot write", temporary, cause);
            }
            // A write may take only part of the bytes, so the loop goes on from where it stopped.
            done += static_cast<std::size_t>(put);
        }
        // The new bytes are on the disk before any name points at them.
        if (::fsync(fd.Get()) != 0) {
            // Kept before unlink, which may overwrite errno.
            const int cause = errno;
            ::unlink(temporary.c_str());
            Fail("cannot flush", temporary, cause);
        }
        const int fdValue = fd.Release();
        // Some file systems report a failed write only on close, so its result is checked before
        // the rename.
        if (::close(fdValue) != 0) {
            const int cause = errno;
            ::unlink(temporary.c_str());
            Fail("cannot close", temporary, cause);
        }
    }

    // From here on, the old content is always under one of the two names: the file, or the backup
    // for the moment between the two renames.
    if (backup && ::rename(file.c_str(), backup->c_str()) != 0 && errno != ENOENT) {
        // Not reached when the file does not exist yet: a first save has nothing to keep.
        const int cause = errno;
        ::unlink(temporary.c_str());
        Fail("cannot keep the previous version of", file, cause);
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int cause = errno;
        ::unlink(temporary.c_str());
        // Moves the old content back from the backup to its own name, since the new content did
        // not get there.
        if (backup) ::rename(backup->c_str(), file.c_str());
        Fail("cannot replace", file, cause);
    }
    SyncFolder(folder);
}

}  // namespace platform
