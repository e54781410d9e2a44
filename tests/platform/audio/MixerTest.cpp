// What OpenAL's mixer makes of the sources, read back from the capture: exactly the clock's samples
// whatever the frames, clips played where they were started, and mutes, un-mutes, pauses and resumes
// that ramp over a few milliseconds instead of clicking.
#include "AudioFixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace audio_testing;

class MixerTest : public AudioFixture, public ::testing::Test {
protected:
    MixerTest() : AudioFixture(Mixer::OpenAl) {}
};

TEST_F(MixerTest, TheCaptureHoldsExactlyTheClocksSamples) {
    AudioClip& clip = Clip(testing_support::Tone(4410, 880, 0.4));
    AudioSource& source = Source(clip);
    double seconds = 0.0;
    const double steps[] = {1.0 / 60.0, 0.001, 0.75, 0.0, 1.0 / 30.0, 0.2};
    for (int frame = 0; frame < 60; ++frame) {
        if (frame == 10) source.Play();
        Frame(steps[frame % std::size(steps)]);
        seconds += steps[frame % std::size(steps)];
    }
    const testing_support::Capture capture = FinishCapture();
    EXPECT_EQ(static_cast<std::int64_t>(capture.left.size()), std::llround(seconds * 44100));
    EXPECT_EQ(capture.headerFrames, static_cast<std::int64_t>(capture.left.size()));

    // Silence, then the tone from the sample its frame's step began on (give or take the mixer's
    // small delay), then silence again once the clip has played.
    double startSeconds = 0.0;
    for (int frame = 0; frame < 10; ++frame) startSeconds += steps[frame % std::size(steps)];
    const auto start = static_cast<std::size_t>(std::llround(startSeconds * 44100));
    auto loudest = [&](std::size_t from, std::size_t to) {
        int peak = 0;
        for (std::size_t i = from; i < to && i < capture.left.size(); ++i) peak = std::max(peak, std::abs(capture.left[i]));
        return peak;
    };
    EXPECT_LE(loudest(0, start), 1);
    EXPECT_GT(loudest(start, start + 200), 4000);
    EXPECT_LE(loudest(start + 4410 + 256, capture.left.size()), 1);
}

// The loudest step from one sample to the next: a click shows as a step far above the tone's own.
int SteepestStep(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int steepest = 0;
    for (std::size_t i = from + 1; i < to && i < samples.size(); ++i) {
        steepest = std::max(steepest, std::abs(samples[i] - samples[i - 1]));
    }
    return steepest;
}

// Where the tone's envelope (the loudest sample of each millisecond) first falls below `level`.
std::size_t FallsBelow(const std::vector<std::int16_t>& samples, std::size_t from, int level) {
    for (std::size_t at = from; at + 44 < samples.size(); at += 44) {
        int peak = 0;
        for (std::size_t i = at; i < at + 44; ++i) peak = std::max(peak, std::abs(samples[i]));
        if (peak < level) return at;
    }
    return samples.size();
}

TEST_F(MixerTest, MutesAndPausesRampInsteadOfClicking) {
    // A steady 440 Hz tone at half scale; its own steepest step is about 1000.
    AudioClip& clip = Clip(testing_support::Tone(44100 * 4, 440, 0.5));
    AudioSource& source = Source(clip);
    source.SetLoop(true);
    source.Play();
    constexpr std::int64_t kFrame = 735;
    auto runTo = [this](int frames) {
        for (int i = 0; i < frames; ++i) Frame();
    };
    runTo(30);
    source.SetMute(true);  // applied at the step of frame 31, from sample 30 × 735
    runTo(30);
    source.SetMute(false);  // from 60 × 735
    runTo(30);
    source.Pause();  // from 90 × 735
    runTo(30);
    source.UnPause();  // from 120 × 735
    runTo(30);
    const testing_support::Capture capture = FinishCapture();

    const int toneStep = SteepestStep(capture.left, 10 * kFrame, 25 * kFrame);
    EXPECT_GT(toneStep, 800);
    EXPECT_LT(SteepestStep(capture.left, 0, capture.left.size()), toneStep * 5 / 4)
        << "no change of level may step harder than the tone itself";

    for (std::int64_t change : {30, 90}) {
        // Going quiet: still over a fifth of the level a millisecond in, and under 1% within 15 ms.
        const auto from = static_cast<std::size_t>(change * kFrame);
        const std::size_t silent = FallsBelow(capture.left, from, 164);
        EXPECT_GT(silent, from + 44) << "at frame " << change;
        EXPECT_LT(silent, from + 15 * 44) << "at frame " << change;
        EXPECT_GT(SteepestStep(capture.left, from + 44, from + 88), 150) << "still sounding 1 ms after frame " << change;
        EXPECT_LE(SteepestStep(capture.left, from + 20 * 44, from + 29 * kFrame), 2) << "silent after frame " << change;
    }
    for (std::int64_t change : {60, 120}) {
        // Coming back: quiet in the first millisecond, full within 15 ms.
        const auto from = static_cast<std::size_t>(change * kFrame);
        EXPECT_LT(SteepestStep(capture.left, from, from + 44), toneStep / 4) << "at frame " << change;
        EXPECT_GT(SteepestStep(capture.left, from + 15 * 44, from + 30 * 44), toneStep * 9 / 10) << "at frame " << change;
    }
}

}  // namespace
