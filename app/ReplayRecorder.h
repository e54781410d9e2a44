// --record FILE: keeps every pointer event and back key the UI delivers (the player's and the
// autoplay's alike, since both reach the game through it) with its simulated frame, and every song
// load that completes with the digest of its stems, then writes the replay file when the run is over.
#pragma once

#include "ReplayFile.h"

#include "framework/events/Callback.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {
class Runtime;
}

class ReplayRecorder {
public:
    // `header` holds what decides the game (build, content, run options, screen, saves).
    ReplayRecorder(platform::Runtime& runtime, ReplayFile header);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The screen the input's places are on, once the window is open (its drawable may be larger than
    // the size it was asked for).
    void SetScreen(int width, int height) {
        _replay.screenWidth = width;
        _replay.screenHeight = height;
    }
    // Writes the file with the frame the run ended at.
    void Write(const std::filesystem::path& file);

private:
    void Pointer(int pointerId, float x, float y, int action);
    void Keep(const ReplayInput& input);

    platform::Runtime& _runtime;
    ReplayFile _replay;
    std::optional<long long> _full;  // the frame the input outgrew the file at
    std::vector<int> _down;  // pointers pressed now: their moves are drags, kept; others only hover
    Callback<> _onLoaded;
};

// The digest of the bytes of the five stems of the song the loader loaded last, from the song cache.
std::string DigestLoadedStems();
