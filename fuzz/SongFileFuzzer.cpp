// A cached stem on any bytes, through what the song loader does with a file it finds in the cache: the
// quick check of the file, its measure as a clip, and then its decoding through (twice, with a rewind
// between). A file that is not a whole, playable mp3 is refused with an AudioError; nothing else may
// escape, and whatever the bytes, decoding ends.
#include "FuzzSupport.h"

#include "audio/AudioClip.h"
#include "audio/AudioFormat.h"
#include "audio/Mp3Decoder.h"
#include "audio/Mp3Probe.h"
#include "io/DataFolder.h"
#include "songs/SongCache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// Frames decoded through in the worst case: far more than an input of the run's length can hold.
constexpr std::int64_t kMaxFrames = std::int64_t{1} << 26;

std::int64_t DecodeThrough(platform::Mp3Decoder& decoder) {
    static std::array<std::int16_t, 4096 * platform::AudioFormat::kChannels> buffer;
    std::int64_t frames = 0;
    while (!decoder.AtEnd() && frames < kMaxFrames) {
        const std::size_t read = decoder.Read(buffer.data(), 4096);
        frames += static_cast<std::int64_t>(read);
        if (read == 0) break;
    }
    fuzz_support::Expect(frames < kMaxFrames, "decoding a file ends");
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::DataFolder::SetPath(fuzz_support::Scratch());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Lyrant::SongCache::PathOf("Fuzz Song_0");
    fuzz_support::WriteFile(file, std::span(data, size));
    std::unique_ptr<platform::AudioClip> clip;
    try {
        platform::Mp3Probe::Check(file);
        clip = platform::AudioClip::FromFile(file);
    } catch (const platform::AudioError&) {
        return 0;
    }
    fuzz_support::Expect(clip->Info()->samples > 0, "a clip that loads holds sound");
    platform::Mp3Decoder decoder;
    try {
        decoder.Open(file);
    } catch (const platform::AudioError&) {
        return 0;
    }
    DecodeThrough(decoder);
    decoder.Rewind();
    DecodeThrough(decoder);
    return 0;
}
