// The animation clips an animator can play, each by name with its length in seconds. A data asset,
// shared by every animator that names it.
#pragma once

#include "assets/DataAsset.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"

#include <string>
#include <vector>

namespace platform {

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;  // seconds

    static void Describe(StructFields<AnimationClipInfo>& fields) {
        fields.Field("name", &AnimationClipInfo::name).Field("length", &AnimationClipInfo::length);
    }
};

class AnimatorController : public DataAsset {
    RW_TYPE_NAME("platform.AnimatorController");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    // In their declared order; names need not be unique.
    const std::vector<AnimationClipInfo>& Clips() const { return _clips; }
    void SetClips(std::vector<AnimationClipInfo> clips) { _clips = std::move(clips); }

    static void Describe(StructFields<AnimatorController>& fields) {
        fields.Field("clips", &AnimatorController::_clips);
    }

private:
    std::vector<AnimationClipInfo> _clips;
};

}  // namespace platform
