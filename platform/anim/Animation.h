// The legacy animation player: named clips played on its object and its descendants, one playback
// state per clip, sampled once per frame on scaled time or on unscaled (real) time, so that it goes on
// while the game is frozen at time scale 0.
#pragma once

#include "anim/AnimationClip.h"
#include "anim/AnimationState.h"
#include "anim/AnimationSystem.h"
#include "anim/ClipBindings.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Animation : public Component, public AnimationSampler {
    RW_TYPE_NAME("platform.Animation");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Plays the clip from its start and stops every other clip. False when there is no clip of that name.
    bool Play(std::string_view clipName);
    // Plays the first clip of the list; false when the list is empty.
    bool Play();
    // Stops every clip, or one, and rewinds it; the pose it reached stays applied.
    void Stop();
    void Stop(std::string_view clipName);
    bool IsPlaying(std::string_view clipName) const;
    bool IsPlaying() const;

    // The playback state of a clip by name; null when there is none. The pointer stays valid while
    // the player lives.
    AnimationState* State(std::string_view clipName);
    AnimationClip* Clip(std::string_view clipName) const;
    // Adds a clip (a state with the clip's name) unless one of that name is there.
    void AddClip(AnimationClip& clip);

    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    // On unscaled time: real frame time, ignoring the global time scale.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

    void Sample(float scaledDelta, float unscaledDelta) override;

    static void Describe(StructFields<Animation>& fields) {
        fields.Field("clips", &Animation::_clips)
            .Field("playAutomatically", &Animation::_playAutomatically)
            .Field("unscaledTime", &Animation::_unscaledTime);
    }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Playback {
        AnimationState state;
        ClipBindings bindings;
        bool fresh = false;  // started since the last sample: sample at its start time first
    };

    void BuildStates();
    Playback* Find(std::string_view clipName) const;
    static void Rewind(Playback& playback);

    std::vector<Ref<AnimationClip>> _clips;
    bool _playAutomatically = true;
    bool _unscaledTime = false;

    std::vector<std::unique_ptr<Playback>> _playbacks;
    bool _statesBuilt = false;
};

}  // namespace platform
