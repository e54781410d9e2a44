// The decoder on damaged files: a file whose encoder's tag counts more frames than its bytes can hold is
// refused at once, whatever its rate, and never measured by that count.
#include "audio/AudioClip.h"
#include "audio/AudioFormat.h"
#include "audio/Mp3Decoder.h"
#include "audio/Mp3Probe.h"

#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using platform::AudioError;
using platform::Mp3Decoder;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

// The message of what `run` throws, or "" when it throws nothing.
template <typename F>
std::string ErrorOf(F&& run) {
    try {
        run();
        return "";
    } catch (const AudioError& error) {
        return error.what();
    }
}

// A tag counting four billion frames made the resampler work out the length frame by frame, holding the
// decoder (and the game's check of a downloaded stem) for minutes; the fuzz target found it.
TEST(Mp3DecoderTest, ATagCountingMoreFramesThanTheFileHoldsIsRefusedAtOnce) {
    testing_support::TempAssets folder;
    for (int rate : {22050, 44100}) {
        SCOPED_TRACE("at " + std::to_string(rate) + " Hz");
        const fs::path whole = testing_support::WriteMp3(folder.Root() / ("whole" + std::to_string(rate) + ".mp3"),
                                                         testing_support::Tone(rate / 4, 440, 0.3, rate), rate);
        const fs::path damaged =
            Write(folder.Root() / ("damaged" + std::to_string(rate) + ".mp3"),
                  testing_support::WithTagFrames(Read(whole), 0xFFFFFFFDu));
        const std::string probe = ErrorOf([&] { platform::Mp3Probe::Check(damaged); });
        EXPECT_NE(probe.find("is damaged: its tag counts 4294967293 frames"), std::string::npos) << probe;
        EXPECT_NE(probe.find(damaged.string()), std::string::npos) << "the error names the file";
        // Measured from its sound, not from its tag.
        EXPECT_FALSE(platform::Mp3Probe::TagIsWhole(platform::Mp3Probe::ReadFacts(damaged)));
        // A count that fits is no harm.
        EXPECT_EQ(ErrorOf([&] { platform::Mp3Probe::Check(whole); }), "");
        EXPECT_EQ(ErrorOf([&] { Mp3Decoder().Open(whole); }), "");
    }
    // A file to be resampled is refused by the decoder itself, before the resampler sees the count.
    const fs::path damaged = folder.Root() / "damaged22050.mp3";
    const std::string open = ErrorOf([&] { Mp3Decoder().Open(damaged); });
    EXPECT_NE(open.find("is damaged: its tag counts 4294967293 frames"), std::string::npos) << open;
    EXPECT_NE(ErrorOf([&] { platform::AudioClip::FromFile(damaged); }), "");
    // One at the mixing rate decodes; it is measured by reading it through (with the encoder's delay and
    // padding, which the damaged tag no longer places), not by the four billion frames it claims.
    const auto clip = platform::AudioClip::FromFile(folder.Root() / "damaged44100.mp3");
    EXPECT_GE(clip->Samples(), 44100 / 4);
    EXPECT_LE(clip->Samples(), 44100 / 4 + 3 * 1152);
}

}  // namespace
