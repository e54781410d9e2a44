// Shortcuts on a UI rectangle: size, the points at fractions across it, placing it by such a point,
// moving its anchored position, and enlarging a button's touch area through its first child.
#pragma once

#include "core/TypeName.h"
#include "ui/RectTransform.h"

namespace Halcor {

struct UiRectExtensions {
    RW_TYPE_NAME("Halcor.UiRectExtensions");
    using RectTransform = platform::RectTransform;

    static void SetWidth(RectTransform& rect, float width);
    static void SetHeight(RectTransform& rect, float height);

    // The x of the point at fraction `anchor` across the rectangle: anchored x + size x * (anchor - pivot x).
    static float GetPositionX(const RectTransform& rect, float anchor);
    static float GetPositionY(const RectTransform& rect, float anchor);
    static float GetLeft(const RectTransform& rect) { return GetPositionX(rect, 0.0f); }
    static float GetCenter(const RectTransform& rect) { return GetPositionX(rect, 0.5f); }
    static float GetRight(const RectTransform& rect) { return GetPositionX(rect, 1.0f); }
    static float GetBottom(const RectTransform& rect) { return GetPositionY(rect, 0.0f); }
    static float GetMiddle(const RectTransform& rect) { return GetPositionY(rect, 0.5f); }
    static float GetTop(const RectTransform& rect) { return GetPositionY(rect, 1.0f); }

    // Moves the rectangle so that its point at fractions (anchorX, anchorY) lands at (x, y); the anchored
    // position's z becomes 0.
    static void SetPosition(RectTransform& rect, float x, float y, float anchorX, float anchorY);
    static void SetCenter(RectTransform& rect, float x, float y) { SetPosition(rect, x, y, 0.5f, 0.5f); }
    static void SetBottomLeft(RectTransform& rect, float x, float y) { SetPosition(rect, x, y, 0.0f, 0.0f); }
    static void SetBottomRight(RectTransform& rect, float x, float y) { SetPosition(rect, x, y, 1.0f, 0.0f); }
    static void SetBottom(RectTransform& rect, float x, float y) { SetPosition(rect, x, y, 0.5f, 0.0f); }

    static void SetAnchoredPositionX(RectTransform& rect, float x);
    static void SetAnchoredPositionY(RectTransform& rect, float y);
    static void TranslateX(RectTransform& rect, float x);
    static void TranslateY(RectTransform& rect, float y);
    static void TranslateXY(RectTransform& rect, float x, float y);

    // Enlarges a button's touch area, the UI rectangle of its first child, by the paddings around the
    // button's own size. Throws std::invalid_argument when there is no such child rectangle.
    static void SetTouch(RectTransform& button, float paddingLeft, float paddingTop, float paddingRight,
                         float paddingBottom);
};

}  // namespace Halcor
