// The rectangle of a UI element: anchors and pivot as fractions, anchored position and size delta in
// canvas units, and the corner offsets derived from them. The UI system's layout fills in where the
// rectangle lies on the screen (ScreenRectangle, world corners, Contains), parents before children.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "ui/LayoutChanges.h"
#include "ui/ScreenRect.h"

#include <array>

namespace platform {

class RectTransform : public Component {
    RW_TYPE_NAME("platform.RectTransform");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const vec2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const vec2& anchor) { Change(_anchorMin, anchor); }
    const vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const vec2& anchor) { Change(_anchorMax, anchor); }

    // The pivot's position relative to the anchors' reference point.
    const vec2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const vec2& position) { Change(_anchoredPosition, position); }
    vec3 AnchoredPosition3D() const { return {_anchoredPosition, _anchoredPositionZ}; }
    void SetAnchoredPosition3D(const vec3& position) {
        Change(_anchoredPosition, vec2(position));
        _anchoredPositionZ = position.z;
    }

    // The size beyond the distance between the anchors (with both anchors together: the size).
    const vec2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const vec2& size) { Change(_sizeDelta, size); }

    // The point the rectangle is placed, scaled and rotated by, as fractions of its size.
    const vec2& Pivot() const { return _pivot; }
    void SetPivot(const vec2& pivot) { Change(_pivot, pivot); }

    // The lower-left corner relative to the lower-left anchor.
    vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    // Moves the lower-left corner and keeps the upper-right one.
    void SetOffsetMin(const vec2& offsetMin) {
        vec2 shift = offsetMin - OffsetMin();
        if (shift == vec2(0.0f)) return;
        _sizeDelta -= shift;
        _anchoredPosition += shift * (vec2(1.0f) - _pivot);
        MarkLayoutDirty();
    }
    // The upper-right corner relative to the upper-right anchor.
    vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (vec2(1.0f) - _pivot); }
    // Moves the upper-right corner and keeps the lower-left one.
    void SetOffsetMax(const vec2& offsetMax) {
        vec2 shift = offsetMax - OffsetMax();
        if (shift == vec2(0.0f)) return;
        _sizeDelta += shift;
        _anchoredPosition += shift * _pivot;
        MarkLayoutDirty();
    }

    // Asks the UI to place this rectangle and everything below it again at its next layout (the
    // setters above do; so does a scale change on the object).
    void MarkLayoutDirty() {
        _layoutDirty = true;
        LayoutChanges::Rects();
    }
    bool LayoutDirty() const { return _layoutDirty; }

    // ---- Layout results, in screen pixels (valid after the UI system's last layout) ----
    const ScreenRect& ScreenRectangle() const { return _screenRect; }
    // The rectangle's size in its own canvas units.
    vec2 RectSize() const { return _screenRect.Size() / _pixelsPerUnit; }
    // Screen pixels per canvas unit at this rectangle (the canvas scale times the scales above it).
    const vec2& PixelsPerUnit() const { return _pixelsPerUnit; }
    // Lower left, upper left, upper right, lower right.
    std::array<vec2, 4> WorldCorners() const {
        return {_screenRect.min, vec2(_screenRect.min.x, _screenRect.max.y), _screenRect.max,
                vec2(_screenRect.max.x, _screenRect.min.y)};
    }
    bool Contains(const vec2& screenPoint) const { return _screenRect.Contains(screenPoint); }

    // Where this rectangle lies inside `parent` (pixels), given the parent's pixels per canvas unit and
    // this object's own scale (applied about the pivot).
    ScreenRect ComputeRect(const ScreenRect& parent, const vec2& parentPixelsPerUnit,
                           const vec2& scale) const {
        const vec2 parentSize = parent.Size();
        ScreenRect rect{parent.min + parentSize * _anchorMin + OffsetMin() * parentPixelsPerUnit,
                        parent.min + parentSize * _anchorMax + OffsetMax() * parentPixelsPerUnit};
        const vec2 pivot = rect.min + rect.Size() * _pivot;
        rect.min = pivot + (rect.min - pivot) * scale;
        rect.max = pivot + (rect.max - pivot) * scale;
        return rect;
    }
    void SetLayout(const ScreenRect& rect, const vec2& pixelsPerUnit) {
        _screenRect = rect;
        _pixelsPerUnit = pixelsPerUnit;
        _layoutDirty = false;
    }

    static void Describe(StructFields<RectTransform>& fields) {
        fields.Field("anchorMin", &RectTransform::_anchorMin)
            .Field("anchorMax", &RectTransform::_anchorMax)
            .Field("anchoredPosition", &RectTransform::_anchoredPosition)
            .Field("anchoredPositionZ", &RectTransform::_anchoredPositionZ)
            .Field("sizeDelta", &RectTransform::_sizeDelta)
            .Field("pivot", &RectTransform::_pivot);
    }

private:
    void Change(vec2& field, const vec2& value) {
        if (field == value) return;
        field = value;
        MarkLayoutDirty();
    }

    vec2 _anchorMin{0.5f, 0.5f};
    vec2 _anchorMax{0.5f, 0.5f};
    vec2 _anchoredPosition{0.0f, 0.0f};
    float _anchoredPositionZ = 0.0f;
    vec2 _sizeDelta{100.0f, 100.0f};
    vec2 _pivot{0.5f, 0.5f};

    ScreenRect _screenRect;
    vec2 _pixelsPerUnit{1.0f};
    bool _layoutDirty = true;
};

}  // namespace platform
