// The screen the UI is laid out on: its size in pixels and its safe area, the part not covered by
// notches and rounded corners. The window sets both from its drawable size; tests set them directly.
#pragma once

#include "ui/ScreenRect.h"

namespace platform {

class RectTransform;

class Screen {
public:
    static int Width();
    static int Height();
    static vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // Sets the size; a safe area that was never set follows the whole screen.
    static void SetSize(int width, int height);

    // The safe area in pixels, clamped to the screen.
    static ScreenRect SafeArea();
    static void SetSafeArea(const ScreenRect& area);
    // Forgets the set safe area: the whole screen is safe again.
    static void ResetSafeArea();

    // The anchors that make a rectangle directly under a full-screen canvas cover the safe area.
    static void SafeAreaAnchors(vec2& anchorMin, vec2& anchorMax);
    // Stretches `rect` over the safe area (for a rectangle directly under a canvas).
    static void FitToSafeArea(RectTransform& rect);
};

}  // namespace platform
