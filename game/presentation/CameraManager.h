// The camera rig's own small behaviours: the marker whose position the sky follows, the zoom-out
// during jumps, the shake on hits, and the scenery helpers that keep things placed relative to the
// camera (the sky, billboards, spinners, groups of effects, bobbing floaters).
#pragma once

#include "game/presentation/CameraStick.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "framework/singletons/Singleton.h"
#include "render/ParticleSystem.h"
#include "render/RenderTexture.h"
#include "tween/Tween.h"

#include <vector>

namespace Rillway {

// Marks the object whose position the sky reads.
class CameraManager : public Halcor::Singleton<CameraManager> {
    RW_TYPE_NAME("Rillway.CameraManager");
};

// Pulls the rig back while the rider is in the air and brings it in again on landing.
class CameraZoom : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.CameraZoom");

public:
    // Moves the stick's offset to the share `progress` of the way out.
    void ZoomProgress(float progress);
    float Progress() const { return _progress; }
    const platform::Tween& ZoomTween() const { return _tween; }

    static void Describe(platform::StructFields<CameraZoom>& fields) {
        fields.Field("offsetPosition", &CameraZoom::_offsetPosition)
            .Field("zoomOutDuration", &CameraZoom::_zoomOutDuration)
            .Field("zoomInDuration", &CameraZoom::_zoomInDuration);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void GameEvent_PlayerJumpUp(bool success);
    void GameEvent_PlayerLanding();

    platform::vec3 _offsetPosition{0.0f};
    float _zoomOutDuration = 0.5f;
    float _zoomInDuration = 0.5f;
    platform::Ref<CameraStick> _cameraStick;
    platform::vec3 _originalOffsetPosition{0.0f};
    platform::Tween _tween;
    float _inTimeScale = 1.0f;
    float _progress = 0.0f;
    Callback<bool> _onJumpUp;
    Callback<> _onLanding;
    bool _listening = false;
};

// Shakes the camera's local position around where it stood at creation when a rival is hit.
class CameraShake : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.CameraShake");

public:
    void Shake();
    const platform::vec3& OriginalPosition() const { return _originalPos; }

    static void Describe(platform::StructFields<CameraShake>& fields) {
        fields.Field("shakeDuration", &CameraShake::_shakeDuration).Field("shakeAmount", &CameraShake::_shakeAmount);
    }

protected:
    void OnCreate() override { _originalPos = CacheTransform().LocalPosition(); }
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    float _shakeDuration = 0.3f;
    float _shakeAmount = 0.7f;
    platform::vec3 _originalPos{0.0f};
    platform::Tween _tween;
    Callback<> _onHitEnemy;
    bool _listening = false;
};

// Travels with the camera along z.
class SkyScript : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.SkyScript");

protected:
    void OnUpdate() override;
};

// Faces the way the main camera faces.
class ObjLookAtCamera : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.ObjLookAtCamera");

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    platform::Ref<platform::SceneObject> _tfCamera;
};

// Spins by a number of degrees per second about each axis.
class AutoRotate : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.AutoRotate");

public:
    static void Describe(platform::StructFields<AutoRotate>& fields) { fields.Field("rotate", &AutoRotate::_rotate); }

protected:
    void OnUpdate() override;

private:
    platform::vec3 _rotate{0.0f};
};

// Starts and stops a group of particle effects together. An effect made of several emitters may have
// it start them all on its first frame.
class ParticlePlayer : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.ParticlePlayer");

public:
    void GetAllParticles();
    void Play();
    void Stop();
    const std::vector<platform::Ref<platform::ParticleSystem>>& Particles() const { return _particles; }

    static void Describe(platform::StructFields<ParticlePlayer>& fields) {
        fields.Field("particles", &ParticlePlayer::_particles).Field("playOnStart", &ParticlePlayer::_playOnStart);
    }

protected:
    // With playOnStart: the group (every effect of the children when none is set) starts.
    void OnFirstFrame() override;

private:
    std::vector<platform::Ref<platform::ParticleSystem>> _particles;
    bool _playOnStart = false;
};

// Bobs up and down around where it was created, each floater at a phase of its own.
class WaterBob : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.WaterBob");

public:
    static void Describe(platform::StructFields<WaterBob>& fields) {
        fields.Field("height", &WaterBob::_height).Field("period", &WaterBob::_period);
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    float _height = 0.1f;
    float _period = 1.0f;
    platform::vec3 _initialPosition{0.0f};
    float _offset = 0.0f;
};

}  // namespace Rillway

namespace Rillway {

// Sets which textures the camera on the same object keeps for shaders (depth, normals, motion).
class CameraDepthTextureMode : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.CameraDepthTextureMode");

public:
    static void Describe(platform::StructFields<CameraDepthTextureMode>& fields) {
        fields.Field("depthTextureMode", &CameraDepthTextureMode::_depthTextureMode);
    }

protected:
    void OnCreate() override;

private:
    int _depthTextureMode = 0;
};

// Renders the scene's normals into a screen-sized target, published as "_CameraNormalsTexture", with a
// second camera that draws just before the main one.
class NormalsReplacementShader : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.NormalsReplacementShader");

public:
    static inline const char* const GlobalTextureName = platform::kCameraNormalsTextureName;

    platform::SceneObject* NormalsCamera() const { return _normalsCamera.Get(); }
    const platform::RenderTextureHandle& Target() const { return _target; }

    static void Describe(platform::StructFields<NormalsReplacementShader>& fields) {
        fields.Field("normalsShader", &NormalsReplacementShader::_normalsShader)
            .Field("resolutionScale", &NormalsReplacementShader::_resolutionScale);
    }

protected:
    void OnFirstFrame() override;

private:
    std::string _normalsShader = "Normals";
    // The share of the screen's size the normals are drawn at (the water only samples them).
    float _resolutionScale = 1.0f;
    platform::RenderTextureHandle _target;
    platform::Ref<platform::SceneObject> _normalsCamera;
};

}  // namespace Rillway
