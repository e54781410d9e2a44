// The document of a game configuration that passes the tuning's range checks, for tests that care about
// a few of its values: those are merged over a small valid configuration.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace testing_support {

// `overrides` (a JSON object) merged over the base: objects member by member, anything else replaced.
// The base rides at 2 units per second and draws its pieces from Tracks/Bump7, Tracks/Fun and Tracks/End.
inline std::string GameConfigDocument(const std::string& overrides = "{}") {
    nlohmann::json document = nlohmann::json::parse(R"({
        "type": "Rillway.GameConfig",
        "levelConfigs": [{"trackTypes": ["Bump", "End"]}],
        "playerMovementConfig": {"speed": [2, 2], "powerSpeed": 0},
        "playerJumpConfig": {"force": [3, 6], "strikeForce": -20, "maxSpeed": 30, "increaseForce": 0.5},
        "playerLastJumpPower": [10, 20],
        "enemyMovementConfig": {"speed": [1, 1]},
        "trackBumps": [{"asset": "Tracks/Bump7"}], "trackFuns": [{"asset": "Tracks/Fun"}],
        "trackEnds": [{"asset": "Tracks/End"}]})");
    document.merge_patch(nlohmann::json::parse(overrides));
    return document.dump();
}

// A plain piece of slide: two control points 10 units apart along +z.
inline std::string TwoPointPiece(const std::string& trackType) {
    return R"({"type": "Rillway.TrackData", "trackType": ")" + trackType + R"(", "controlPoints": [
        {"position": [0, 0, 0], "tangent2": [0, 0, 3]}, {"position": [0, 0, 10], "tangent": [0, 0, 7]}]})";
}

}  // namespace testing_support
