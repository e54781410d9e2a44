// Five streamed sources started in one frame stay on the same sample through mutes, pauses, resumes
// and many loops over a short clip, with frames of uneven length, and what they mix is really five
// copies of the clip on top of each other: one source a sample off would show in the sound.
#include "AudioFixture.h"

#include "audio/Mp3Decoder.h"

#include <array>
#include <cstdlib>

namespace {

using namespace audio_testing;

class AlignmentTest : public AudioFixture, public ::testing::Test {
protected:
    AlignmentTest() : AudioFixture(Mixer::OpenAl) {}
};

// The clip as decoded, left channel.
std::vector<std::int16_t> Decode(const std::filesystem::path& file) {
    Mp3Decoder decoder;
    decoder.Open(file);
    std::vector<std::int16_t> stereo(4096 * 2);
    std::vector<std::int16_t> left;
    while (std::size_t got = decoder.Read(stereo.data(), 4096)) {
        for (std::size_t i = 0; i < got; ++i) left.push_back(stereo[2 * i]);
    }
    return left;
}

TEST_F(AlignmentTest, FiveSourcesStartedTogetherNeverDifferByASample) {
    constexpr std::int64_t kClip = 11025;  // a quarter of a second, looped many times
    AudioClip& clip = Clip(testing_support::Noise(static_cast<std::size_t>(kClip), 0.12, 99));
    std::array<AudioSource*, 5> stems{};
    for (auto& stem : stems) {
        stem = &Source(clip);
        stem->SetLoop(true);
    }
    Frame();  // the sources exist for a frame before they start, as the layered music's do
    for (auto* stem : stems) stem->Play();

    const double steps[] = {1.0 / 60.0, 1.0 / 60.0, 1.0 / 30.0, 0.0071, 1.0 / 60.0, 0.05, 0.3, 1.0 / 120.0};
    std::int64_t playedSinceStart = 0;
    bool paused = false;
    for (int frame = 0; frame < 720; ++frame) {
        switch (frame) {
        case 40:  // the layered music's misses: two stems go quiet
            stems[1]->SetMute(true);
            stems[3]->SetMute(true);
            break;
        case 80:
            stems[1]->SetMute(false);
            stems[3]->SetMute(false);
            break;
        case 120:
        case 300:
            for (auto* stem : stems) stem->Pause();
            paused = true;
            break;
        case 160:
        case 301:  // resumed in the very next frame
            for (auto* stem : stems) stem->UnPause();
            paused = false;
            break;
        case 200:
            for (auto* stem : stems) stem->SetMute(true);
            break;
        case 201:
            for (auto* stem : stems) stem->SetMute(false);
            break;
        default:
            break;
        }
        const std::int64_t before = Audio().Clock();
        Frame(steps[frame % std::size(steps)]);
        if (!paused) playedSinceStart += Audio().Clock() - before;

        const std::int64_t position = stems[0]->TimeSamples();
        for (auto* stem : stems) {
            ASSERT_TRUE(stem->IsPlaying() || paused) << "frame " << frame;
            ASSERT_EQ(stem->TimeSamples(), position) << "frame " << frame;
        }
        if (frame < 120) {
            ASSERT_EQ(position, playedSinceStart % kClip) << "frame " << frame;
        }
    }
    EXPECT_GT(playedSinceStart, 40 * kClip) << "the clip looped many times";

    // The last two seconds were all five, unmuted, playing: the mix is five times the clip at the
    // place the sources report, give or take the mixer's own small delay and rounding.
    const std::int64_t endPosition = stems[0]->TimeSamples();
    const std::int64_t endClock = Audio().Clock();
    const testing_support::Capture capture = FinishCapture();
    ASSERT_EQ(static_cast<std::int64_t>(capture.left.size()), endClock);
    const std::vector<std::int16_t> reference = Decode(clip.Info()->file);
    ASSERT_EQ(static_cast<std::int64_t>(reference.size()), kClip);
    auto errorAt = [&](std::int64_t delay) {
        long worst = 0;
        for (std::int64_t back = 1; back <= 44100; ++back) {
            const std::int64_t place = ((endPosition - back - delay) % kClip + kClip) % kClip;
            const long expected = 5L * reference[static_cast<std::size_t>(place)];
            worst = std::max(worst, std::labs(capture.left[static_cast<std::size_t>(endClock - back)] - expected));
        }
        return worst;
    };
    std::int64_t bestDelay = 0;
    long best = errorAt(0);
    for (std::int64_t delay = 1; delay < 256; ++delay) {
        if (long error = errorAt(delay); error < best) {
            best = error;
            bestDelay = delay;
        }
    }
    EXPECT_LE(best, 12) << "at a mixer delay of " << bestDelay << " samples";
}

}  // namespace
