/*
 * Parses property paths, validates keyframes against them and samples the resulting curve. The
 * keyed constructor and the document codec both go through Check, which settles the channels, then
 * tests the keys, then fills the slope table; the constructor throws on a problem, while the codec
 * fails the read. Evaluate relies on that work: the channel count tells it how many floats to
 * write, and the keys must already be in order of time for its search.
 */
#include "anim/AnimationCurve.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {

struct PropertyName {
    std::string_view name;
    AnimatedProperty property;
};
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimatedProperty::LocalPosition},
    {"localEulerAngles", AnimatedProperty::LocalEulerAngles},
    {"localScale", AnimatedProperty::LocalScale},
    {"groupAlpha", AnimatedProperty::GroupAlpha},
    {"color", AnimatedProperty::Color},
    {"anchoredPosition", AnimatedProperty::AnchoredPosition},
    {"active", AnimatedProperty::Active},
};

// Gives the index of a one-letter suffix, or -1. Both alphabets hold four letters, so ChannelCount
// sets the real limit: "localPosition.w" is found at 3, but only 0 to 2 exist there, so it is
// refused.
int ChannelOf(AnimatedProperty property, std::string_view suffix) {
    constexpr std::string_view xyz = "xyzw";
    constexpr std::string_view rgba = "rgba";
    if (suffix.size() != 1) return -1;
    const std::string_view letters = property == AnimatedProperty::Color ? rgba : xyz;
    std::size_t channel = letters.find(suffix[0]);
    if (channel == std::string_view::npos || static_cast<int>(channel) >= ChannelCount(property)) return -1;
    return static_cast<int>(channel);
}

}  // namespace

int ChannelCount(AnimatedProperty property) {
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalEulerAngles:
        case AnimatedProperty::LocalScale:
            return 3;
        case AnimatedProperty::Color:
            return 4;
        case AnimatedProperty::AnchoredPosition:
            return 2;
        case AnimatedProperty::GroupAlpha:
        case AnimatedProperty::Active:
            return 1;
    }
    return 1;
}

// "localPosition.y" yields first 1 and count 1; plain "color" yields first 0 and count 4.
std::optional<PropertyChannels> ParsePropertyPath(std::string_view text) {
    // This short form has no entry in the table, so it must be caught before the search; 3 is the
    // place of "a" in "rgba".
    if (text == "alpha") return PropertyChannels{AnimatedProperty::Color, 3, 1};
    const std::size_t dot = text.find('.');
    const std::string_view base = text.substr(0, dot);
    for (const auto& [name, property] : kProperties) {
        if (name != base) continue;
        if (dot == std::string_view::npos) return PropertyChannels{property, 0, ChannelCount(property)};
        // The suffix is everything after the first dot, so "color." and "color.r.g" both fail on
        // its length.
        const int channel = ChannelOf(property, text.substr(dot + 1));
        if (channel < 0) return std::nullopt;
        return PropertyChannels{property, channel, 1};
    }
    return std::nullopt;
}

// The size is tested before copying because the array is fixed at four. Unused values stay zero,
// and an empty list leaves a count of 0, which Check turns down for any property.
KeyValue::KeyValue(std::initializer_list<float> list) {
    if (list.size() > values.size()) throw std::invalid_argument("a key holds at most four values");
    std::copy(list.begin(), list.end(), values.begin());
    count = static_cast<int>(list.size());
}

void FieldCodec<KeyValue>::Read(const Json& value, KeyValue& target, ReadContext& context) {
    // Built apart and assigned whole, so values of a longer earlier key cannot linger behind a
    // shorter new one.
    KeyValue read;
    if (value.is_number()) {
        read.values[0] = detail::ReadFloat(value, context);
        read.count = 1;
    } else if (value.is_array() && !value.empty() && value.size() <= 4) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) context.Fail("expected a number or an array of one to four numbers");
            read.values[i] = detail::ReadFloat(value[i], context);
        }
        read.count = static_cast<int>(value.size());
    } else {
        context.Fail("expected a number or an array of one to four numbers, got " +
                     detail::JsonTypeName(value));
    }
    target = read;
}

AnimationCurve::AnimationCurve(std::string path, std::string_view property, std::vector<Keyframe> keys)
    : _path(std::move(path)), _property(property), _keys(std::move(keys)) {
    if (std::string problem = Check(); !problem.empty()) throw std::invalid_argument(problem);
}

// Returns the first problem found. The channels come first because the key test compares against
// their count, and the slopes come last because they need ordered keys.
std::string AnimationCurve::Check() {
    std::optional<PropertyChannels> channels = ParsePropertyPath(_property);
    if (!channels) return "unknown property \"" + _property + "\"";
    _channels = *channels;
    if (_keys.empty()) return "a curve needs at least one key";
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        const Keyframe& key = _keys[i];
        // Every key must hold exactly the animated channels: three values for "localScale", one
        // for "localScale.x".
        if (key.value.count != _channels.count) {
            return "key " + std::to_string(i) + " of \"" + _property + "\" has " +
                   std::to_string(key.value.count) + " values, the property takes " +
                   std::to_string(_channels.count);
        }
        if (key.time < 0.0f) return "key " + std::to_string(i) + " has a negative time";
        // Equal times are allowed and make the value jump at that moment.
        if (i > 0 && key.time < _keys[i - 1].time) return "keys must be in order of time";
    }
    // One entry per key, whatever its mode, so that the table's size can tell Evaluate whether it
    // belongs to the present keys.
    _slopes.assign(_keys.size(), {});
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        for (int c = 0; c < _channels.count; ++c) _slopes[i][static_cast<std::size_t>(c)] = Slope(i, c);
    }
    return {};
}

float AnimationCurve::Slope(std::size_t key, int channel) const {
    // Flat keys and the two end keys have no slope; inner smooth keys take the slope between their
    // neighbours, so that the curve passes through them without a kink.
    if (_keys[key].mode == KeyMode::Flat || key == 0 || key + 1 >= _keys.size()) return 0.0f;
    // With neighbours of value 0 at 1 s and 6 at 4 s the slope is 2 per second, whatever the key's
    // own value.
    const Keyframe& before = _keys[key - 1];
    const Keyframe& after = _keys[key + 1];
    const float span = after.time - before.time;
    // Neighbours at the same time would otherwise cause a division by zero.
    if (span <= 0.0f) return 0.0f;
    return (after.value[channel] - before.value[channel]) / span;
}

// Writes from out[0] even when the curve animates a later channel: for "color.a" the alpha lands
// in out[0], and Channels().first says where it belongs. Without keys `out` is left untouched.
void AnimationCurve::Evaluate(float time, float* out) const {
    const int count = _channels.count;
    if (_keys.empty()) return;
    auto copy = [out, count](const KeyValue& value) {
        for (int c = 0; c < count; ++c) out[c] = value[c];
    };
    // These two returns leave only times between the first and last key, so the search below has a
    // key on either side.
    if (time <= _keys.front().time) return copy(_keys.front().value);
    if (time >= _keys.back().time) return copy(_keys.back().value);

    // The segment whose start is the last key at or before `time`.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // With keys at 0, 1, 1 and 2 s, time 1 finds the key at 2 s, so the segment starts at index 2,
    // the later of the two equal keys.
    const std::size_t i = static_cast<std::size_t>(next - _keys.begin()) - 1;
    const Keyframe& from = _keys[i];
    const Keyframe& to = _keys[i + 1];
    const float span = to.time - from.time;
    if (span <= 0.0f) return copy(to.value);
    const float u = (time - from.time) / span;

    // The starting key's mode rules the whole segment; the next key's mode counts only through its
    // slope in a Smooth segment.
    switch (from.mode) {
        case KeyMode::Constant:
            return copy(from.value);
        case KeyMode::Linear: {
            const float eased = EaseAt(from.ease, u);
            for (int c = 0; c < count; ++c) out[c] = from.value[c] + (to.value[c] - from.value[c]) * eased;
            return;
        }
        case KeyMode::Smooth:
        case KeyMode::Flat: {
            // Cubic Hermite between the two keys with their slopes.
            const float u2 = u * u;
            const float u3 = u2 * u;
            // The weights at u = 0.5 are 0.5 for each value, 0.125 for the starting slope and
            // -0.125 for the ending one.
            const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
            const float h10 = u3 - 2.0f * u2 + u;
            const float h01 = -2.0f * u3 + 3.0f * u2;
            const float h11 = u3 - u2;
            const bool flat = from.mode == KeyMode::Flat;
            // If the table does not match the keys, the slopes are worked out on the spot by the
            // same method that fills it.
            const bool known = _slopes.size() == _keys.size();
            for (int c = 0; c < count; ++c) {
                const auto channel = static_cast<std::size_t>(c);
                const float slopeFrom = flat ? 0.0f : known ? _slopes[i][channel] : Slope(i, c);
                const float slopeTo = flat ? 0.0f : known ? _slopes[i + 1][channel] : Slope(i + 1, c);
                // Slopes are per second while u runs from 0 to 1 over the segment, hence the
                // factor `span`.
                out[c] =
                    h00 * from.value[c] + h10 * span * slopeFrom + h01 * to.value[c] + h11 * span * slopeTo;
            }
            return;
        }
    }
}

}  // namespace platform
