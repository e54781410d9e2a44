/*
 * Turns pointer events into scale tweens on one target transform. A press sets the down flag and
 * starts growing, leaving and re-entering shrink and grow again while the flag holds, and the
 * release clears it and shrinks. Each tween replaces the one before and lasts in proportion to the
 * distance left.
 */
#include "game/presentation/ButtonScale.h"

#include "framework/audio/AudioHelper.h"
#include "songs/AudioFactory.h"

#include "scene/SceneObject.h"
#include "tween/Tweens.h"

#include <algorithm>

namespace Rillway {

platform::Transform& ButtonScale::Target() const {
    platform::SceneObject* target = _targetTransform.Get();
    return target ? target->GetTransform() : GetTransform();
}

void ButtonScale::OnCreate() {
    if (!_targetTransform) _targetTransform = &Owner();
    platform::Transform& target = Target();
    platform::vec3 scale = target.LocalScale();
    scale.x = _scaleValue.x;
    scale.y = _scaleValue.x;
    target.SetLocalScale(scale);
    _button = Owner().GetComponent<platform::Button>();
}

void ButtonScale::ScaleTo(float scale, float share) {
    _scaleTween.Kill();
    // With the default 0.1 seconds and scales of 1 and 1.1, a target caught at 1.05 has half the
    // way to go, so the tween takes 0.05 seconds.
    const float duration = _scaleDuration * std::clamp(share, 0.0f, 1.0f);
    _scaleTween = platform::Tweens::Scale(Target(), scale, duration).SetUnscaledTime(true);
}

void ButtonScale::PlayIn() {
    const float way = _scaleValue.y - _scaleValue.x;
    // Equal scales would divide by zero, so they give a share of 0 and a tween of no length.
    ScaleTo(_scaleValue.y, way != 0.0f ? (_scaleValue.y - Target().LocalScale().x) / way : 0.0f);
}

void ButtonScale::PlayOut() {
    const float way = _scaleValue.y - _scaleValue.x;
    ScaleTo(_scaleValue.x, way != 0.0f ? (Target().LocalScale().x - _scaleValue.x) / way : 0.0f);
}

void ButtonScale::OnPointerDown(const platform::PointerEvent&) {
    if (!Interactable()) return;
    _isDown = true;
    PlayIn();
}

void ButtonScale::OnPointerUp(const platform::PointerEvent&) {
    // A press that grew the button always ends at rest, even if the button was locked meanwhile.
    if (!Interactable() && !_isDown) return;
    _isDown = false;
    PlayOut();
}

void ButtonScale::OnPointerExit(const platform::PointerEvent&) {
    // The down flag stays set here, so sliding back on grows the button again.
    if (_isDown) PlayOut();
}

void ButtonScale::OnPointerEnter(const platform::PointerEvent&) {
    if (_isDown) PlayIn();
}

void ButtonScale::OnPointerClick(const platform::PointerEvent&) { PlayClickSound(); }

void ButtonScale::PlayClickSound() { Halcor::AudioHelper::PlaySound(Lyrant::AudioFactory::ButtonClick()); }

}  // namespace Rillway
