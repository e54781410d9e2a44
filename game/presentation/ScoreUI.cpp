/*
 * Turns each score change into a count that starts from the number last shown, which UpdateUI
 * stores whenever it writes the label.
 */
#include "game/presentation/ScoreUI.h"

#include "tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Rillway {

void ScoreUI::OnFirstFrame() {
    UpdateUI(0);
    if (ScoreManager* manager = _scoreManager.Get()) {
        _onScoreChanged = Callback<int>::Of(this, &ScoreUI::ScoreManager_OnScoreChanged);
        manager->OnScoreChanged += _onScoreChanged;
    }
}

void ScoreUI::OnDestroyed() {
    _tween.Kill();
    if (ScoreManager* manager = _scoreManager.Get()) manager->OnScoreChanged -= _onScoreChanged;
}

void ScoreUI::UpdateUI(int score) {
    _virtualScore = score;
    if (platform::UiText* text = _txtMain.Get()) text->SetText(std::to_string(score));
}

void ScoreUI::ScoreManager_OnScoreChanged(int score) {
    const float distance = std::fabs(static_cast<float>(score - _virtualScore));
    // No speed means no count to speak of: take the longest.
    const float raw = _speed > 0.0f ? distance / _speed : _durationRange.y;
    // By default a gain of 10 gives 0.1 s and is raised to 0.2, 50 takes 0.5 s, and 500 is cut to
    // 1 s. The inner max keeps the upper bound from dropping below the lower one, as std::clamp
    // requires.
    const float duration = std::clamp(raw, _durationRange.x, std::max(_durationRange.x, _durationRange.y));
    _tween.Kill();
    _tween = platform::Tweens::Value<int>(_virtualScore, score, duration, [this](const int& shown) { UpdateUI(shown); })
                 .SetOwner(Owner());
}

}  // namespace Rillway
