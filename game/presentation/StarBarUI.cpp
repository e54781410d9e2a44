/*
 * Places the star icons along the bar, then moves the fill with a tween whose updates run the star
 * check. _starIndex is the next star to light and only goes up, so a fill that falls back leaves
 * lit stars lit. The icons are set up before the listener is added, so a change of star power
 * finds them ready.
 */
#include "game/presentation/StarBarUI.h"

#include "game/track/Catalogues.h"

#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "tween/Tweens.h"
#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Rillway {

int StarBarUI::StarCount() const {
    // Bar_OnFill indexes both lists with _starIndex, so the smaller size keeps it in range of
    // each.
    return static_cast<int>(std::min(_imgStars.size(), StarCalculator::StarValues.size()));
}

void StarBarUI::OnFirstFrame() {
    // The bar's width comes from the layout; lay out now if the bar has not been laid out yet.
    float width = _rectBar ? _rectBar->RectSize().x : 0.0f;
    if (_rectBar && !(width > 0.0f)) {
        platform::Runtime::Current().Extension<platform::UiSystem>().UpdateLayout();
        width = _rectBar->RectSize().x;
    }
    // One entry per icon, null where the icon is missing, so that both lists share an index.
    _autoTransformStars.assign(_imgStars.size(), nullptr);
    for (std::size_t i = 0; i < _imgStars.size(); ++i) {
        platform::Image* star = _imgStars[i].Get();
        if (!star) continue;
        if (i < StarCalculator::StarValues.size()) {
            // Along the bar: the icon stands where the fill reaches its threshold.
            if (auto* rect = star->GetComponent<platform::RectTransform>()) {
                // On a bar 400 wide, a threshold of 0.5 puts the icon at x 200.
                rect->SetAnchoredPosition({width * StarCalculator::StarValues[i], rect->AnchoredPosition().y});
            }
        }
        star->SetSprite(SpriteFactory::StarOff());
        _autoTransformStars[i] = star->GetComponent<Halcor::AutoTransform>();
    }
    if (_imgBar) _imgBar->SetFillAmount(0.0f);
    if (ScoreManager* manager = _scoreManager.Get()) {
        _onStarPowerChanged = Callback<float>::Of(this, &StarBarUI::UpdateBar);
        manager->OnStarPowerChanged += _onStarPowerChanged;
    }
}

void StarBarUI::OnDestroyed() {
    _tween.Kill();
    if (ScoreManager* manager = _scoreManager.Get()) manager->OnStarPowerChanged -= _onStarPowerChanged;
}

void StarBarUI::UpdateBar(float amount) {
    _tween.Kill();
    platform::Image* bar = _imgBar.Get();
    if (!bar) return;
    const float from = bar->FillAmount();
    // Going from 0.2 to 0.7 at speed 0.5 takes 1 s; without a positive speed the duration is 0.
    const float duration = _barFillSpeed > 0.0f ? std::fabs(amount - from) / _barFillSpeed : 0.0f;
    platform::Ref<platform::Image> target(bar);
    _tween = platform::Tweens::To([target] { return target ? target->FillAmount() : 0.0f; },
                                  [target](const float& fill) {
                                      if (target) target->SetFillAmount(fill);
                                  },
                                  amount, duration)
                 .OnUpdate([this] { Bar_OnFill(); })
                 .SetOwner(Owner());
}

void StarBarUI::Bar_OnFill() {
    if (_starIndex >= StarCount() || !_imgBar) return;
    const auto index = static_cast<std::size_t>(_starIndex);
    // One threshold is tested per call, so when a step carries the fill past two, the second star
    // waits for a later call.
    if (_imgBar->FillAmount() < StarCalculator::StarValues[index]) return;
    if (platform::Image* star = _imgStars[index].Get()) star->SetSprite(SpriteFactory::StarOn());
    if (Halcor::AutoTransform* pop = index < _autoTransformStars.size() ? _autoTransformStars[index].Get() : nullptr) {
        pop->Play();
    }
    // Advances even when the icon is missing, so an empty entry does not hold up the stars after
    // it.
    ++_starIndex;
}

}  // namespace Rillway
