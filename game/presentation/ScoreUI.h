// The score label: it counts up to every new score at a set number of points per second, each count
// lasting between a shortest and a longest time, and a new score mid-count carries on from the number
// on screen.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "game/flow/ScoreManager.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"
#include "ui/UiText.h"

namespace Rillway {

class ScoreUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ScoreUI");

public:
    // Shows `score` at once.
    void UpdateUI(int score);
    void ScoreManager_OnScoreChanged(int score);

    int VirtualScore() const { return _virtualScore; }
    const platform::Tween& CountTween() const { return _tween; }

    static void Describe(platform::StructFields<ScoreUI>& fields) {
        fields.Field("txtMain", &ScoreUI::_txtMain)
            .Field("scoreManager", &ScoreUI::_scoreManager)
            .Field("speed", &ScoreUI::_speed)
            .Field("durationRange", &ScoreUI::_durationRange);
    }
    void CheckFields(platform::FieldChecks& checks) const {
        checks.Positive("speed", _speed);
        checks.NotNegative("durationRange[0]", _durationRange.x);
        checks.Ordered("durationRange", _durationRange);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    platform::Ref<platform::UiText> _txtMain;
    platform::Ref<ScoreManager> _scoreManager;
    float _speed = 100.0f;                          // points per second
    platform::vec2 _durationRange{0.2f, 1.0f};  // shortest and longest count, seconds
    int _virtualScore = 0;
    platform::Tween _tween;
    Callback<int> _onScoreChanged;
};

}  // namespace Rillway
