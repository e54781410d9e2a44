/*
 * Plays named clips on an object by keeping one playback per clip and writing the sampled pose
 * through its bindings. The clip list is turned into playbacks once, on first need; Play then
 * enables one and rewinds the rest. While the component is enabled it is registered with the
 * AnimationSystem, and Sample moves the enabled playbacks forward and applies them. A state's
 * enabled flag is what counts as playing throughout.
 */
#include "anim/Animation.h"

#include "core/Log.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

namespace platform {

void Animation::BuildStates() {
    if (_statesBuilt) return;
    // Set before the loop because AddClip calls BuildStates again; otherwise the two would recurse
    // without end.
    _statesBuilt = true;
    for (const auto& clip : _clips) {
        if (AnimationClip* live = clip.Get()) AddClip(*live);
    }
}

void Animation::AddClip(AnimationClip& clip) {
    // The listed clips go in first, so they win a name clash with a clip added from code, and
    // Play() still starts with the list.
    BuildStates();
    if (clip.Name().empty()) {
        Log::Warning("anim", "a clip without a name cannot be played; it is left out");
        return;
    }
    if (Find(clip.Name())) return;
    auto playback = std::make_unique<Playback>();
    playback->state.name = clip.Name();
    playback->state.clip = &clip;
    playback->state.length = clip.Length();
    playback->state.wrapMode = clip.GetWrapMode();
    _playbacks.push_back(std::move(playback));
}

Animation::Playback* Animation::Find(std::string_view clipName) const {
    for (const auto& playback : _playbacks) {
        if (playback->state.name == clipName) return playback.get();
    }
    return nullptr;
}

void Animation::Rewind(Playback& playback) {
    playback.state.enabled = false;
    playback.state.time = 0.0f;
    playback.fresh = false;
}

bool Animation::Play(std::string_view clipName) {
    BuildStates();
    Playback* chosen = Find(clipName);
    // Checked before anything is stopped, so a failed request leaves the current clip playing.
    if (!chosen || !chosen->state.clip) return false;
    for (const auto& playback : _playbacks) {
        if (playback.get() != chosen) Rewind(*playback);
    }
    AnimationState& state = chosen->state;
    // Backward play starts at the end: length 2 at speed -1 begins at 2.
    state.time = state.speed < 0.0f ? state.length : 0.0f;
    state.enabled = true;
    chosen->fresh = true;
    // Targets are found again at the first sample: the hierarchy may have changed since the last play.
    chosen->bindings.Clear();
    return true;
}

bool Animation::Play() {
    BuildStates();
    if (_playbacks.empty()) return false;
    return Play(_playbacks.front()->state.name);
}

void Animation::Stop() {
    for (const auto& playback : _playbacks) Rewind(*playback);
}

void Animation::Stop(std::string_view clipName) {
    if (Playback* playback = Find(clipName)) Rewind(*playback);
}

bool Animation::IsPlaying(std::string_view clipName) const {
    const Playback* playback = Find(clipName);
    return playback && playback->state.enabled;
}

bool Animation::IsPlaying() const {
    for (const auto& playback : _playbacks) {
        if (playback->state.enabled) return true;
    }
    return false;
}

AnimationState* Animation::State(std::string_view clipName) {
    BuildStates();
    Playback* playback = Find(clipName);
    return playback ? &playback->state : nullptr;
}

AnimationClip* Animation::Clip(std::string_view clipName) const {
    const Playback* playback = Find(clipName);
    return playback ? playback->state.clip.Get() : nullptr;
}

void Animation::OnCreate() {
    BuildStates();
}

void Animation::OnEnabled() {
    Runtime::Current().Extension<AnimationSystem>().Add(*this);
    // OnDisabled leaves the states as they are, so a clip that was playing goes on from its time
    // instead of starting over.
    if (_playAutomatically && !IsPlaying()) Play();
}

void Animation::OnDisabled() {
    Runtime::Current().Extension<AnimationSystem>().Remove(*this);
}

void Animation::Sample(float scaledDelta, float unscaledDelta) {
    const float delta = _unscaledTime ? unscaledDelta : scaledDelta;
    for (const auto& entry : _playbacks) {
        Playback& playback = *entry;
        AnimationState& state = playback.state;
        if (!state.enabled) continue;
        const AnimationClip* clip = state.clip.Get();
        if (!clip) {
            Rewind(playback);
            continue;
        }
        if (!playback.bindings.IsBoundTo(clip)) playback.bindings.Bind(*clip, Owner());
        // The first sample shows the start pose; without this, a 0.1 s frame would skip straight
        // to 0.1.
        if (playback.fresh) {
            playback.fresh = false;
        } else {
            state.time += delta * state.speed;
        }
        const ClipTime at = WrapClipTime(state.time, state.length, state.wrapMode, state.speed < 0.0f);
        playback.bindings.Apply(at.time);
        // Rewound after Apply, so the last pose is still written: a Once clip of length 1 at time
        // 1.05 applies 1, then stops.
        if (at.ended) Rewind(playback);
    }
}

}  // namespace platform
