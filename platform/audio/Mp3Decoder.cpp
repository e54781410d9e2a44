#include "audio/Mp3Decoder.h"

#include "audio/Mp3Probe.h"

#include <mpg123.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>

namespace platform {
namespace {
// The shortest layer III frame: 8 kbit/s at 24 kHz (MPEG 2) takes 24 bytes.
constexpr std::uintmax_t kSmallestFrameBytes = 24;

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}
}  // namespace

Mp3Decoder::Mp3Decoder() {
    InitLibrary();
    int error = MPG123_OK;
    _handle = mpg123_new(nullptr, &error);
    if (!_handle) throw AudioError(std::string("cannot start the mp3 decoder: ") + mpg123_plain_strerror(error));
}

Mp3Decoder::~Mp3Decoder() {
    Close();
    mpg123_delete(_handle);
}

void Mp3Decoder::OpenAt(const std::filesystem::path& file, long forcedRate) {
    Close();
    mpg123_param(_handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    mpg123_param(_handle, MPG123_FORCE_RATE, forcedRate, 0);
    mpg123_format_none(_handle);
    if (forcedRate > 0) {
        mpg123_format(_handle, forcedRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    } else {
        // Every rate, so that the file's own shows.
        const long* rates = nullptr;
        std::size_t count = 0;
        mpg123_rates(&rates, &count);
        for (std::size_t i = 0; i < count; ++i) mpg123_format(_handle, rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open(_handle, file.c_str()) != MPG123_OK) {
        throw AudioError("cannot open " + file.string() + ": " + mpg123_strerror(_handle));
    }
    _open = true;
    _atEnd = false;
    _error.clear();
}

void Mp3Decoder::Open(const std::filesystem::path& file) {
    // Files at the mixing rate decode as they are; others through the decoder's own resampler.
    OpenAt(file, 0);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(_handle, &rate, &channels, &encoding) != MPG123_OK) {
        const std::string reason = mpg123_strerror(_handle);
        Close();
        throw AudioError(file.string() + " is not an mp3 file that can be played (" + reason + ")");
    }
    _resampled = false;
    if (rate == AudioFormat::kSampleRate) return;
    // The resampler works out a gapless file's length frame by frame up to the count its encoder's tag
    // gives: a damaged tag's count of billions would hold the decoder for minutes, so a count that the
    // file's bytes cannot hold is refused here.
    const off_t tagged = mpg123_framelength(_handle);
    std::error_code sizeError;
    const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
    if (tagged > 0 && !sizeError && static_cast<std::uintmax_t>(tagged) > bytes / kSmallestFrameBytes + 1) {
        Close();
        throw AudioError(file.string() + " is damaged: its tag counts " + std::to_string(tagged) +
                         " frames, more than its " + std::to_string(bytes) + " bytes can hold");
    }
    OpenAt(file, AudioFormat::kSampleRate);
    _resampled = true;
    if (mpg123_getformat(_handle, &rate, &channels, &encoding) != MPG123_OK || rate != AudioFormat::kSampleRate ||
        channels != AudioFormat::kChannels) {
        const std::string reason = mpg123_strerror(_handle);
        Close();
        throw AudioError(file.string() + " is not an mp3 file that can be played (" + reason + ")");
    }
}

void Mp3Decoder::Close() {
    if (_open) mpg123_close(_handle);
    _open = false;
    _atEnd = true;
}

std::size_t Mp3Decoder::Read(std::int16_t* out, std::size_t frames) {
    if (!_open || _atEnd) return 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out);
    const std::size_t wanted = frames * AudioFormat::kBytesPerFrame;
    std::size_t filled = 0;
    while (filled < wanted) {
        std::size_t done = 0;
        const int result = mpg123_read(_handle, bytes + filled, wanted - filled, &done);
        // The last data comes together with the end: take it first.
        filled += done;
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
            if (done == 0 && result == MPG123_OK) break;
            continue;
        }
        if (result != MPG123_DONE) _error = mpg123_strerror(_handle);
        _atEnd = true;
        break;
    }
    // A frame is never split: whole frames only.
    return filled / AudioFormat::kBytesPerFrame;
}

void Mp3Decoder::Rewind() {
    if (!_open) return;
    if (mpg123_seek(_handle, 0, SEEK_SET) < 0) {
        _error = mpg123_strerror(_handle);
        _atEnd = true;
        return;
    }
    _atEnd = false;
}

std::int64_t Mp3Decoder::Measure(const std::filesystem::path& file) {
    Mp3Decoder decoder;
    decoder.Open(file);
    bool tagged = false;
    try {
        tagged = !decoder._resampled && Mp3Probe::TagIsWhole(Mp3Probe::ReadFacts(file));
    } catch (const AudioError&) {
        // A start the quick look cannot read past (a large leading tag): read it through.
    }
    if (tagged) {
        const off_t length = mpg123_length(decoder._handle);
        if (length > 0) return static_cast<std::int64_t>(length);
    }
    if (mpg123_scan(decoder._handle) != MPG123_OK) {
        throw AudioError(file.string() + " cannot be read through: " + mpg123_strerror(decoder._handle));
    }
    const off_t length = mpg123_length(decoder._handle);
    if (length <= 0) throw AudioError(file.string() + " holds no sound");
    return static_cast<std::int64_t>(length);
}

}  // namespace platform
