/*
 * Changes a rectangle's size delta and anchored position, and converts between its pivot and other
 * points on it. The anchored position belongs to the pivot, so the getters and SetPosition shift
 * it by the size delta times the gap between pivot and wanted fraction. SetTouch places a child
 * through the same conversion.
 */
#include "framework/util/UiRectExtensions.h"

#include "scene/SceneObject.h"

#include <stdexcept>

namespace Halcor {

using platform::vec2;

void UiRectExtensions::SetWidth(RectTransform& rect, float width) {
    rect.SetSizeDelta({width, rect.SizeDelta().y});
}

void UiRectExtensions::SetHeight(RectTransform& rect, float height) {
    rect.SetSizeDelta({rect.SizeDelta().x, height});
}

float UiRectExtensions::GetPositionX(const RectTransform& rect, float anchor) {
    // With anchored x 100, width 40 and pivot x 0.5, fraction 0 gives 80 and fraction 1 gives 120.
    return rect.AnchoredPosition().x + rect.SizeDelta().x * (anchor - rect.Pivot().x);
}

float UiRectExtensions::GetPositionY(const RectTransform& rect, float anchor) {
    return rect.AnchoredPosition().y + rect.SizeDelta().y * (anchor - rect.Pivot().y);
}

void UiRectExtensions::SetPosition(RectTransform& rect, float x, float y, float anchorX, float anchorY) {
    const vec2& pivot = rect.Pivot();
    const vec2& size = rect.SizeDelta();
    // Inverse of the getters: x 80 at fraction 0, with width 40 and pivot 0.5, gives anchored x
    // 100.
    rect.SetAnchoredPosition3D({x + (pivot.x - anchorX) * size.x, y + (pivot.y - anchorY) * size.y, 0.0f});
}

void UiRectExtensions::SetAnchoredPositionX(RectTransform& rect, float x) {
    rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void UiRectExtensions::SetAnchoredPositionY(RectTransform& rect, float y) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void UiRectExtensions::TranslateX(RectTransform& rect, float x) {
    TranslateXY(rect, x, 0.0f);
}

void UiRectExtensions::TranslateY(RectTransform& rect, float y) {
    TranslateXY(rect, 0.0f, y);
}

void UiRectExtensions::TranslateXY(RectTransform& rect, float x, float y) {
    rect.SetAnchoredPosition(rect.AnchoredPosition() + vec2(x, y));
}

void UiRectExtensions::SetTouch(RectTransform& button, float paddingLeft, float paddingTop,
                                float paddingRight, float paddingBottom) {
    const platform::Transform& transform = button.GetTransform();
    RectTransform* touch =
        transform.ChildCount() > 0 ? transform.GetChild(0)->Owner().GetComponent<RectTransform>() : nullptr;
    if (!touch) {
        throw std::invalid_argument("SetTouch: \"" + button.Name() +
                                    "\" has no first child with a RectTransform");
    }
    const float width = button.SizeDelta().x;
    const float height = button.SizeDelta().y;
    touch->SetSizeDelta({width + paddingLeft + paddingRight, height + paddingBottom + paddingTop});
    // Must follow the resize, because SetPosition reads the child's size delta. Width 100 with
    // paddings 10 left and 20 right gives size 130 and a left edge at -60, counted from the
    // button's centre.
    SetPosition(*touch, -width / 2.0f - paddingLeft, -height / 2.0f - paddingBottom, 0.0f, 0.0f);
}

}  // namespace Halcor
