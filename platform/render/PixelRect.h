// A rectangle of pixels on a screen or in a texture, and the smallest one that holds two others.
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

}  // namespace platform
