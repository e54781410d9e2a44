// The screen the UI is laid out on: its size in pixels, its safe area (the part not covered by
// notches and rounded corners) and its orientation. The window sets the size from its drawable size;
// tests set all three directly.
#pragma once

#include "ui/ScreenRect.h"

namespace platform {

class RectTransform;

// How the screen is held. AutoRotation is never reported by the screen (setting it means "follow the
// size"); it is the value of "not known yet" for code that compares orientations.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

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

    // The orientation that was set, else the one the size implies: portrait for a screen at least as
    // tall as it is wide, landscape (left) for a wider one.
    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Forgets the set orientation: it follows the size again.
    static void ResetOrientation();

    // The anchors that make a rectangle directly under a full-screen canvas cover the safe area.
    static void SafeAreaAnchors(vec2& anchorMin, vec2& anchorMax);
    // Stretches `rect` over the safe area (for a rectangle directly under a canvas).
    static void FitToSafeArea(RectTransform& rect);
};

}  // namespace platform
