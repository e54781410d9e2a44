// A named animation clip: a data asset with a length in seconds, what happens past its end (the wrap
// mode) and the curves it plays on an object and its descendants.
#pragma once

#include "anim/AnimationCurve.h"
#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class WrapMode {
    Once,          // plays to the end, leaves the last frame applied and stops
    Loop,          // starts over at the end
    PingPong,      // plays forwards, then backwards, and so on
    ClampForever,  // holds the last frame and goes on playing
};

inline auto EnumNames(WrapMode) {
    static constexpr std::pair<WrapMode, std::string_view> names[] = {
        {WrapMode::Once, "Once"},
        {WrapMode::Loop, "Loop"},
        {WrapMode::PingPong, "PingPong"},
        {WrapMode::ClampForever, "ClampForever"}};
    return std::span(names);
}

// Where in a clip of `length` seconds a playback at `time` (seconds since it started, scaled by its
// speed) samples; `ended` tells whether a Once playback has passed its end (or its start, played
// backwards).
struct ClipTime {
    float time = 0.0f;
    bool ended = false;
};
ClipTime WrapClipTime(float time, float length, WrapMode mode, bool backwards);

class AnimationClip : public DataAsset {
    RW_TYPE_NAME("platform.AnimationClip");

    AnimationClip() = default;
    AnimationClip(std::string name, float length, WrapMode wrapMode, std::vector<AnimationCurve> curves)
        : _name(std::move(name)), _length(length), _wrapMode(wrapMode), _curves(std::move(curves)) {
        OnEnabled();
    }

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const std::string& Name() const { return _name; }
    // Seconds; a document that gives none (or 0) gets the time of the last key of any curve.
    float Length() const { return _length; }
    WrapMode GetWrapMode() const { return _wrapMode; }
    const std::vector<AnimationCurve>& Curves() const { return _curves; }

    void OnEnabled() override;

    static void Describe(StructFields<AnimationClip>& fields) {
        fields.Field("name", &AnimationClip::_name)
            .Field("length", &AnimationClip::_length)
            .Field("wrapMode", &AnimationClip::_wrapMode)
            .Field("curves", &AnimationClip::_curves);
    }

private:
    std::string _name;
    float _length = 0.0f;
    WrapMode _wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> _curves;
};

}  // namespace platform
