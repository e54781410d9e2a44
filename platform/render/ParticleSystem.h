// A particle effect on an object: emission settings and whether it plays. Play and Stop may reach the
// effects of the children too, as an effect is often several emitters under one object.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Color.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "scene/SceneObject.h"

namespace platform {

class ParticleSystem : public Component {
    RW_TYPE_NAME("platform.ParticleSystem");

public:
    bool IsPlaying() const { return _playing; }
    void Play(bool withChildren = true) { SetPlaying(true, withChildren); }
    void Stop(bool withChildren = true) { SetPlaying(false, withChildren); }

    float Rate() const { return _rate; }
    float Lifetime() const { return _lifetime; }
    float Speed() const { return _speed; }
    float Size() const { return _size; }
    const Color& StartColor() const { return _color; }
    int Burst() const { return _burst; }
    bool Looping() const { return _loop; }

    static void Describe(StructFields<ParticleSystem>& fields) {
        fields.Field("playOnAwake", &ParticleSystem::_playOnAwake)
            .Field("loop", &ParticleSystem::_loop)
            .Field("rate", &ParticleSystem::_rate)
            .Field("burst", &ParticleSystem::_burst)
            .Field("lifetime", &ParticleSystem::_lifetime)
            .Field("speed", &ParticleSystem::_speed)
            .Field("size", &ParticleSystem::_size)
            .Field("color", &ParticleSystem::_color);
    }

protected:
    void OnCreate() override { _playing = _playOnAwake; }

private:
    void SetPlaying(bool playing, bool withChildren) {
        _playing = playing;
        if (!withChildren) return;
        for (Transform* child : Owner().GetTransform().Children()) {
            for (ParticleSystem* effect : child->Owner().GetComponents<ParticleSystem>()) {
                effect->SetPlaying(playing, true);
            }
        }
    }

    bool _playOnAwake = false;
    bool _loop = true;
    bool _playing = false;
    float _rate = 20.0f;     // particles per second while playing
    int _burst = 0;          // particles at once when it starts
    float _lifetime = 1.0f;  // seconds
    float _speed = 2.0f;     // units per second
    float _size = 0.3f;
    Color _color = Color::White();
};

}  // namespace platform
