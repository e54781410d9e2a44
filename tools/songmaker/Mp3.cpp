/*
 * Encodes a buffer of samples to an mp3 file and decodes such a file back into samples. Writing
 * finishes the whole encoding in memory before it opens the output, so an encoder failure leaves a
 * file already at that path untouched. Reading pins the decoder to a single output format, then
 * collects block after block until the decoder reports the end. Failures on both paths are thrown
 * with the file's path in front.
 */
#include "Mp3.h"

#include "Dsp.h"

#include "mp3/Mp3Encoder.h"

#include <mpg123.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace songmaker {
namespace {

// Lets unique_ptr release the decoder on every way out of DecodeMp3, throws included. It is not
// called for a null handle, so a failed mpg123_new needs no cleanup.
struct Mpg123Close {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

std::runtime_error Failure(const std::filesystem::path& file, const std::string& what) {
    return std::runtime_error(file.string() + ": " + what);
}

}  // namespace

std::string EncoderVersion() { return "lame " + rillway_tools::EncoderVersion(); }

std::uintmax_t WriteMp3(const std::filesystem::path& file, const Samples& samples, const Mp3Settings& settings) {
    rillway_tools::Mp3Settings encoder;
    encoder.sampleRate = kSampleRate;
    encoder.channels = 1;
    encoder.kilobitsPerSecond = settings.kilobitsPerSecond;
    encoder.quality = settings.quality;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = rillway_tools::EncodeMp3(samples, encoder);
    } catch (const std::exception& error) {
        throw Failure(file, error.what());
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw Failure(file, "cannot be written");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first in the condition, so the file is closed even after a short write. Its
    // result counts too, since buffered bytes may only reach the disk, and fail, at that point.
    if (std::fclose(out) != 0 || !ok) throw Failure(file, "could not be written in full");
    return bytes.size();
}

Samples DecodeMp3(const std::filesystem::path& file) {
    // The library starts once per process, and the stored result makes later calls fail the same
    // way if that start failed.
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK) throw Failure(file, "the mp3 decoder could not start");
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Close> handle(mpg123_new(nullptr, &error));
    if (!handle) throw Failure(file, "the mp3 decoder could not start");
    mpg123_handle* mh = handle.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Clears the accepted formats so that the next line leaves just one; the float cast in the
    // read loop depends on it.
    mpg123_format_none(mh);
    mpg123_format(mh, kSampleRate, MPG123_MONO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(mh, file.c_str()) != MPG123_OK) throw Failure(file, std::string("cannot be opened: ") + mpg123_strerror(mh));

    Samples samples;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        // The last bytes may come together with the end: take them first.
        const auto* floats = reinterpret_cast<const float*>(buffer.data());
        // `done` counts bytes: a full buffer of 65536 gives 16384 floats.
        samples.insert(samples.end(), floats, floats + done / sizeof(float));
        if (result == MPG123_DONE) break;
        // A format notice is not an error: check it, then read on.
        if (result == MPG123_NEW_FORMAT) {
            long rate = 0;
            int channels = 0, encoding = 0;
            mpg123_getformat(mh, &rate, &channels, &encoding);
            if (rate != kSampleRate || channels != MPG123_MONO) throw Failure(file, "decodes to an unexpected format");
            continue;
        }
        if (result != MPG123_OK) throw Failure(file, std::string("does not decode: ") + mpg123_strerror(mh));
    }
    return samples;
}

}  // namespace songmaker
