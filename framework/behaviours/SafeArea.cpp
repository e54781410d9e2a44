/*
 * Turns the screen's safe area into anchor fractions for a UI rectangle. Refresh compares area,
 * size and orientation with the last values and calls ApplySafeArea only on a difference; OnCreate
 * runs it once and OnUpdate keeps polling.
 */
#include "framework/behaviours/SafeArea.h"

#include "core/Log.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"

namespace Halcor {

using platform::Screen;

void SafeArea::OnCreate() {
    _panel = Owner().GetComponent<platform::RectTransform>();
    if (!_panel) {
        platform::Log::Error("ui", "Cannot apply the safe area: there is no UI rectangle on {}", Name());
        platform::Runtime::Current().Destroy(Owner());
        return;
    }
    Refresh();
}

void SafeArea::Refresh() {
    if (!_panel) return;
    const platform::ScreenRect safe = GetSafeArea();
    const glm::ivec2 size{Screen::Width(), Screen::Height()};
    const platform::ScreenOrientation orientation = Screen::Orientation();
    // The orientation starts as AutoRotation, which the screen never reports: the first refresh applies.
    if (safe == _lastSafeArea && size == _lastScreenSize && orientation == _lastOrientation) return;
    _lastScreenSize = size;
    _lastOrientation = orientation;
    ApplySafeArea(safe);
}

platform::ScreenRect SafeArea::GetSafeArea() const { return Screen::SafeArea(); }

void SafeArea::ApplySafeArea(platform::ScreenRect r) {
    // Stored before the conform rules change r, because Refresh compares it with the raw area; a
    // widened copy could differ every time and make each Refresh apply again.
    _lastSafeArea = r;
    const platform::vec2 screen = Screen::Size();
    if (!_conformX) {
        r.min.x = 0.0f;
        r.max.x = screen.x;
    }
    if (!_conformY) {
        r.min.y = 0.0f;
        r.max.y = screen.y;
    }
    // A screen without area (a minimised window) has no fractions to give: the anchors stay.
    if (_panel && screen.x > 0.0f && screen.y > 0.0f) {
        // Anchors are fractions of the screen: on 1000 by 2000 pixels, a safe area from y=100 to
        // y=1900 gives 0.05 and 0.95.
        _panel->SetAnchorMin(r.min / screen);
        _panel->SetAnchorMax(r.max / screen);
    }
    if (_logging) {
        platform::Log::Info("ui", "New safe area applied to {0}: x={1}, y={2}, w={3}, h={4} on full extents w={5}, h={6}",
                            Name(), r.min.x, r.min.y, r.Width(), r.Height(), Screen::Width(), Screen::Height());
    }
}

}  // namespace Halcor
