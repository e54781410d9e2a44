/*
 * Moves the camera rig and the objects that depend on it. The zoom and the shake act on game
 * events: they subscribe on their first frame, drive a tween from the callback, and unsubscribe
 * and kill the tween when destroyed. The sky, billboards, spinners and floaters instead rewrite
 * their own transforms on every update. The remaining behaviours start groups of particle effects
 * and set up cameras for shaders that read depth or normals.
 */
#include "game/presentation/CameraManager.h"

#include "game/presentation/SpinSteps.h"

#include "core/Random.h"
#include "framework/events/Messenger.h"
#include "render/Camera.h"
#include "render/RenderTexture.h"
#include "ui/Screen.h"
#include "scene/Runtime.h"
#include "tween/Tweens.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstring>

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

// ---- Zoom ----

void CameraZoom::OnCreate() {
    _cameraStick = Owner().GetComponent<CameraStick>();
    // Taken once as the near end of the zoom. Each progress step writes the stick's offset from
    // the two stored ends, so an offset set elsewhere is overwritten while the tween runs.
    if (_cameraStick) _originalOffsetPosition = _cameraStick->OffsetPosition();
    _tween = platform::Tweens::Value<float>(0.0f, 1.0f, _zoomOutDuration, [this](const float& p) { ZoomProgress(p); });
    // The one tween is played out and back for every jump, so it must outlive its own completion,
    // and it stays paused until the first jump.
    _tween.SetAutoKill(false).SetOwner(Owner()).Pause();
    _inTimeScale = _zoomInDuration > 0.0f ? _zoomOutDuration / _zoomInDuration : 1.0f;
}

void CameraZoom::OnFirstFrame() {
    _onJumpUp = Callback<bool>::Of(this, &CameraZoom::GameEvent_PlayerJumpUp);
    _onLanding = Callback<>::Of(this, &CameraZoom::GameEvent_PlayerLanding);
    Messenger::AddListener(GameEvent::Player_JumpUp, _onJumpUp);
    Messenger::AddListener(GameEvent::Player_Landing, _onLanding);
    _listening = true;
}

void CameraZoom::OnDestroyed() {
    // An object destroyed before its first frame never subscribed, so there is nothing to remove.
    if (_listening) {
        Messenger::RemoveListener(GameEvent::Player_JumpUp, _onJumpUp);
        Messenger::RemoveListener(GameEvent::Player_Landing, _onLanding);
    }
    _tween.Kill();
}

void CameraZoom::GameEvent_PlayerJumpUp(bool /*success*/) { _tween.PlayForward(); }

void CameraZoom::GameEvent_PlayerLanding() { _tween.PlayBackwards(); }

void CameraZoom::ZoomProgress(float progress) {
    _progress = progress;
    // With ends at z -6 and -10, a progress of 0.5 puts the offset at -8.
    if (_cameraStick) _cameraStick->SetOffsetPosition(glm::mix(_originalOffsetPosition, _offsetPosition, progress));
}

// ---- Shake ----

void CameraShake::OnFirstFrame() {
    _onHitEnemy = Callback<>::Of(this, &CameraShake::Shake);
    Messenger::AddListener(GameEvent::Player_HitEnemy, _onHitEnemy);
    _listening = true;
}

void CameraShake::OnDestroyed() {
    if (_listening) Messenger::RemoveListener(GameEvent::Player_HitEnemy, _onHitEnemy);
    _tween.Kill();
}

void CameraShake::Shake() {
    // Only one shake may write the position at a time; a new hit starts the full duration over.
    _tween.Kill();
    _tween = platform::Tweens::Value<float>(0.0f, 1.0f, _shakeDuration, [this](const float&) {
        // A uniform point inside the unit sphere: a direction on the sphere at a radius weighted by volume.
        const float radius = std::cbrt(platform::Random::Value());
        // Each offset is taken from the stored position and not from the current one, so shakes
        // don't add up and drift.
        CacheTransform().SetLocalPosition(_originalPos + platform::Random::OnUnitSphere() * radius * _shakeAmount);
    });
    // Without this the camera would stay at the last random offset.
    _tween.SetOwner(Owner()).OnComplete([this] { CacheTransform().SetLocalPosition(_originalPos); });
}

// ---- Scenery ----

void SkyScript::OnUpdate() {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) return;
    platform::Transform& self = CacheTransform();
    platform::vec3 position = self.Position();
    // Only z is taken over; x and y stay as they are.
    position.z = manager->GetTransform().Position().z;
    self.SetPosition(position);
}

void ObjLookAtCamera::OnCreate() {
    // Looked up once, at creation. If no camera is found then, the object keeps its own rotation.
    if (auto* camera = platform::Runtime::Current().FindObjectOfType<platform::Camera>()) _tfCamera = &camera->Owner();
}

void ObjLookAtCamera::OnLateUpdate() {
    if (!_tfCamera) return;
    // Every billboard of a frame faces the same way: the rotation is worked out once for a camera
    // rotation and taken by the others, and so is the local rotation that gives it under a parent turned
    // alike (the coins' glows all hang under unturned coins). Each is what Transform::SetRotation would
    // work out, bit for bit.
    struct Facing {
        bool known = false;
        platform::quat camera = platform::IdentityRotation();  // the camera's rotation it was worked out for
        platform::quat rotation = platform::IdentityRotation();
        bool underParentKnown = false;
        platform::quat parentRotation = platform::IdentityRotation();
        platform::quat underParent = platform::IdentityRotation();  // inverse(parentRotation) * rotation
    };
    static thread_local Facing facing;  // a runtime runs on one thread; tests may run one on each
    const platform::quat camera = _tfCamera->GetTransform().Rotation();
    // Comparing bytes reuses the result only for an identical rotation; values that differ in bits
    // alone merely cost another computation.
    if (!facing.known || std::memcmp(&camera, &facing.camera, sizeof camera) != 0) {
        facing.known = true;
        facing.camera = camera;
        facing.rotation = platform::LookRotation(camera * platform::kVecForward, platform::kVecUp);
        // The local rotation was derived from the old facing, so it must be worked out again even
        // under the same parent.
        facing.underParentKnown = false;
    }
    platform::Transform& self = CacheTransform();
    const platform::Transform* parent = self.Parent();
    if (!parent) {
        self.SetLocalRotation(facing.rotation);
        return;
    }
    const platform::quat parentRotation = parent->Rotation();
    // Only the last parent rotation is remembered. Billboards under differently turned parents
    // replace it in turn, which costs time but still gives each the right rotation.
    if (!facing.underParentKnown ||
        std::memcmp(&parentRotation, &facing.parentRotation, sizeof parentRotation) != 0) {
        facing.parentRotation = parentRotation;
        facing.underParent = glm::inverse(parentRotation) * facing.rotation;
        facing.underParentKnown = true;
    }
    self.SetLocalRotation(facing.underParent);
}

void AutoRotate::OnUpdate() {
    SpinSteps::Turn(CacheTransform(), _rotate * platform::Time::DeltaTime());
}

void ParticlePlayer::GetAllParticles() {
    _particles.clear();
    // A depth-first walk in sibling order: children are pushed in reverse so that the first is
    // popped first. It starts at the children, so effects on this object itself are not collected.
    std::vector<platform::Transform*> stack(CacheTransform().Children().rbegin(), CacheTransform().Children().rend());
    while (!stack.empty()) {
        platform::Transform* next = stack.back();
        stack.pop_back();
        for (auto* effect : next->Owner().GetComponents<platform::ParticleSystem>()) _particles.emplace_back(effect);
        for (auto it = next->Children().rbegin(); it != next->Children().rend(); ++it) stack.push_back(*it);
    }
}

void ParticlePlayer::OnFirstFrame() {
    if (!_playOnStart) return;
    // A group set in the fields is kept as it is; the search only fills an empty one.
    if (_particles.empty()) GetAllParticles();
    Play();
}

void ParticlePlayer::Play() {
    for (auto& effect : _particles) {
        if (effect) effect->Play(false);
    }
}

void ParticlePlayer::Stop() {
    for (auto& effect : _particles) {
        if (effect) effect->Stop(false);
    }
}

void WaterBob::OnCreate() {
    _initialPosition = CacheTransform().Position();
    // For a random value from 0 to 1 this lies between 1 and -1, in seconds added to the clock.
    _offset = 1.0f - 2.0f * platform::Random::Value();
}

void WaterBob::OnUpdate() {
    // The period multiplies the time inside the sine, so it acts as a rate in radians per second:
    // at 1 a full bob takes about 6.28 seconds, at 2 about 3.14.
    const float phase = (static_cast<float>(platform::Time::Elapsed()) + _offset) * _period;
    CacheTransform().SetPosition(_initialPosition - platform::kVecUp * std::sin(phase) * _height);
}

}  // namespace Rillway

namespace Rillway {

void CameraDepthTextureMode::OnCreate() {
    if (auto* camera = Owner().GetComponent<platform::Camera>()) camera->SetDepthTextureMode(_depthTextureMode);
}

void NormalsReplacementShader::OnFirstFrame() {
    auto* camera = Owner().GetComponent<platform::Camera>();
    if (!camera) return;
    _target = std::make_shared<platform::RenderTexture>();
    _target->width = platform::Screen::Width();
    _target->height = platform::Screen::Height();
    _target->depthBits = 24;
    _target->resolutionScale = _resolutionScale;
    platform::ShaderGlobals::SetTexture(GlobalTextureName, _target);

    platform::Runtime& runtime = platform::Runtime::Current();
    platform::SceneObject& object = runtime.CreateObject("Normals camera", &Owner().GetTransform());
    auto& normals = object.AddComponent<platform::Camera>();
    // The copy comes first, so that the target, shader and depth set below replace whatever it
    // brought over.
    normals.CopyFrom(*camera);
    normals.SetTargetTexture(_target);
    normals.SetReplacementShader(_normalsShader, "RenderType");
    normals.SetDepth(camera->Depth() - 1.0f);
    _normalsCamera = &object;
}

}  // namespace Rillway
