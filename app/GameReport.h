// The "game" section of the run report, filled by listening to the bus (jumps, scores, the end, the
// last jump) and to what the rider shows publicly (its power, whether it died, where it is).
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace platform {
class Runtime;
}

class GameReport {
public:
    // Listens from every scene load on (the bus is emptied at each load, then listened to again).
    explicit GameReport(platform::Runtime& runtime);

    void Fill(nlohmann::json& report) const;

private:
    void Listen();

    std::vector<bool> _jumpLog;
    int _coins = 0;
    int _rivalsHit = 0;
    int _deaths = 0;
    int _comboMax = 0;
    bool _hitPending = false;
    bool _lastJumpStarted = false;
    std::optional<float> _lastJumpDistance;
    bool _dead = false;
    // Simulated seconds since start-up at the first Game_Start, and how far the rider had moved by then
    // from where it stood when its scene loaded.
    std::optional<double> _gameStartAt;
    std::optional<float> _movedBeforeStart;
    glm::vec3 _riderAtLoad{0.0f};
};
