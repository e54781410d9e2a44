// A scroll view: its object's rectangle is the view, and one child rectangle, the content, moves inside
// it. A drag moves the content with the finger and lets it coast on when released (slowing down), the
// mouse wheel moves it by steps, and a touch stops it coasting. At the ends the content either follows
// the finger on a rubber band and springs back (Elastic), stops (Clamped) or goes on (Unrestricted).
// A press that turns into a drag is taken from the button it began on, so the button does not click.
// The view's object usually carries a RectMask, so that the content is seen only inside the view, and
// a raycast-target image, so that a drag may begin between the rows.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "ui/PointerEvents.h"
#include "ui/RectTransform.h"

#include <array>
#include <utility>

namespace platform {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

inline auto EnumNames(ScrollMovement) {
    return std::array<std::pair<ScrollMovement, const char*>, 3>{{{ScrollMovement::Unrestricted, "Unrestricted"},
                                                                 {ScrollMovement::Elastic, "Elastic"},
                                                                 {ScrollMovement::Clamped, "Clamped"}}};
}

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    RW_TYPE_NAME("platform.ScrollRect");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    ScrollMovement MovementType() const { return _movementType; }
    void SetMovementType(ScrollMovement type) { _movementType = type; }

    // Canvas units per second the content coasts at.
    const vec2& Velocity() const { return _velocity; }
    void SetVelocity(const vec2& velocity) { _velocity = velocity; }
    bool Dragging() const { return _dragging; }

    // How far the content lies beyond its ends now, in canvas units (zero when it covers the view as it
    // should): the move that would bring it back.
    vec2 Overshoot() const { return OffsetFor(vec2(0.0f)); }
    // Where the view shows the content: 0 at the start (top or left), 1 at the end; 0 when the content
    // fits the view.
    vec2 NormalizedPosition() const;
    // Moves the content so that `child` (a rectangle inside it) is wholly in view, as little as needed,
    // and stops any coasting.
    void ScrollIntoView(const RectTransform& child);

    void OnInitializePotentialDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    // Times and shares within their ranges, steps above 0.
    void CheckFields(FieldChecks& checks) const;

    static void Describe(StructFields<ScrollRect>& fields) {
        fields.Field("content", &ScrollRect::_content)
            .Field("horizontal", &ScrollRect::_horizontal)
            .Field("vertical", &ScrollRect::_vertical)
            .Field("movementType", &ScrollRect::_movementType)
            .Field("elasticity", &ScrollRect::_elasticity)
            .Field("inertia", &ScrollRect::_inertia)
            .Field("decelerationRate", &ScrollRect::_decelerationRate)
            .Field("wheelStep", &ScrollRect::_wheelStep);
    }

protected:
    // Checks the content: a rectangle directly below the view.
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    // The view's rectangle and the content's, in the view's canvas units with the view's lower left at
    // the origin, as the content would stand at `position`.
    struct Bounds {
        vec2 viewSize{0.0f};
        vec2 contentMin{0.0f};
        vec2 contentMax{0.0f};
    };
    Bounds BoundsAt(const vec2& position) const;
    // The move that brings the content, shifted by `delta` from where it stands, back within its ends.
    vec2 OffsetFor(const vec2& delta) const;
    vec2 Axes() const { return {_horizontal ? 1.0f : 0.0f, _vertical ? 1.0f : 0.0f}; }
    // Screen pixels to the view's canvas units.
    vec2 ToUnits(const vec2& pixels) const;
    void MoveContent(vec2 position);
    bool Usable() const;

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
    ScrollMovement _movementType = ScrollMovement::Elastic;
    float _elasticity = 0.1f;         // seconds the content takes to spring back from beyond an end
    bool _inertia = true;             // coasts on after a release
    float _decelerationRate = 0.135f;  // the share of its speed coasting content keeps after a second
    float _wheelStep = 120.0f;        // canvas units per notch of the mouse wheel

    vec2 _velocity{0.0f};
    bool _dragging = false;
    int _dragPointer = 0;
    vec2 _dragStartPointer{0.0f};  // canvas units
    vec2 _dragStartContent{0.0f};
    vec2 _previousPosition{0.0f};
    bool _hasPrevious = false;
};

}  // namespace platform
