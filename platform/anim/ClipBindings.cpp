/*
 * Connects the curves of an animation clip to the objects under one root and moves sampled values
 * onto them. Bind fills two lists: one entry per animated property of an object and, for each
 * curve of the clip, the index of its entry. Apply then works in three steps: it reads current
 * values where they matter, lets the curves replace or blend their channels, and writes the
 * entries back. Without a bound clip, Apply does nothing.
 */
#include "anim/ClipBindings.h"

#include "core/Log.h"
#include "ui/RectTransform.h"
#include "ui/UiGraphic.h"
#include "ui/UiGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Null has two meanings here: the property lives on the object or its transform, or the needed
// component is missing. NeedsComponent tells them apart.
Component* ComponentFor(AnimatedProperty property, SceneObject& object) {
    switch (property) {
        case AnimatedProperty::GroupAlpha:
            return object.GetComponent<UiGroup>();
        case AnimatedProperty::Color:
            return object.GetComponent<UiGraphic>();
        case AnimatedProperty::AnchoredPosition:
            return object.GetComponent<RectTransform>();
        default:
            return nullptr;
    }
}

// Compares bytes, not numbers: 0.0 and -0.0 count as different, and a NaN equals a NaN with the
// same bits.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Must name the same properties as the cases in ComponentFor. One missing here would bind without
// its component, and Read and Write would then cast a null pointer.
bool NeedsComponent(AnimatedProperty property) {
    return property == AnimatedProperty::GroupAlpha || property == AnimatedProperty::Color ||
           property == AnimatedProperty::AnchoredPosition;
}

}  // namespace

void ClipBindings::Clear() {
    _clip = nullptr;
    _targets.clear();
    _curveTargets.clear();
}

// Curves for the same property of the same object share one target, so separate x and y curves end
// up in one value and one write. Returns -1 when the needed component is missing.
int ClipBindings::FindOrAddTarget(AnimatedProperty property, SceneObject& object) {
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        if (_targets[i].property == property && _targets[i].object.Get() == &object)
            return static_cast<int>(i);
    }
    Component* component = ComponentFor(property, object);
    if (NeedsComponent(property) && !component) return -1;
    Target target;
    target.property = property;
    target.object = &object;
    target.component = component;
    _targets.push_back(target);
    return static_cast<int>(_targets.size()) - 1;
}

void ClipBindings::Bind(const AnimationClip& clip, SceneObject& root) {
    Clear();
    _clip = const_cast<AnimationClip*>(&clip);
    for (const AnimationCurve& curve : clip.Curves()) {
        Transform* found = root.GetTransform().Find(curve.Path());
        int target = -1;
        if (!found) {
            Log::Warning("anim", "clip \"{}\" on \"{}\": no object at \"{}\"", clip.Name(), root.Name(),
                         curve.Path());
        } else {
            target = FindOrAddTarget(curve.Channels().property, found->Owner());
            if (target < 0) {
                Log::Warning("anim", "clip \"{}\" on \"{}\": \"{}\" has nothing to animate its {}",
                             clip.Name(), root.Name(), curve.Path(), curve.PropertyName());
            }
        }
        // Pushed for failed curves too, because Apply pairs curve i with entry i of this list.
        _curveTargets.push_back(target);
    }
    // Needs a second pass, since the channels of one target may be spread over several curves.
    for (std::size_t t = 0; t < _targets.size(); ++t) {
        unsigned channels = 0;
        for (std::size_t i = 0; i < _curveTargets.size(); ++i) {
            if (_curveTargets[i] != static_cast<int>(t)) continue;
            const PropertyChannels& animated = clip.Curves()[i].Channels();
            for (int c = animated.first; c < animated.first + animated.count; ++c) channels |= 1u << c;
        }
        // For a property of three channels the full mask is (1 << 3) - 1 = 7. Curves on channels 0
        // and 2 alone give 5, so the target is not covered and Apply reads it first.
        _targets[t].covered = channels == (1u << ChannelCount(_targets[t].property)) - 1u;
    }
}

// Counts curves, not targets: three curves that drive one position count as three.
int ClipBindings::BoundCurveCount() const {
    return static_cast<int>(
        std::count_if(_curveTargets.begin(), _curveTargets.end(), [](int t) { return t >= 0; }));
}

void ClipBindings::Apply(float clipTime, float weight) {
    const AnimationClip* clip = _clip.Get();
    if (!clip) return;
    weight = std::clamp(weight, 0.0f, 1.0f);
    for (Target& target : _targets) {
        // At full weight a covered target has its whole value replaced below, so reading is
        // skipped. Otherwise the value must hold the current state, either to blend from or to
        // keep the channels without a curve.
        if (weight < 1.0f || !target.covered) Read(target);
    }
    const auto& curves = clip->Curves();
    // The second bound keeps the index valid if the clip has more curves now than when it was
    // bound.
    for (std::size_t i = 0; i < curves.size() && i < _curveTargets.size(); ++i) {
        const int target = _curveTargets[i];
        if (target < 0) continue;
        const PropertyChannels& channels = curves[i].Channels();
        float* value = &_targets[static_cast<std::size_t>(target)].value[channels.first];
        if (weight >= 1.0f) {
            curves[i].Evaluate(clipTime, value);
            continue;
        }
        float sampled[4];
        curves[i].Evaluate(clipTime, sampled);
        // Angles turn the short way: 350 degrees blends into 14 through 0, not through 180.
        const bool angles = channels.property == AnimatedProperty::LocalEulerAngles;
        // With a current 350 and a sampled 14, the remainder of 336 by 360 is -24, so the
        // difference is +24. Half weight gives 362, the same angle as 2.
        for (int c = 0; c < channels.count; ++c) {
            const float difference =
                angles ? -std::remainder(value[c] - sampled[c], 360.0f) : sampled[c] - value[c];
            value[c] += difference * weight;
        }
    }
    // Writing waits until the curves have run, so an object never gets a value with just some of
    // its channels updated.
    for (Target& target : _targets) Write(target);
}

void ClipBindings::Read(Target& target) {
    SceneObject* object = target.object.Get();
    Component* component = target.component.Get();
    if (!object || (NeedsComponent(target.property) && !component)) return;
    const Transform& transform = object->GetTransform();
    vec4& v = target.value;
    switch (target.property) {
        case AnimatedProperty::LocalPosition:
            v = vec4(transform.LocalPosition(), 0.0f);
            break;
        case AnimatedProperty::LocalEulerAngles:
            // The kept angles stay valid while the transform still holds the rotation they
            // produced. If something else has turned the object since, its angles are read afresh.
            if (!target.written || transform.LocalRotation() != target.writtenRotation) {
                v = vec4(transform.LocalEulerAngles(), 0.0f);
            }
            break;
        case AnimatedProperty::LocalScale:
            v = vec4(transform.LocalScale(), 0.0f);
            break;
        case AnimatedProperty::GroupAlpha:
            v.x = static_cast<UiGroup*>(component)->Alpha();
            break;
        case AnimatedProperty::Color: {
            const Color& color = static_cast<UiGraphic*>(component)->GetColor();
            v = vec4(color.r, color.g, color.b, color.a);
            break;
        }
        case AnimatedProperty::AnchoredPosition:
            v = vec4(static_cast<RectTransform*>(component)->AnchoredPosition(), 0.0f, 0.0f);
            break;
        case AnimatedProperty::Active:
            v.x = object->ActiveSelf() ? 1.0f : 0.0f;
            break;
    }
}

void ClipBindings::Write(Target& target) {
    SceneObject* object = target.object.Get();
    if (!object) return;
    Component* component = target.component.Get();
    if (NeedsComponent(target.property) && !component) return;
    const vec4& v = target.value;
    Transform& transform = object->GetTransform();
    switch (target.property) {
        // A value the transform holds already is not written again (a held key, a channel left alone).
        case AnimatedProperty::LocalPosition: {
            const vec3 position(v);
            if (!SameBits(position, transform.LocalPosition())) transform.SetLocalPosition(position);
            break;
        }
        case AnimatedProperty::LocalEulerAngles: {
            const vec3 angles(v);
            // Both halves are needed: equal angles alone would leave the object wrong after other
            // code had rotated it.
            if (target.written && SameBits(angles, target.writtenAngles) &&
                SameBits(transform.LocalRotation(), target.writtenRotation)) {
                break;
            }
            transform.SetLocalEulerAngles(angles);
            // Read back from the transform rather than computed here, so later comparisons use
            // exactly what the transform stores.
            target.writtenRotation = transform.LocalRotation();
            target.writtenAngles = angles;
            target.written = true;
            break;
        }
        case AnimatedProperty::LocalScale:
            transform.SetLocalScale(vec3(v));
            break;
        case AnimatedProperty::GroupAlpha:
            static_cast<UiGroup*>(component)->SetAlpha(v.x);
            break;
        case AnimatedProperty::Color:
            static_cast<UiGraphic*>(component)->SetColor({v.x, v.y, v.z, v.w});
            break;
        case AnimatedProperty::AnchoredPosition:
            static_cast<RectTransform*>(component)->SetAnchoredPosition(vec2(v));
            break;
        case AnimatedProperty::Active: {
            // The flag is blended like a number: from inactive (0) towards a sampled 1, a weight
            // of 0.5 gives 0.5 and stays inactive, while 0.6 switches the object on.
            const bool active = v.x > 0.5f;
            if (object->ActiveSelf() != active) object->SetActive(active);
            break;
        }
    }
}

}  // namespace platform
