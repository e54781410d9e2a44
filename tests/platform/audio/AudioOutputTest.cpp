// The sound device path: SDL's "dummy" device stands in for a sound card and plays in real time. The device is fed from the audio thread, so positions follow the device's clock, a game
// thread that stalls for half a second starves nothing, and the capture holds what was played.
#include "AudioFixture.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace audio_testing;
using Clock = std::chrono::steady_clock;

class AudioOutputTest : public AudioFixture, public ::testing::Test {};

// Runs frames on real time for `seconds`, as a window does.
void RealFrames(Runtime& runtime, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    auto last = Clock::now();
    while (Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto now = Clock::now();
        runtime.RunFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
}

TEST_F(AudioOutputTest, PlaysOnTheDeviceClockAndSurvivesAStalledGameThread) {
    Audio().Open({.device = true, .capture = CaptureFile()});
    ASSERT_TRUE(Audio().HasDevice());
    EXPECT_EQ(Audio().Backend(), "openal");
    AudioClip& clip = Clip(testing_support::Noise(44100 * 10, 0.2));
    std::array<AudioSource*, 5> stems{};
    for (auto& stem : stems) stem = &Source(clip);
    Frame(0.0);
    for (auto* stem : stems) stem->Play();

    RealFrames(runtime, 0.3);
    const std::int64_t before = stems[0]->TimeSamples();
    EXPECT_GT(before, 44100 * 15 / 100);
    // A scene load, a slow disk: no frame for half a second.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    RealFrames(runtime, 0.1);
    const std::int64_t after = stems[0]->TimeSamples();
    EXPECT_GT(after - before, 44100 * 50 / 100) << "the device went on playing through the stall";
    EXPECT_LT(after - before, 44100 * 90 / 100);
    for (auto* stem : stems) EXPECT_EQ(stem->TimeSamples(), after);
    EXPECT_EQ(Audio().DeviceUnderruns(), 0);

    const testing_support::Capture capture = FinishCapture();
    // What was played, piece by piece: about the run's real time.
    EXPECT_GT(capture.left.size(), 44100u * 80 / 100);
    EXPECT_EQ(capture.headerFrames, static_cast<std::int64_t>(capture.left.size()));
}

TEST_F(AudioOutputTest, WithoutADeviceNorACaptureTheRunIsSilentAndPositionsStillAdvance) {
    Audio().Open({});
    EXPECT_FALSE(Audio().HasDevice());
    EXPECT_EQ(Audio().Backend(), "null");
    AudioClip& clip = Clip(testing_support::Noise(44100, 0.2));
    AudioSource& source = Source(clip);
    source.Play();
    Frame(0.25);
    EXPECT_EQ(source.TimeSamples(), 11025);
}

}  // namespace

int main(int argc, char** argv) {
    // Before SDL's audio starts: the silent device that plays in real time, as on a machine without
    // a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
