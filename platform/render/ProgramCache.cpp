/*
 * Saves linked GL programs to disk and brings them back. Store and Load derive the same file name
 * and check value from the driver's strings and the sources, so a binary reaches the driver only
 * when both match. Load turns an unreadable, damaged or refused file into 0, and Store logs its
 * first failed write and carries on. The constructor already queries GL, so a context must be
 * current by then.
 */
#include "render/ProgramCache.h"

#include "core/Fnv1a.h"
#include "core/Log.h"
#include "io/SafeFile.h"
#include "serialize/BlockFrame.h"

#include <algorithm>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr std::string_view kTag = "program";

constexpr std::uint64_t kCheckSeed = 0x84222325cbf29ce4ull;  // a second hash, kept inside the file

std::string GlString(GLenum name) {
    // A null result is replaced by an empty string, since std::string cannot be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// The payload: the binary's format, the second hash of driver and sources, then the binary.
constexpr std::size_t kHead = 4 + 8;

}  // namespace

ProgramCache::ProgramCache(std::filesystem::path folder)
    : _folder(std::move(folder)),
      _driver(GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION) + "\n") {}

std::filesystem::path ProgramCache::FileOf(std::string_view sources) const {
    return _folder / (Fnv1a().Add(_driver).Add(sources).Hex() + ".bin");
}

GLuint ProgramCache::Load(std::string_view sources) {
    std::vector<std::uint8_t> bytes;
    try {
        auto read = SafeFile::Read(FileOf(sources), BlockFrame::kMaxSize);
        if (!read) return 0;
        bytes = std::move(*read);
    } catch (const IoError&) {
        return 0;
    }
    std::span<const std::uint8_t> payload;
    try {
        payload = BlockFrame::Unwrap(bytes, kTag);
    } catch (const FrameError&) {
        return 0;
    }
    // A payload of 12 bytes or fewer holds no binary after its head; this check also keeps the two
    // copies below within bounds.
    if (payload.size() <= kHead) return 0;
    std::uint32_t format = 0;
    std::uint64_t check = 0;
    // The fields are copied out because the bytes need not be aligned for them; sizes and offsets
    // must match those in Store.
    std::memcpy(&format, payload.data(), 4);
    std::memcpy(&check, payload.data() + 4, 8);
    if (check != Fnv1a(kCheckSeed).Add(_driver).Add(sources).Value()) return 0;
    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, payload.data() + kHead, static_cast<GLsizei>(payload.size() - kHead));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A driver may refuse a binary it made earlier, which shows only in the link status; the
    // unusable program is deleted so that it does not leak.
    if (!linked) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void ProgramCache::Store(std::string_view sources, GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) + kHead > BlockFrame::kMaxPayload) return;
    std::vector<std::uint8_t> payload(kHead + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, payload.data() + kHead);
    if (written <= 0) return;
    // The driver may write fewer bytes than it announced, so the unused tail is cut off before
    // framing.
    payload.resize(kHead + static_cast<std::size_t>(written));
    const auto format32 = static_cast<std::uint32_t>(format);
    const std::uint64_t check = Fnv1a(kCheckSeed).Add(_driver).Add(sources).Value();
    std::memcpy(payload.data(), &format32, 4);
    std::memcpy(payload.data() + 4, &check, 8);
    try {
        SafeFile::Replace(FileOf(sources), BlockFrame::Wrap(kTag, payload));
        // Runs after the new file is in place, so that file counts towards the limit too.
        Trim();
    } catch (const std::exception& error) {
        if (!_warned) Log::Warning("render", "cannot keep compiled programs in {}: {}", _folder.string(), error.what());
        _warned = true;
    }
}

void ProgramCache::Trim() {
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        // A time that cannot be read comes back as the smallest one, which makes that file the
        // first to go.
        if (entry.path().extension() == ".bin") files.emplace_back(entry.last_write_time(error), entry.path());
    }
    if (files.size() <= static_cast<std::size_t>(kMaxFiles)) return;
    std::sort(files.begin(), files.end());
    // The sort put the oldest first: with 66 files and a limit of 64, i takes 0 and 1, so the two
    // oldest are removed.
    for (std::size_t i = 0; i + kMaxFiles < files.size(); ++i) std::filesystem::remove(files[i].second, error);
}

}  // namespace platform
