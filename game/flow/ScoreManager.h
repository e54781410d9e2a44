// The score of a game and its stars: good jumps weighted by the combo, coins, rivals and the last
// jump's distance, measured against a goal that follows from the slide's bumps.
#pragma once

#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"

#include <array>

namespace Rillway {

struct StarCalculator {
    // Star power needed for the first, second and third star.
    static inline const std::array<float, 3> StarValues = {0.3f, 0.65f, 1.0f};
};

class ScoreManager : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ScoreManager");

public:
    int Score() const { return _score; }
    int Star() const { return _star; }
    int ScoreGoal() const { return _scoreGoal; }
    float StarPower() const { return _starPower; }

    Callback<int> OnScoreChanged;
    Callback<float> OnStarPowerChanged;

    // The one way the score changes.
    void AddScore(int score);
    // The points of a good jump at this combo.
    static int GetScore(int combo);

    void GameEvent_AddScore(int score) { AddScore(score); }
    void GameEvent_PlayerLastJumpEnd(float distance);
    void ScoreManager_OnComboChanged(int combo);
    void CalculateScoreGoal();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    int _scoreGoal = 0;
    int _score = 0;
    float _starPower = 0.0f;
    int _star = 0;
    Callback<int> _onAddScore;
    Callback<float> _onLastJumpEnd;
    bool _listening = false;
};

}  // namespace Rillway
