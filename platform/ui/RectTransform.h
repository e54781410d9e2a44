// The rectangle of a UI element: anchors and pivot as fractions, anchored position and size delta in
// canvas units, and the corner offsets derived from them. Layout and drawing read it; it holds data only.
#pragma once

#include "assets/FieldCodec.h"
#include "core/Math3d.h"
#include "core/TypeName.h"
#include "scene/Component.h"

namespace platform {

class RectTransform : public Component {
    RW_TYPE_NAME("platform.RectTransform");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    const vec2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const vec2& anchor) { _anchorMin = anchor; }
    const vec2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const vec2& anchor) { _anchorMax = anchor; }

    // The pivot's position relative to the anchors' reference point.
    const vec2& AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const vec2& position) { _anchoredPosition = position; }
    vec3 AnchoredPosition3D() const { return {_anchoredPosition, _anchoredPositionZ}; }
    void SetAnchoredPosition3D(const vec3& position) {
        _anchoredPosition = vec2(position);
        _anchoredPositionZ = position.z;
    }

    // The size beyond the distance between the anchors (with both anchors together: the size).
    const vec2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const vec2& size) { _sizeDelta = size; }

    // The point the rectangle is placed, scaled and rotated by, as fractions of its size.
    const vec2& Pivot() const { return _pivot; }
    void SetPivot(const vec2& pivot) { _pivot = pivot; }

    // The lower-left corner relative to the lower-left anchor.
    vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    // Moves the lower-left corner and keeps the upper-right one.
    void SetOffsetMin(const vec2& offsetMin) {
        vec2 shift = offsetMin - OffsetMin();
        _sizeDelta -= shift;
        _anchoredPosition += shift * (vec2(1.0f) - _pivot);
    }
    // The upper-right corner relative to the upper-right anchor.
    vec2 OffsetMax() const { return _anchoredPosition + _sizeDelta * (vec2(1.0f) - _pivot); }
    // Moves the upper-right corner and keeps the lower-left one.
    void SetOffsetMax(const vec2& offsetMax) {
        vec2 shift = offsetMax - OffsetMax();
        _sizeDelta += shift;
        _anchoredPosition += shift * _pivot;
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
    vec2 _anchorMin{0.5f, 0.5f};
    vec2 _anchorMax{0.5f, 0.5f};
    vec2 _anchoredPosition{0.0f, 0.0f};
    float _anchoredPositionZ = 0.0f;
    vec2 _sizeDelta{100.0f, 100.0f};
    vec2 _pivot{0.5f, 0.5f};
};

}  // namespace platform
