// The autoplay's finger in the menu, for headless runs and tests: it picks the selected song as a
// player does (scrolls its row into view and taps the row's button through the UI), then waits while
// a video plays or the song loads. A tap that opened nothing (a video declined or not there yet) is
// tried again after a while, and a failed load is retried from the popup, each a few times at most.
#pragma once

#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"

namespace Rillway {

class MenuAutoPlayer : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.MenuAutoPlayer");

public:
    // Taps on the song's button, and retries of a failed load, at most.
    static constexpr int MaxTaps = 5;
    static constexpr int MaxRetries = 3;
    // Real seconds to wait before trying again.
    static constexpr double RetryAfter = 2.0;

    int Taps() const { return _taps; }
    int Retries() const { return _retries; }

protected:
    void OnUpdate() override;

private:
    enum class Phase { Find, Press, Release, Wait };

    Phase _phase = Phase::Find;
    platform::vec2 _point{0.0f};
    int _taps = 0;
    int _retries = 0;
    double _since = 0.0;
};

}  // namespace Rillway
