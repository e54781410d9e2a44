// The shipped sound effects, decoded as the game decodes them: the click is a short water drop whose
// pitch rises as it fades, and the win sound climbs G4 C5 E5 G5 to a held C6 over a C major chord.
#include "audio/AudioClip.h"
#include "audio/Mp3Decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using platform::Mp3Decoder;

std::vector<double> DecodeLeft(const char* name) {
    Mp3Decoder decoder;
    decoder.Open(std::filesystem::path(RILLWAY_ASSETS_DIR) / "Audio" / name);
    std::vector<std::int16_t> stereo(4096 * 2);
    std::vector<double> left;
    while (std::size_t got = decoder.Read(stereo.data(), 4096)) {
        for (std::size_t i = 0; i < got; ++i) left.push_back(stereo[2 * i] / 32768.0);
    }
    return left;
}

double Seconds(const std::vector<double>& sound) { return static_cast<double>(sound.size()) / 44100.0; }
std::size_t At(double seconds) { return static_cast<std::size_t>(seconds * 44100.0); }

double Peak(const std::vector<double>& sound, double from, double to) {
    double peak = 0.0;
    for (std::size_t i = At(from); i < At(to) && i < sound.size(); ++i) peak = std::max(peak, std::fabs(sound[i]));
    return peak;
}

// The strength of one frequency over a stretch of the sound (Goertzel's filter), per sample.
double Strength(const std::vector<double>& sound, double from, double to, double frequency) {
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / 44100.0);
    double previous = 0.0;
    double before = 0.0;
    const std::size_t first = At(from);
    const std::size_t last = std::min(At(to), sound.size());
    for (std::size_t i = first; i < last; ++i) {
        const double next = sound[i] + coefficient * previous - before;
        before = previous;
        previous = next;
    }
    const double power = previous * previous + before * before - coefficient * previous * before;
    return std::sqrt(std::max(0.0, power)) / static_cast<double>(last - first);
}

// The pitch of a stretch, from its upward zero crossings.
double Pitch(const std::vector<double>& sound, double from, double to) {
    int crossings = 0;
    for (std::size_t i = At(from) + 1; i < At(to) && i < sound.size(); ++i) {
        if (sound[i - 1] < 0.0 && sound[i] >= 0.0) ++crossings;
    }
    return crossings / (to - from);
}

TEST(SoundContentTest, TheClickIsAShortDropThatRisesInPitchAsItFades) {
    const std::vector<double> click = DecodeLeft("ButtonClick.mp3");
    EXPECT_NEAR(Seconds(click), 0.070, 0.001);
    EXPECT_NEAR(Peak(click, 0.0, 0.07), 0.5, 0.06) << "a gentle level for a button";
    EXPECT_LT(Peak(click, 0.0, 0.0003), 0.05) << "it begins softly, with no hard click";
    const double early = Pitch(click, 0.002, 0.012);
    const double late = Pitch(click, 0.035, 0.060);
    EXPECT_GT(early, 600.0);
    EXPECT_LT(early, 1000.0);
    EXPECT_GT(late, 1300.0);
    EXPECT_LT(late, 1600.0);
    EXPECT_LT(Peak(click, 0.05, 0.07), Peak(click, 0.0, 0.02) * 0.35) << "it dies away";
    EXPECT_LT(Peak(click, 0.0685, 0.07), 0.01) << "and ends at silence";
}

TEST(SoundContentTest, TheWinSoundClimbsTheChordToAHeldTopNote) {
    const std::vector<double> win = DecodeLeft("SfxWin.mp3");
    EXPECT_NEAR(Seconds(win), 1.6, 0.001);
    EXPECT_NEAR(Peak(win, 0.0, 1.6), 0.7, 0.08);
    // Each of the four rising notes comes in a tenth of a second after the one before: it is strong in
    // the tenth it starts, and was not there before it.
    const double notes[] = {392.00, 523.25, 659.25, 783.99};
    for (int n = 0; n < 4; ++n) {
        const double start = 0.1 * n;
        const double after = Strength(win, start + 0.005, start + 0.085, notes[n]);
        EXPECT_GT(after, 0.05) << "note " << n;
        if (n == 0) continue;
        EXPECT_GT(after, 4.0 * Strength(win, start - 0.085, start - 0.005, notes[n])) << "note " << n;
    }
    // Then C6 rings over the chord, well above a note outside the chord.
    const double outside = Strength(win, 0.5, 1.0, 466.16);  // B flat
    EXPECT_GT(Strength(win, 0.5, 1.0, 1046.50), 10.0 * outside);
    for (double chord : {261.63, 329.63, 392.00}) EXPECT_GT(Strength(win, 0.5, 1.0, chord), 3.0 * outside) << chord;
    EXPECT_LT(Peak(win, 1.55, 1.6), 0.01) << "it fades out before it ends";
}

}  // namespace
