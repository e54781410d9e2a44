// A source's life as the game sees it, the same with either mixer: busy from Play until it is
// paused, stopped or its clip ends; a place that advances with the frames, holds while paused,
// wraps on a loop and goes back to 0 on a stop.
#include "AudioFixture.h"

#include "core/Log.h"

namespace {

using namespace audio_testing;

class AudioSourceTest : public AudioFixture, public ::testing::TestWithParam<Mixer> {
protected:
    // AudioFixture is constructed before the TestWithParam base; that works because GetParam() is
    // static. The chosen mixer is thus set up before a test's body runs.
    AudioSourceTest() : AudioFixture(GetParam()) {}
};

// 44100 / 60 is exactly 735, so whole frames add up without rounding.
constexpr std::int64_t kFrame = 735;  // samples in 1/60 s

TEST_P(AudioSourceTest, PlaysPausesResumesAndStops) {
    AudioClip& clip = Clip(testing_support::Noise(30000, 0.2));
    AudioSource& source = Source(clip);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "busy from the moment it is started";
    EXPECT_EQ(source.TimeSamples(), 0);
    Frame();
    EXPECT_EQ(source.TimeSamples(), kFrame);
    Frame();
    EXPECT_EQ(source.TimeSamples(), 2 * kFrame);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Frame();
    // The place is held to a range, 1470 up to but not including 2205, and not to one value, since
    // the mixer may play on a little before it halts. From here on the measured value is the
    // reference: idle frames must not move it, and resuming must add exactly one frame to it.
    const std::int64_t held = source.TimeSamples();
    EXPECT_GE(held, 2 * kFrame);
    EXPECT_LT(held, 3 * kFrame) << "the pause takes effect within the frame";
    Frame();
    Frame();
    EXPECT_EQ(source.TimeSamples(), held);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    Frame();
    EXPECT_EQ(source.TimeSamples(), held + kFrame);

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.TimeSamples(), 0);
    source.UnPause();
    EXPECT_FALSE(source.IsPlaying()) << "a stopped source does not resume";
    Frame();
    EXPECT_EQ(source.TimeSamples(), 0);

    source.Play();
    Frame();
    EXPECT_EQ(source.TimeSamples(), kFrame) << "Play starts again from the beginning";
}

// The clip lasts between 13 and 14 frames: 13 × 735 = 9555 is still inside its 10000 samples, 14 ×
// 735 = 10290 is past them. The loop carries the excess over instead of restarting at 0, so after
// 40 frames it stands at 29400 % 10000 = 9400.
TEST_P(AudioSourceTest, AOneShotEndsByItselfAndALoopWraps) {
    AudioClip& clip = Clip(testing_support::Noise(10000, 0.2));
    EXPECT_EQ(clip.Samples(), 10000);
    AudioSource& once = Source(clip);
    AudioSource& looped = Source(clip);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    for (int frame = 1; frame <= 13; ++frame) {
        Frame();
        ASSERT_TRUE(once.IsPlaying()) << "frame " << frame;
    }
    Frame();  // 14 × 735 passes 10000
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_EQ(once.TimeSamples(), 0);
    for (int frame = 15; frame <= 40; ++frame) Frame();
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_EQ(looped.TimeSamples(), 40 * kFrame % 10000);

    // A finished source plays again like a new one.
    once.Play();
    Frame();
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(once.TimeSamples(), kFrame);
}

TEST_P(AudioSourceTest, PositionsFollowTheClockWhateverTheFrames) {
    AudioClip& clip = Clip(testing_support::Noise(441000, 0.2));
    AudioSource& source = Source(clip);
    source.Play();
    double seconds = 0.0;
    for (double step : {0.001, 0.25, 1.0 / 60.0, 2.0, 0.0, 1.0 / 144.0, 0.5}) {
        Frame(step);
        seconds += step;
        EXPECT_EQ(source.TimeSamples(), std::llround(seconds * 44100)) << "after " << seconds << " s";
    }
    // The source started before the first frame, so the mixer's clock and the source's place
    // agree.
    EXPECT_EQ(Audio().Clock(), std::llround(seconds * 44100));
}

TEST_P(AudioSourceTest, VolumeIsClampedAndADisabledSourceDoesNotPlay) {
    AudioClip& clip = Clip(testing_support::Noise(20000, 0.2));
    AudioSource& source = Source(clip);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-1.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
    source.SetVolume(0.25f);
    EXPECT_EQ(source.Volume(), 0.25f);

    source.Play();
    Frame();
    source.SetEnabled(false);
    EXPECT_FALSE(source.IsPlaying()) << "switching a source off stops it";
    // The capture must exist before Play, or the warning would be missed. A disabled source
    // refuses with that warning and does not throw.
    LogCapture log;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot play"));
}

// Each test above runs once per mixer, with MixerName giving the suffix that tells the two runs
// apart.
INSTANTIATE_TEST_SUITE_P(BothMixers, AudioSourceTest, ::testing::Values(Mixer::Silent, Mixer::OpenAl), MixerName);

}  // namespace
