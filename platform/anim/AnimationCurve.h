// One animated property of one object in a clip: the target's path under the animated object, the
// property with an optional channel ("localPosition.y"), and keyframes of up to four floats, each
// saying how the value goes on to the next key (linear with an optional ease, smooth, flat, constant).
#pragma once

#include "assets/FieldCodec.h"
#include "tween/Ease.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// What a curve writes. Transforms are local; the others need a component on the target.
enum class AnimatedProperty {
    LocalPosition,     // 3 channels, x y z
    LocalEulerAngles,  // 3 channels, degrees
    LocalScale,        // 3 channels
    GroupAlpha,        // 1 channel, the UiGroup's alpha
    Color,             // 4 channels, r g b a, of the first UI graphic (Image, UiText)
    AnchoredPosition,  // 2 channels, the RectTransform's anchored position
    Active,            // 1 channel: active while above 0.5
};

int ChannelCount(AnimatedProperty property);

// A property with the channels a curve animates: all of them, or one ("localPosition.y", "color.a").
struct PropertyChannels {
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int first = 0;
    int count = 0;
};

// "localPosition", "localEulerAngles", "localScale", "groupAlpha", "color", "anchoredPosition",
// "active", each optionally with ".x" ".y" ".z" (".r" ".g" ".b" ".a" for colour); "alpha" is "color.a".
std::optional<PropertyChannels> ParsePropertyPath(std::string_view text);

// How the value goes from a key to the next one.
enum class KeyMode {
    Linear,    // a straight line, shaped by the key's ease
    Smooth,    // a curve through the keys, its slope at each key set by the neighbouring keys
    Flat,      // eases out of this key and into the next with no slope at either
    Constant,  // holds this key's value until the next key (switches, the active flag)
};

inline auto EnumNames(KeyMode) {
    static constexpr std::pair<KeyMode, std::string_view> names[] = {{KeyMode::Linear, "Linear"},
                                                                     {KeyMode::Smooth, "Smooth"},
                                                                     {KeyMode::Flat, "Flat"},
                                                                     {KeyMode::Constant, "Constant"}};
    return std::span(names);
}

// One to four floats; a document writes a number or an array of numbers.
struct KeyValue {
    std::array<float, 4> values{};
    int count = 0;

    KeyValue() = default;
    KeyValue(std::initializer_list<float> list);
    float operator[](int channel) const { return values[static_cast<std::size_t>(channel)]; }
};

template <>
struct FieldCodec<KeyValue> : PlainCopy<KeyValue> {
    static void Read(const Json& value, KeyValue& target, ReadContext& context);
};

struct Keyframe {
    float time = 0.0f;
    KeyValue value;
    KeyMode mode = KeyMode::Linear;
    Ease ease = Ease::Linear;  // the shape of a Linear segment

    static void Describe(StructFields<Keyframe>& fields) {
        fields.Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("mode", &Keyframe::mode)
            .Field("ease", &Keyframe::ease);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Throws std::invalid_argument when the property is unknown or the keys do not fit it.
    AnimationCurve(std::string path, std::string_view property, std::vector<Keyframe> keys);

    // Relative to the animated object: "" is the object itself, "Panel/Title" a descendant.
    const std::string& Path() const { return _path; }
    const std::string& PropertyName() const { return _property; }
    const PropertyChannels& Channels() const { return _channels; }
    const std::vector<Keyframe>& Keys() const { return _keys; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    // Writes Channels().count values at `time` to `out`; before the first key the first key's value,
    // after the last key the last key's.
    void Evaluate(float time, float* out) const;

    // What is wrong with the curve as read, or empty; also fills in the parsed channels.
    std::string Check();

    static void Describe(StructFields<AnimationCurve>& fields) {
        fields.Field("path", &AnimationCurve::_path)
            .Field("property", &AnimationCurve::_property)
            .Field("keys", &AnimationCurve::_keys);
    }

private:
    float Slope(std::size_t key, int channel) const;

    std::string _path;
    std::string _property;
    std::vector<Keyframe> _keys;
    PropertyChannels _channels;
    std::vector<std::array<float, 4>> _slopes;  // per key and channel, worked out by Check
};

// A curve is checked as it is read, so that a bad document fails at load with its field named.
template <>
struct FieldCodec<AnimationCurve> : PlainCopy<AnimationCurve> {
    static void Read(const Json& value, AnimationCurve& target, ReadContext& context) {
        StructFields<AnimationCurve>::Of().ReadObject(value, target, context);
        if (std::string problem = target.Check(); !problem.empty()) context.Fail(problem);
    }
};

}  // namespace platform
