#include "game/slider/SliderLookFoward.h"

namespace Rillway {

void SliderLookFoward::SetEnabled(bool enabled) {
    _switched = true;
    Component::SetEnabled(enabled);
    if (platform::SceneObject* target = _target.Get()) _lastPos = target->GetTransform().Position();
}

void SliderLookFoward::OnFirstFrame() {
    // A jump that began before this first frame keeps its turning.
    if (!_switched) SetEnabled(false);
}

void SliderLookFoward::OnLateUpdate() {
    platform::SceneObject* target = _target.Get();
    if (!target) return;
    platform::Transform& transform = target->GetTransform();
    const platform::vec3 position = transform.Position();
    // LookRotation gives the identity for a direction of no length (the body did not move).
    transform.SetRotation(platform::LookRotation(position - _lastPos, platform::kVecUp));
    _lastPos = position;
}

}  // namespace Rillway
