// A rectangle of pixels on a screen or in a texture, the smallest one that holds two others, and the
// one that two share.
#pragma once

#include <algorithm>

namespace platform {

// A rectangle of pixels, from (x0, y0) inclusive to (x1, y1) exclusive, origin at the lower left.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(Width()) * Height(); }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

inline PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Empty when they share no pixel.
inline PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    PixelRect shared{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return shared.Empty() ? PixelRect{} : shared;
}

// `rect` grown by `pixels` on every side (nothing stays nothing).
inline PixelRect Grown(const PixelRect& rect, int pixels) {
    if (rect.Empty()) return rect;
    return {rect.x0 - pixels, rect.y0 - pixels, rect.x1 + pixels, rect.y1 + pixels};
}

}  // namespace platform
