// --replay FILE: feeds the recorded pointer events and back keys to the UI at the frames they were
// delivered at, keeps each song load to the frame it completed at in the recording, and checks that
// the song loaded is the recorded one. The first way the replay leaves the recording ends the run.
#pragma once

#include "ReplayFile.h"

#include "framework/events/Callback.h"

#include <cstddef>
#include <string>

namespace platform {
class Runtime;
}

class ReplayPlayer {
public:
    ReplayPlayer(platform::Runtime& runtime, const ReplayFile& replay);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // How the replay left the recording, in one line; empty while it follows it.
    const std::string& Divergence() const { return _divergence; }

private:
    void FeedFrame();
    void Loaded();
    void Diverge(std::string what);

    platform::Runtime& _runtime;
    const ReplayFile& _replay;
    std::size_t _next = 0;
    std::size_t _loads = 0;
    std::string _divergence;
    Callback<> _onLoaded;
};
