/*
 * Checks the settings, runs one LAME encoder over the whole sound held in memory, and returns the
 * finished mp3 bytes. The order of calls matters: the settings must be in place before
 * lame_init_params, the flush must follow the last samples, and the tag frame can be fetched only
 * after the flush, when the totals are final. A refused setting or a failed step throws, so a
 * caller never receives a partial file.
 */
#include "mp3/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace rillway_tools {

std::vector<std::uint8_t> EncodeMp3(std::span<const float> samples, const Mp3Settings& settings) {
    if (settings.channels != 1 && settings.channels != 2) throw std::runtime_error("mp3: 1 or 2 channels");
    // The handle owns the encoder, so lame_close runs on a throw as well as on return.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), &lame_close);
    if (!lame) throw std::runtime_error("mp3: the encoder cannot start");
    lame_set_in_samplerate(lame.get(), settings.sampleRate);
    lame_set_out_samplerate(lame.get(), settings.sampleRate);
    lame_set_num_channels(lame.get(), settings.channels);
    lame_set_mode(lame.get(), settings.channels == 1 ? MONO : JOINT_STEREO);
    if (settings.vbrQuality >= 0) {
        lame_set_VBR(lame.get(), vbr_default);
        lame_set_VBR_quality(lame.get(), static_cast<float>(settings.vbrQuality));
    } else {
        lame_set_VBR(lame.get(), vbr_off);
        lame_set_brate(lame.get(), settings.kilobitsPerSecond);
    }
    lame_set_quality(lame.get(), settings.quality);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0) throw std::runtime_error("mp3: settings the encoder refuses");

    const std::size_t frames = samples.size() / static_cast<std::size_t>(settings.channels);
    std::vector<short> pcm(samples.size());
    // Clamping comes before scaling because a value beyond full scale would not fit a short. 1.0
    // becomes 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float value) {
        return static_cast<short>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    // The buffer must hold the encoded frames and the flush that follows them. For 3087 mono
    // frames it is 3858 + 7200 + 16384 = 27442 bytes, cut to the real size after the flush.
    std::vector<std::uint8_t> out(frames * 5 / 4 + 7200 + 16384);
    int written = settings.channels == 1
                      ? lame_encode_buffer(lame.get(), pcm.data(), nullptr, static_cast<int>(frames), out.data(),
                                           static_cast<int>(out.size()))
                      : lame_encode_buffer_interleaved(lame.get(), pcm.data(), static_cast<int>(frames), out.data(),
                                                       static_cast<int>(out.size()));
    if (written < 0) throw std::runtime_error("mp3: encoding failed (" + std::to_string(written) + ")");
    const int flushed = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
    if (flushed < 0) throw std::runtime_error("mp3: encoding failed at the end");
    out.resize(static_cast<std::size_t>(written + flushed));

    // The tag frame at the start was written before the length was known: write it again.
    std::uint8_t tag[4096];
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > out.size()) throw std::runtime_error("mp3: no room for the tag frame at this bit rate");
    std::memcpy(out.data(), tag, tagSize);
    return out;
}

std::string EncoderVersion() { return get_lame_version(); }

}  // namespace rillway_tools
