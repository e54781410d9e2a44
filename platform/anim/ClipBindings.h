// The objects and components one clip animates under one animated object, found once when the clip
// starts, and the writing of a sampled frame to them. Channels a clip leaves alone (the x and z of a
// clip that moves only "localPosition.y") keep whatever values they have.
#pragma once

#include "anim/AnimationClip.h"
#include "core/Math3d.h"
#include "scene/Object.h"
#include "scene/SceneObject.h"

#include <vector>

namespace platform {

class ClipBindings {
public:
    // Finds the target of every curve of `clip` under `root`. A curve whose object or component is
    // missing is skipped with a warning.
    void Bind(const AnimationClip& clip, SceneObject& root);
    void Clear();
    bool IsBoundTo(const AnimationClip* clip) const { return _clip.Get() == clip && clip != nullptr; }

    // Samples the bound clip at `clipTime` and writes every animated property. Below a weight of 1
    // the written values lie that fraction of the way from the current values to the sampled ones
    // (a blend into a clip over a few frames).
    void Apply(float clipTime, float weight = 1.0f);

    // Curves that found their target.
    int BoundCurveCount() const;

private:
    struct Target {
        AnimatedProperty property = AnimatedProperty::LocalPosition;
        Ref<SceneObject> object;
        Ref<Component> component;  // the UiGroup, UI graphic or RectTransform, where the property needs one
        vec4 value{0.0f};
        // Euler angles are kept as written: reading them back from the rotation may give another
        // triple for the same rotation, which would make channels left alone jump.
        quat writtenRotation = IdentityRotation();
        vec3 writtenAngles{0.0f};  // the angles that gave writtenRotation
        bool written = false;
        // Every channel of the property has a curve: a sample at full weight sets the whole value, so
        // the current one need not be read first.
        bool covered = false;
    };

    int FindOrAddTarget(AnimatedProperty property, SceneObject& object);
    static void Read(Target& target);
    static void Write(Target& target);

    Ref<AnimationClip> _clip;
    std::vector<Target> _targets;
    std::vector<int> _curveTargets;  // per curve of the clip: its target, or -1
};

}  // namespace platform
