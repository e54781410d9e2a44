// An axis-aligned rectangle in screen pixels (origin at the lower left), the result of UI layout.
#pragma once

#include "core/Math3d.h"

namespace platform {

struct ScreenRect {
    vec2 min{0.0f};
    vec2 max{0.0f};

    bool operator==(const ScreenRect&) const = default;

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    vec2 Size() const { return max - min; }
    vec2 Center() const { return (min + max) * 0.5f; }
    float Area() const { return Width() * Height(); }
    // Edges included, so that neighbouring rectangles leave no gap between them.
    bool Contains(const vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

}  // namespace platform
