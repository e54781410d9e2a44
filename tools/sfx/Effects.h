// The game's short sound effects, synthesised: the buttons' click (a small water drop: a rounded
// tone whose pitch rises as it fades, the sound of a bubble closing at the surface) and the win
// fanfare (a bright plucked arpeggio up a major chord, landing on a held chord with a little sparkle
// and a short room). Each is mono, at 44.1 kHz, in -1 to 1, and the same on every run.
#pragma once

#include <vector>

namespace rillway_tools {

constexpr int kEffectRate = 44100;

std::vector<float> MakeButtonClick();
std::vector<float> MakeWinFanfare();

// The effects as the game ships them: file name (without ".mp3"), synthesis, and the encoder's
// variable bit rate quality (0 best to 9).
struct Effect {
    const char* name;
    std::vector<float> (*make)();
    int vbrQuality;
};
inline constexpr Effect kEffects[] = {
    {"ButtonClick", &MakeButtonClick, 4},
    {"SfxWin", &MakeWinFanfare, 7},
};

}  // namespace rillway_tools
