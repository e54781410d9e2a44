/*
 * Gathers points from the combo, the add-score event and the last jump into AddScore, which
 * updates score, star power and stars before telling listeners. The goal is worked out once on the
 * first frame from the generated track, so the track points must exist by then. The last jump also
 * ends the game.
 */
#include "game/flow/ScoreManager.h"

#include "game/flow/ComboManager.h"
#include "game/track/GameConfig.h"
#include "game/track/TrackGenerator.h"

#include "core/Math.h"
#include "framework/events/Messenger.h"
#include "scene/SceneObject.h"

#include <algorithm>
#include <limits>

namespace Rillway {
namespace {

// Scores stop at the ends of the int range rather than wrapping round (a very long game of big points).
int SaturatedInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

using Halcor::GameEvent;
using Halcor::Messenger;

void ScoreManager::OnFirstFrame() {
    _onAddScore = Callback<int>::Of(this, &ScoreManager::GameEvent_AddScore);
    _onLastJumpEnd = Callback<float>::Of(this, &ScoreManager::GameEvent_PlayerLastJumpEnd);
    Messenger::AddListener(GameEvent::Game_AddScore, _onAddScore);
    Messenger::AddListener(GameEvent::Player_LastJumpEnd, _onLastJumpEnd);
    _listening = true;
    // The combo manager is optional; without one on the same object, jumps bring no combo points.
    if (auto* combo = Owner().GetComponent<ComboManager>()) {
        combo->OnComboChanged += Callback<int>::Of(this, &ScoreManager::ScoreManager_OnComboChanged);
    }
    CalculateScoreGoal();
}

void ScoreManager::OnDestroyed() {
    if (!_listening) return;
    Messenger::RemoveListener(GameEvent::Game_AddScore, _onAddScore);
    Messenger::RemoveListener(GameEvent::Player_LastJumpEnd, _onLastJumpEnd);
}

void ScoreManager::CalculateScoreGoal() {
    const auto& types = TrackGenerator::TrackPointTypes();
    const auto peaks = std::count(types.begin(), types.end(), TrackPointType::BumpPeak);
    // The goal is each bump peak at its base value, without combo bonus: 20 peaks at 10 points
    // make 200. Combos, coins and the last jump can therefore make up for missed bumps.
    _scoreGoal = SaturatedInt(static_cast<long long>(peaks) * GameConfig::ScoreJump());
}

int ScoreManager::GetScore(int combo) {
    // The first good jump earns the base points and each further one adds the multiple: combo 3
    // gives ScoreJump plus twice ScoreJumpMultiple. The product is widened to long long before it
    // can overflow.
    return SaturatedInt(GameConfig::ScoreJump() + static_cast<long long>(combo - 1) * GameConfig::ScoreJumpMultiple());
}

void ScoreManager::AddScore(int score) {
    _score = SaturatedInt(static_cast<long long>(_score) + score);
    // With no goal (a slide without bumps) any score reaches the goal; no score reaches nothing.
    const float power = _scoreGoal != 0 ? static_cast<float>(_score) / static_cast<float>(_scoreGoal) : (_score > 0 ? 1.0f : 0.0f);
    // Points beyond the goal still count in the score, but the power stays at 1.
    _starPower = std::clamp(power, 0.0f, 1.0f);
    // _star is both the number of stars earned and the index of the next threshold, so the size
    // check ends the reading after the third. Stars are not taken back if the score falls.
    if (_star < static_cast<int>(StarCalculator::StarValues.size()) &&
        _starPower >= StarCalculator::StarValues[static_cast<std::size_t>(_star)]) {
        ++_star;
    }
    OnStarPowerChanged(_starPower);
    OnScoreChanged(_score);
}

void ScoreManager::ScoreManager_OnComboChanged(int combo) {
    // A combo reset to 0 brings no points and costs none.
    if (combo > 0) AddScore(GetScore(combo));
}

void ScoreManager::GameEvent_PlayerLastJumpEnd(float distance) {
    const float points = distance * 10.0f;
    // Added before Game_End goes out, so that its listeners find the final score. A distance of
    // 12.34 gives 123 points.
    AddScore(platform::RoundToInt(static_cast<double>(points)));
    Messenger::Broadcast(GameEvent::Game_End);
}

}  // namespace Rillway
