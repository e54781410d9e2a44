// The kinds of value a tween can move (float, int, vec2, vec3, quat, Color) and how each is blended
// between two values and shifted by whole passes for incremental loops.
#pragma once

#include "core/Color.h"
#include "core/Math.h"
#include "core/Math3d.h"

#include <cmath>
#include <concepts>

namespace platform {

template <typename T>
struct TweenBlend {
    static constexpr bool kSupported = false;
};

template <typename T>
concept TweenValue = TweenBlend<T>::kSupported;

// Mix(a, b, t) gives a at t = 0 and exactly b at t = 1. Shift(v, start, end, k) moves v by k times the
// change from start to end.
template <>
struct TweenBlend<float> {
    static constexpr bool kSupported = true;
    static float Mix(float a, float b, float t) { return std::lerp(a, b, t); }
    static float Shift(float v, float start, float end, int k) {
        return v + (end - start) * static_cast<float>(k);
    }
};

// Whole numbers round to the nearest, a tie going to the even neighbour.
template <>
struct TweenBlend<int> {
    static constexpr bool kSupported = true;
    static int Mix(int a, int b, float t) {
        return RoundToInt(std::lerp(static_cast<double>(a), static_cast<double>(b), static_cast<double>(t)));
    }
    static int Shift(int v, int start, int end, int k) { return v + (end - start) * k; }
};

template <>
struct TweenBlend<vec2> {
    static constexpr bool kSupported = true;
    static vec2 Mix(const vec2& a, const vec2& b, float t) {
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
    }
    static vec2 Shift(const vec2& v, const vec2& start, const vec2& end, int k) {
        return v + (end - start) * static_cast<float>(k);
    }
};

template <>
struct TweenBlend<vec3> {
    static constexpr bool kSupported = true;
    static vec3 Mix(const vec3& a, const vec3& b, float t) {
        return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t), std::lerp(a.z, b.z, t)};
    }
    static vec3 Shift(const vec3& v, const vec3& start, const vec3& end, int k) {
        return v + (end - start) * static_cast<float>(k);
    }
};

template <>
struct TweenBlend<Color> {
    static constexpr bool kSupported = true;
    static Color Mix(const Color& a, const Color& b, float t) {
        return {std::lerp(a.r, b.r, t), std::lerp(a.g, b.g, t), std::lerp(a.b, b.b, t),
                std::lerp(a.a, b.a, t)};
    }
    static Color Shift(const Color& v, const Color& start, const Color& end, int k) {
        const auto f = static_cast<float>(k);
        return {v.r + (end.r - start.r) * f, v.g + (end.g - start.g) * f, v.b + (end.b - start.b) * f,
                v.a + (end.a - start.a) * f};
    }
};

// Rotations turn the shortest way; an incremental pass applies the turn of one pass once more.
template <>
struct TweenBlend<quat> {
    static constexpr bool kSupported = true;
    static quat Mix(const quat& a, const quat& b, float t) {
        if (t >= 1.0f) return b;
        return glm::slerp(a, b, t);
    }
    static quat Shift(const quat& v, const quat& start, const quat& end, int k) {
        const quat turn = end * glm::inverse(start);
        const float angle = glm::angle(turn);
        if (angle == 0.0f) return v;
        return glm::angleAxis(angle * static_cast<float>(k), glm::axis(turn)) * v;
    }
};

}  // namespace platform
