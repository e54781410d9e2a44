/*
 * Throws the rider's figure off as a physics body and puts it back where it sat. OnCreate stores
 * the body's object and local position, Detach launches it and starts the height check in
 * OnUpdate, and Retach makes it kinematic again at the stored position.
 */
#include "game/slider/SliderPilot.h"

#include "game/slider/HashDictionary.h"
#include "game/slider/SliderMovement.h"

#include "anim/Animator.h"

namespace Rillway {
namespace {
platform::Animator* AnimatorOf(platform::SceneObject& figure) {
    return figure.GetComponentInChildren<platform::Animator>(true);
}
}  // namespace

void SliderPilot::OnCreate() {
    if (_pilotBody) {
        _target = &_pilotBody->Owner();
        _originalPos = _target->GetTransform().LocalPosition();
    }
}

void SliderPilot::Detach() {
    SetEnabled(true);
    if (!_pilotBody || !_target) return;
    _pilotBody->SetIsKinematic(false);
    float speed = 0.0f;
    if (auto* movement = CacheSceneObject().GetComponent<SliderMovement>()) speed = movement->CurrentSpeed();
    // The figure keeps the riding speed and gets 20 upwards: at speed 15 facing +z that is (0, 20,
    // 15). The same vector serves as spin.
    const platform::vec3 velocity = CacheTransform().Forward() * speed + platform::kVecUp * 20.0f;
    _pilotBody->SetVelocity(velocity);
    _pilotBody->SetAngularVelocity(velocity);
    if (auto* animator = AnimatorOf(*_target)) animator->SetTrigger(HashDictionary::Fall);
}

void SliderPilot::OnUpdate() {
    if (!_target) return;
    if (_target->GetTransform().Position().y <= 0.0f) {
        _target->SetActive(false);
        SetEnabled(false);
    }
}

void SliderPilot::Retach() {
    if (!_pilotBody || !_target) return;
    // OnUpdate may have hidden the figure once it fell to y = 0.
    _target->SetActive(true);
    _pilotBody->SetIsKinematic(true);
    _pilotBody->SetVelocity(platform::vec3(0.0f));
    _pilotBody->SetAngularVelocity(platform::vec3(0.0f));
    platform::Transform& transform = _target->GetTransform();
    transform.SetLocalRotation(platform::IdentityRotation());
    transform.SetLocalPosition(_originalPos);
    if (auto* animator = AnimatorOf(*_target)) animator->SetTrigger(HashDictionary::Idle);
}

}  // namespace Rillway
