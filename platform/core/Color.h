// An RGBA colour with float channels in [0, 1].
#pragma once

namespace platform {

// Holds a colour as a plain value that is opaque white by default and compares channel by channel,
// exactly.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// Blends alpha like the other channels and does not clamp t: from 0 to 1, t = 1.5 gives 1.5.
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform
