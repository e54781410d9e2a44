/*
 * Plays a row of pictures through one image as a single tween sequence. OnCreate hides the image
 * and subscribes to the popup's OnShow; each show resets the image and has Construct build the
 * sequence, whose completion force-closes the popup. The sequence's callbacks capture this object,
 * so it is killed on destruction.
 */
#include "game/flow/CountDownScript.h"

#include "core/ContentError.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/SceneObject.h"
#include "tween/Ease.h"
#include "tween/Tweens.h"
#include "ui/Image.h"

#include <string>

namespace Rillway {

void CountDownScript::CheckFields(platform::FieldChecks& checks) const {
    checks.NotEmpty("sprCountDowns", _sprCountDowns.size());
    checks.Require(static_cast<int>(_sprCountDowns.size()) <= MaxPictures, "sprCountDowns",
                   "at most " + std::to_string(MaxPictures) + " pictures, got " + std::to_string(_sprCountDowns.size()));
    for (std::size_t i = 0; i < _sprCountDowns.size(); ++i) {
        // Each empty entry is reported under its own index, such as sprCountDowns[2], so the
        // faulty slot can be found.
        checks.Require(!_sprCountDowns[i].Empty(), "sprCountDowns[" + std::to_string(i) + "]", "expected a sprite, got null");
    }
    for (auto [field, value] : {std::pair{"scaleUpDelay", _scaleUpDelay}, std::pair{"scaleUpDuration", _scaleUpDuration},
                                std::pair{"scaleDownDelay", _scaleDownDelay}, std::pair{"scaleDownDuration", _scaleDownDuration}}) {
        checks.Within(field, value, 0.0f, MaxStepSeconds);
    }
}

void CountDownScript::OnCreate() {
    _popup = GetComponent<Halcor::PopupBehaviour>();
    if (!_popup) throw platform::ContentError("the countdown \"" + Name() + "\" must sit on a popup");
    if (!_image) throw platform::ContentError("the countdown \"" + Name() + "\" needs its image");
    _popup->OnShow += Callback<>::Of(this, &CountDownScript::PopupBehaviour_OnShow);
    // Keeps the image out of sight until OnShow activates it again.
    _image->Owner().SetActive(false);
}

void CountDownScript::OnDestroyed() {
    _sequence.Kill();
    // The popup may already be gone at this point, so it is fetched through the reference before
    // unsubscribing.
    if (Halcor::PopupBehaviour* popup = _popup.Get()) popup->OnShow -= Callback<>::Of(this, &CountDownScript::PopupBehaviour_OnShow);
}

float CountDownScript::SequenceDuration() const {
    const auto n = static_cast<float>(_sprCountDowns.size());
    // Without this exit an empty list would give minus one shrink duration.
    if (n == 0.0f) return 0.0f;
    // Three pictures with 0.1 delay, 0.4 growing, 0.5 stay and 0.2 shrinking last 3 × 1.0 + 2 ×
    // 0.2 = 3.4 seconds. This must match the steps appended in Construct.
    return n * (_scaleUpDelay + _scaleUpDuration + _scaleDownDelay) + (n - 1.0f) * _scaleDownDuration;
}

void CountDownScript::SetPicture(std::size_t i) {
    platform::Image* image = _image.Get();
    if (!image || i >= _sprCountDowns.size()) return;
    image->SetSprite(_sprCountDowns[i]);
    image->SetNativeSize();
}

void CountDownScript::PopupBehaviour_OnShow() {
    platform::Image* image = _image.Get();
    if (!image) return;
    image->Owner().SetActive(true);
    // A run cut short can leave the image partly shrunk, so every show starts from full scale.
    image->GetTransform().SetLocalScale(platform::vec3(1.0f));
    // The sequence sets this picture too, but only once it plays; setting it here keeps an old
    // sprite from showing until then.
    SetPicture(0);
    Construct();
}

void CountDownScript::Construct() {
    _sequence.Kill();
    platform::Image* image = _image.Get();
    if (!image) return;
    platform::Transform& target = image->GetTransform();
    _sequence = platform::Tweens::Sequence();
    _sequence.SetOwner(*this);
    for (std::size_t i = 0; i < _sprCountDowns.size(); ++i) {
        // The index is captured by value because the callback runs long after the loop has ended.
        _sequence.AppendCallback([this, i] { SetPicture(i); });
        _sequence.AppendInterval(_scaleUpDelay);
        // From the scale the image has when the growing begins: 1 for the first picture, 0 after a shrink.
        _sequence.Append(platform::Tweens::Scale(target, 1.0f, _scaleUpDuration).SetEase(platform::Ease::OutBounce));
        _sequence.AppendInterval(_scaleDownDelay);
        // The last picture gets no shrink, so it stays at full size until the popup closes.
        if (i + 1 < _sprCountDowns.size()) _sequence.Append(platform::Tweens::Scale(target, 0.0f, _scaleDownDuration));
    }
    _sequence.OnComplete([this] { OnSequenceComplete(); });
}

void CountDownScript::OnSequenceComplete() {
    if (Halcor::PopupBehaviour* popup = _popup.Get()) popup->ForceClose();
}

}  // namespace Rillway
