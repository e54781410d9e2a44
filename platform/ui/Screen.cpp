/*
 * Holds one screen state for the whole program and derives the safe area, orientation and anchors
 * from it on each call. Only a changed size asks for a new layout; a rectangle fitted to the safe
 * area keeps its anchors until FitToSafeArea runs again.
 */
#include "ui/Screen.h"

#include "ui/LayoutChanges.h"
#include "ui/RectTransform.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    // Empty means not set, so the getter falls back to the size.
    std::optional<ScreenRect> safeArea;
    std::optional<ScreenOrientation> orientation;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }

void Screen::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == State().width && height == State().height) return;
    State().width = width;
    State().height = height;
    LayoutChanges::Tree();  // every canvas unit and rectangle changes size
}

ScreenRect Screen::SafeArea() {
    const vec2 size = Size();
    ScreenRect area = State().safeArea.value_or(ScreenRect{{0.0f, 0.0f}, size});
    // Clamped on reading, so the stored area survives a resize. Taking max from the clamped min
    // turns an inverted area into an empty one, never a negative size.
    area.min = glm::clamp(area.min, vec2(0.0f), size);
    area.max = glm::clamp(area.max, area.min, size);
    return area;
}

void Screen::SetSafeArea(const ScreenRect& area) { State().safeArea = area; }
void Screen::ResetSafeArea() { State().safeArea.reset(); }

ScreenOrientation Screen::Orientation() {
    if (auto set = State().orientation; set && *set != ScreenOrientation::AutoRotation) return *set;
    return Height() >= Width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }
void Screen::ResetOrientation() { State().orientation.reset(); }

void Screen::SafeAreaAnchors(vec2& anchorMin, vec2& anchorMax) {
    const vec2 size = Size();
    // Avoids dividing by zero below; the anchors then span the whole parent.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        anchorMin = vec2(0.0f);
        anchorMax = vec2(1.0f);
        return;
    }
    const ScreenRect area = SafeArea();
    // On a 1920 pixel tall screen, a bottom inset of 96 gives 0.05.
    anchorMin = area.min / size;
    anchorMax = area.max / size;
}

void Screen::FitToSafeArea(RectTransform& rect) {
    vec2 anchorMin;
    vec2 anchorMax;
    SafeAreaAnchors(anchorMin, anchorMax);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // Each setter keeps the opposite corner, so together they bring the size delta to zero for any
    // pivot.
    rect.SetOffsetMin(vec2(0.0f));
    rect.SetOffsetMax(vec2(0.0f));
}

}  // namespace platform
