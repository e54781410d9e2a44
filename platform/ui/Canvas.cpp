/*
 * Works out how many pixels a canvas unit covers, and hands the canvas to the UI system when it is
 * enabled.
 */
#include "ui/Canvas.h"

#include "scene/Runtime.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFactorFor(const vec2& screenSize) const {
    if (_scaleMode == CanvasScaleMode::ConstantPixelSize) return _constantScale;
    // Guards the divisions and the logarithms below, which need positive sizes.
    if (_referenceResolution.x <= 0.0f || _referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        return 1.0f;
    }
    const float byWidth = screenSize.x / _referenceResolution.x;
    const float byHeight = screenSize.y / _referenceResolution.y;
    switch (_screenMatch) {
        case CanvasScreenMatch::Expand: return std::min(byWidth, byHeight);
        case CanvasScreenMatch::Shrink: return std::max(byWidth, byHeight);
        case CanvasScreenMatch::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    // With width ratio 2, height ratio 0.5 and match 0.5 the logs 1 and -1 blend to 0, so the
    // factor is 1; a plain average would give 1.25.
    const float logWidth = std::log2(byWidth);
    const float logHeight = std::log2(byHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::Size()); }

void Canvas::OnEnabled() { Runtime::Current().Extension<UiSystem>().AddCanvas(*this); }

}  // namespace platform
