#include "Mp3.h"

#include "Dsp.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace songmaker {
namespace {

struct LameClose {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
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

std::string EncoderVersion() { return std::string("lame ") + get_lame_version(); }

std::uintmax_t WriteMp3(const std::filesystem::path& file, const Samples& samples, const Mp3Tags& tags,
                        const Mp3Settings& settings) {
    std::unique_ptr<lame_global_flags, LameClose> lame(lame_init());
    if (!lame) throw Failure(file, "the mp3 encoder could not start");
    lame_global_flags* gf = lame.get();
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, kSampleRate);
    lame_set_out_samplerate(gf, kSampleRate);
    lame_set_mode(gf, MONO);
    lame_set_VBR(gf, vbr_off);
    lame_set_brate(gf, settings.kilobitsPerSecond);
    lame_set_quality(gf, settings.quality);
    lame_set_bWriteVbrTag(gf, 1);
    lame_set_write_id3tag_automatic(gf, 0);
    id3tag_init(gf);
    id3tag_v2_only(gf);
    id3tag_set_title(gf, tags.title.c_str());
    id3tag_set_artist(gf, tags.artist.c_str());
    id3tag_set_album(gf, tags.album.c_str());
    if (lame_init_params(gf) < 0) throw Failure(file, "the mp3 encoder refused its settings");

    std::vector<unsigned char> bytes;
    std::vector<unsigned char> buffer(1 << 16);
    const std::size_t id3Size = lame_get_id3v2_tag(gf, buffer.data(), buffer.size());
    if (id3Size > buffer.size()) throw Failure(file, "the ID3 tag does not fit its buffer");
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(id3Size));

    constexpr int kChunk = 8192;
    buffer.resize(kChunk * 5 / 4 + 7200);
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const int count = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
        const int written = lame_encode_buffer_ieee_float(gf, samples.data() + at, nullptr, count, buffer.data(),
                                                          static_cast<int>(buffer.size()));
        if (written < 0) throw Failure(file, "the mp3 encoder failed (" + std::to_string(written) + ")");
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + written);
    }
    const int flushed = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
    if (flushed < 0) throw Failure(file, "the mp3 encoder failed to flush");
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + flushed);

    // The first audio frame is a placeholder for the tag frame: put the real one in its place.
    const std::size_t tagSize = lame_get_lametag_frame(gf, buffer.data(), buffer.size());
    if (tagSize == 0 || tagSize > buffer.size()) throw Failure(file, "the encoder gave no tag frame");
    if (id3Size + tagSize > bytes.size()) throw Failure(file, "the stream is shorter than its tag frame");
    std::copy(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(tagSize), bytes.begin() + static_cast<std::ptrdiff_t>(id3Size));

    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw Failure(file, "cannot be written");
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (std::fclose(out) != 0 || !ok) throw Failure(file, "could not be written in full");
    return bytes.size();
}

Samples DecodeMp3(const std::filesystem::path& file) {
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK) throw Failure(file, "the mp3 decoder could not start");
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, Mpg123Close> handle(mpg123_new(nullptr, &error));
    if (!handle) throw Failure(file, "the mp3 decoder could not start");
    mpg123_handle* mh = handle.get();
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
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
        samples.insert(samples.end(), floats, floats + done / sizeof(float));
        if (result == MPG123_DONE) break;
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
