// The star bar: its fill follows the star power at a set speed, and each star icon along it lights (a
// lit sprite and its pop) in the step where the shown fill reaches the star's threshold, one per step.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/events/Callback.h"
#include "game/flow/ScoreManager.h"
#include "scene/Behaviour.h"
#include "tween/Tween.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

#include <vector>

namespace Rillway {

class StarBarUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.StarBarUI");

public:
    // Fills the bar to `amount` from the fill on screen.
    void UpdateBar(float amount);
    void Bar_OnFill();

    int StarIndex() const { return _starIndex; }
    const platform::Tween& FillTween() const { return _tween; }

    static void Describe(platform::StructFields<StarBarUI>& fields) {
        fields.Field("scoreManager", &StarBarUI::_scoreManager)
            .Field("rectBar", &StarBarUI::_rectBar)
            .Field("imgStars", &StarBarUI::_imgStars)
            .Field("imgBar", &StarBarUI::_imgBar)
            .Field("barFillSpeed", &StarBarUI::_barFillSpeed);
    }
    void CheckFields(platform::FieldChecks& checks) const { checks.Positive("barFillSpeed", _barFillSpeed); }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    // Stars the bar can light: one per icon, at most one per threshold.
    int StarCount() const;

    platform::Ref<ScoreManager> _scoreManager;
    platform::Ref<platform::RectTransform> _rectBar;
    std::vector<platform::Ref<platform::Image>> _imgStars;
    platform::Ref<platform::Image> _imgBar;
    float _barFillSpeed = 1.0f;  // fill per second; the full bar is 1
    std::vector<platform::Ref<Halcor::AutoTransform>> _autoTransformStars;
    int _starIndex = 0;
    platform::Tween _tween;
    Callback<float> _onStarPowerChanged;
};

}  // namespace Rillway
