/*
 * Turns JSON values into checked numbers, colours and object pointers, for the field codecs to
 * store. A value of the wrong kind or out of range ends in ReadContext::Fail, which throws with
 * the file and the field path, so the code after a failed check never runs. The number readers
 * build on each other: a colour channel goes through ReadFloat, which goes through ReadDouble.
 * References take two steps, first finding the object or asset, then, where a scene object is
 * wanted, swapping a template for its root.
 */
#include "assets/FieldCodec.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "scene/SceneObject.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

namespace platform {

std::string ReadContext::FieldPath() const {
    std::string path;
    for (const auto& segment : _path) {
        // An index segment attaches without a dot, so "waves", "[2]", "speed" give waves[2].speed.
        if (!path.empty() && segment.front() != '[') path += '.';
        path += segment;
    }
    return path;
}

namespace detail {

std::string JsonTypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::discarded: return "nothing";
        default: return "a number";
    }
}

Object* ResolveReference(const Json& value, ReadContext& context, bool /*wantsSceneObject*/) {
    if (value.is_null()) return nullptr;
    // Exactly one key is allowed, so a value naming both an object and an asset is refused instead
    // of one silently winning.
    if (!value.is_object() || value.size() != 1) {
        context.Fail(R"(expected null, {"object": "path"} or {"asset": "path"})");
    }
    if (value.contains("object") && value["object"].is_string()) {
        std::string path = value["object"].get<std::string>();
        // With no resolver set, the lookup counts as not found and ends in the error below.
        SceneObject* found = context.resolveObject ? context.resolveObject(path) : nullptr;
        if (!found) context.Fail("no object at \"" + path + "\" in this document");
        return found;
    }
    if (value.contains("asset") && value["asset"].is_string()) {
        std::string path = value["asset"].get<std::string>();
        if (!context.Assets()) context.Fail("asset references cannot be used here");
        Object* asset = context.Assets()->Load(path);
        if (!asset) context.Fail("no asset at \"" + path + "\"");
        return asset;
    }
    context.Fail(R"(expected null, {"object": "path"} or {"asset": "path"})");
}

float ReadFloat(const Json& value, ReadContext& context) {
    const double number = ReadDouble(value, context);
    // The comparison is made in double, before narrowing: 1e39 is a finite double but has no float
    // value.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Fail(fmt::format("{} is out of the range of a float (at most {:g} either way)", value.dump(),
                                 std::numeric_limits<float>::max()));
    }
    return static_cast<float>(number);
}

double ReadDouble(const Json& value, ReadContext& context) {
    if (!value.is_number()) context.Fail("expected a number, got " + JsonTypeName(value));
    const double number = value.get<double>();
    if (!std::isfinite(number)) context.Fail("expected a finite number");
    return number;
}

long long ReadWholeNumber(const Json& value, long long low, unsigned long long high, ReadContext& context) {
    if (!value.is_number()) context.Fail("expected a number, got " + JsonTypeName(value));
    if (!value.is_number_integer()) context.Fail("expected a whole number");
    bool fits = false;
    long long number = 0;
    // The parser stores non-negative integers as unsigned, so 300 for an 8-bit unsigned field is
    // compared here with 255 and refused.
    if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<unsigned long long>();
        fits = unsignedNumber <= high;
        number = fits ? static_cast<long long>(unsignedNumber) : 0;
    } else {
        number = value.get<long long>();
        // The sign is tested first because a negative number cast to unsigned would become huge
        // and fail against high. For a signed 8-bit field, -5 passes and -200 fails on low.
        fits = number >= low && (number < 0 || static_cast<unsigned long long>(number) <= high);
    }
    if (!fits) context.Fail(fmt::format("{} does not fit the field: from {} to {}", value.dump(), low, high));
    return number;
}

SceneObject* AsSceneObject(Object* object) {
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) return sceneObject;
    if (auto* objectTemplate = dynamic_cast<Template*>(object)) return &objectTemplate->Root();
    return nullptr;
}

}  // namespace detail

void FieldCodec<Color>::Read(const Json& value, Color& target, ReadContext& context) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        bool valid = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Every digit is checked up front because strtol would quietly stop at the first bad
        // character.
        for (std::size_t i = 1; valid && i < text.size(); ++i) valid = std::isxdigit(static_cast<unsigned char>(text[i]));
        if (!valid) context.Fail("expected a colour such as \"#ff8800\" or \"#ff8800cc\"");
        auto channel = [&text](std::size_t at) {
            return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
        };
        // "#ff8800" gives 1, 136/255 (about 0.533) and 0, with alpha 1 as no fourth pair is
        // present.
        target = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
        return;
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        context.Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\"");
    }
    // Alpha keeps its 1 when the array has three entries.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) context.Fail("expected colour channels as numbers");
        channels[i] = detail::ReadFloat(value[i], context);
    }
    target = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace platform
