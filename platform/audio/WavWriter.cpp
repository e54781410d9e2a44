/*
 * Appends frames to a PCM file behind a 44-byte header that is rewritten in place as the sound
 * grows. The constructor writes the header with empty sizes, Write adds data and refreshes it from
 * time to time, and Close writes it a last time. After a failure _failed makes later writes do
 * nothing.
 */
#include "audio/WavWriter.h"

#include "core/Log.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace platform {
namespace {
// Storing the lowest byte first gives WAV's byte order on any machine: 44100, or 0xAC44, becomes
// 44 AC.
void Put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}
void Put32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}
// The largest data chunk a WAV file's 32-bit sizes can describe.
constexpr std::int64_t kMaxFrames = (0xFFFFFFFFll - 36) / AudioFormat::kBytesPerFrame;
}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file) : _file(file) {
    _out = std::fopen(file.c_str(), "wb");
    if (!_out) throw AudioError("cannot write the sound capture " + file.string() + ": " + std::strerror(errno));
    WriteHeader();
}

WavWriter::~WavWriter() { Close(); }

void WavWriter::WriteHeader() {
    unsigned char header[44];
    const auto dataBytes = static_cast<std::uint32_t>(_frames * AudioFormat::kBytesPerFrame);
    std::memcpy(header, "RIFF", 4);
    // RIFF counts everything after its first 8 bytes: one second of sound is 176400 bytes of data,
    // giving 176436.
    Put32(header + 4, 36 + dataBytes);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, AudioFormat::kChannels);
    Put32(header + 24, AudioFormat::kSampleRate);
    Put32(header + 28, AudioFormat::kSampleRate * AudioFormat::kBytesPerFrame);
    Put16(header + 32, AudioFormat::kBytesPerFrame);
    Put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    Put32(header + 40, dataBytes);
    // Remembers where appending stopped so that writing can go on there; on the first call the
    // file position is already right behind the header.
    const long end = _frames > 0 ? std::ftell(_out) : 0;
    if (std::fseek(_out, 0, SEEK_SET) != 0 || std::fwrite(header, sizeof header, 1, _out) != 1 ||
        (end > 0 && std::fseek(_out, end, SEEK_SET) != 0) || std::fflush(_out) != 0) {
        if (!_failed) Log::Error("audio", "cannot write the sound capture {}: {}", _file.string(), std::strerror(errno));
        _failed = true;
    }
    _framesAtHeader = _frames;
}

void WavWriter::Write(const std::int16_t* frames, std::size_t count) {
    if (!_out || _failed || count == 0) return;
    // Checked before writing, so the data size still fits the header's 32 bits; a block that would
    // pass the limit is dropped whole.
    if (_frames + static_cast<std::int64_t>(count) > kMaxFrames) {
        Log::Warning("audio", "the sound capture {} is full; it ends here", _file.string());
        _failed = true;
        return;
    }
    if (std::fwrite(frames, AudioFormat::kBytesPerFrame, count, _out) != count) {
        Log::Error("audio", "cannot write the sound capture {}: {}", _file.string(), std::strerror(errno));
        _failed = true;
        return;
    }
    _frames += static_cast<std::int64_t>(count);
    if (_frames - _framesAtHeader >= AudioFormat::kSampleRate) WriteHeader();
}

void WavWriter::Close() {
    // Makes a second call harmless, such as the destructor's after an explicit Close.
    if (!_out) return;
    if (!_failed) WriteHeader();
    std::fclose(_out);
    _out = nullptr;
}

}  // namespace platform
