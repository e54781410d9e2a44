// The "song" and "music" sections of the run report: the song the loader loaded, where its stems came
// from, and how the layered music moved: every change of the track level with its simulated second,
// and each stem's mute flag and place at exit.
#pragma once

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

namespace platform {
class Runtime;
}

// Fills report["song"]: the last load's 0-based catalogue place and title (null before any load), the
// stems it loaded, stem 0's length in seconds, and the stems taken from the cache or downloaded with
// their bytes since the start.
void ReportSong(nlohmann::json& report);

// Fills report["menu"]: the titles of the songs the menu offers, the catalogue's then the player's own
// ("songs"), and the player's song folders it refused with their reasons ("refused": [folder, reason]).
void ReportMenu(nlohmann::json& report);

class MusicReport {
public:
    // Follows the layered music of every game scene the run loads.
    explicit MusicReport(platform::Runtime& runtime);

    // Fills report["music"]: "levels", and "muted" and "positions" of the playing stems (empty when none play).
    void Fill(nlohmann::json& report) const;

private:
    std::vector<std::pair<double, int>> _levels;
};
