#include "ui/ScrollRect.h"

#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/VerticalLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Below this (canvas units) the content counts as within its ends; below this speed it stops.
constexpr float kEndTolerance = 0.001f;
constexpr float kStopSpeed = 1.0f;

// How far content dragged `over` units beyond an end shows: less and less of each further unit, never
// more than the view's size.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return over;
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` towards `target` that takes about `smoothTime` seconds;
// `speed` carries the spring's speed from frame to frame. It never passes the target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (next > target)) {
        next = target;
        speed = 0.0f;
    }
    return next;
}

}  // namespace

void ScrollRect::OnCreate() {
    auto* view = Owner().GetComponent<RectTransform>();
    if (!view) FailField("content", "a scroll view needs a UI rectangle on its own object", TypeName);
    if (_content && _content->GetTransform().Parent() != &GetTransform()) {
        FailField("content", fmt::format("\"{}\" must be a rectangle directly inside the scroll view \"{}\"",
                                         _content->Owner().Name(), Owner().Name()),
                  TypeName);
    }
}

void ScrollRect::CheckFields(FieldChecks& checks) const {
    checks.Within("elasticity", _elasticity, 0.0f, 10.0f);
    checks.Require(_decelerationRate >= 0.0f && _decelerationRate < 1.0f, "decelerationRate",
                   fmt::format("must be from 0 up to (not including) 1, got {:g}", _decelerationRate));
    checks.Positive("wheelStep", _wheelStep);
    checks.AtMost("wheelStep", _wheelStep, 10000.0f);
}

void ScrollRect::OnDisabled() {
    _dragging = false;
    _velocity = vec2(0.0f);
    _hasPrevious = false;
}

ScrollRect::Bounds ScrollRect::BoundsAt(const vec2& position) const {
    Bounds bounds;
    if (auto* view = Owner().GetComponent<RectTransform>()) bounds.viewSize = view->RectSize();
    if (!_content) return bounds;
    const RectTransform& c = *_content;
    vec2 min = bounds.viewSize * c.AnchorMin() + position - c.SizeDelta() * c.Pivot();
    vec2 max = bounds.viewSize * c.AnchorMax() + position + c.SizeDelta() * (vec2(1.0f) - c.Pivot());
    const vec2 scale(_content->GetTransform().LocalScale());
    const vec2 pivot = min + (max - min) * c.Pivot();
    bounds.contentMin = pivot + (min - pivot) * scale;
    bounds.contentMax = pivot + (max - pivot) * scale;
    return bounds;
}

vec2 ScrollRect::OffsetFor(const vec2& delta) const {
    vec2 offset{0.0f};
    if (!_content || _movementType == ScrollMovement::Unrestricted) return offset;
    const Bounds bounds = BoundsAt(_content->AnchoredPosition() + delta);
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0.0f) continue;
        float min = bounds.contentMin[axis];
        float max = bounds.contentMax[axis];
        const float view = bounds.viewSize[axis];
        // Content smaller than the view stands where its pivot puts it, as if it filled the view.
        if (const float excess = view - (max - min); excess > 0.0f) {
            const float pivot = _content->Pivot()[axis];
            min -= excess * pivot;
            max += excess * (1.0f - pivot);
        }
        const float towardsMax = view - max;  // > 0: the content's far end has come inside the view
        const float towardsMin = -min;        // < 0: the content's near end has come inside the view
        if (axis == 1) {
            // Vertically the top wins: a list starts at its first row.
            if (towardsMax > kEndTolerance) {
                offset[axis] = towardsMax;
            } else if (towardsMin < -kEndTolerance) {
                offset[axis] = towardsMin;
            }
        } else if (towardsMin < -kEndTolerance) {
            offset[axis] = towardsMin;
        } else if (towardsMax > kEndTolerance) {
            offset[axis] = towardsMax;
        }
    }
    return offset;
}

vec2 ScrollRect::ToUnits(const vec2& pixels) const {
    auto* view = Owner().GetComponent<RectTransform>();
    const vec2 ppu = view ? view->PixelsPerUnit() : vec2(1.0f);
    return pixels / glm::max(ppu, vec2(1e-6f));
}

void ScrollRect::MoveContent(vec2 position) {
    if (!_content) return;
    const vec2 current = _content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) _content->SetAnchoredPosition(position);
}

bool ScrollRect::Usable() const { return _content && IsActiveAndEnabled(); }

vec2 ScrollRect::NormalizedPosition() const {
    if (!_content) return vec2(0.0f);
    const Bounds bounds = BoundsAt(_content->AnchoredPosition());
    const vec2 hidden = (bounds.contentMax - bounds.contentMin) - bounds.viewSize;
    vec2 normalized{0.0f};
    if (hidden.x > 0.0f) normalized.x = -bounds.contentMin.x / hidden.x;
    if (hidden.y > 0.0f) normalized.y = (bounds.contentMax.y - bounds.viewSize.y) / hidden.y;
    return normalized;
}

void ScrollRect::ScrollIntoView(const RectTransform& child) {
    if (!_content) return;
    if (child.GetTransform().Parent() != &_content->GetTransform()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a row of the scroll view \"{}\"", child.Owner().Name(),
                                                Owner().Name()));
    }
    // The rows stand where the content's layout puts them now.
    if (auto* layout = _content->Owner().GetComponent<VerticalLayout>()) layout->Arrange();
    const vec2 current = _content->AnchoredPosition();
    const Bounds bounds = BoundsAt(current);
    const ScreenRect contentRect{bounds.contentMin, bounds.contentMax};
    const vec2 contentScale(_content->GetTransform().LocalScale());
    const ScreenRect row = child.ComputeRect(contentRect, contentScale, vec2(child.GetTransform().LocalScale()));
    vec2 move{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
        if (Axes()[axis] == 0.0f) continue;
        const float view = bounds.viewSize[axis];
        // The start of the list (its top, or its left) wins when the row is larger than the view.
        if (axis == 1) {
            if (row.max.y > view) {
                move.y = view - row.max.y;
            } else if (row.min.y < 0.0f) {
                move.y = -row.min.y;
            }
        } else if (row.min.x < 0.0f) {
            move.x = -row.min.x;
        } else if (row.max.x > view) {
            move.x = view - row.max.x;
        }
    }
    vec2 position = current + move;
    position += OffsetFor(position - current);
    _velocity = vec2(0.0f);
    MoveContent(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEvent&) {
    // A finger on coasting content holds it.
    _velocity = vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!Usable() || _dragging) return;
    _dragging = true;
    _dragPointer = event.pointerId;
    _dragStartPointer = ToUnits(event.position);
    _dragStartContent = _content->AnchoredPosition();
    _velocity = vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!_dragging || event.pointerId != _dragPointer || !Usable()) return;
    const vec2 current = _content->AnchoredPosition();
    vec2 position = _dragStartContent + (ToUnits(event.position) - _dragStartPointer) * Axes();
    position = position * Axes() + current * (vec2(1.0f) - Axes());
    const vec2 offset = OffsetFor(position - current);
    position += offset;
    if (_movementType == ScrollMovement::Elastic) {
        // Past an end the content follows the finger less and less.
        const vec2 viewSize = BoundsAt(current).viewSize;
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
        }
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(const PointerEvent& event) {
    if (!_dragging || event.pointerId != _dragPointer) return;
    _dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!Usable() || _dragging) return;
    vec2 notches = event.scrollDelta;
    // A wheel that only turns one way scrolls a view that only goes the other.
    if (!_vertical && notches.x == 0.0f) notches.x = -notches.y;
    const vec2 current = _content->AnchoredPosition();
    // Away from the player shows what lies above; to the right what lies to the right.
    vec2 position = current + vec2(-notches.x, -notches.y) * _wheelStep * Axes();
    // The wheel stops at the ends rather than springing back from them.
    position += OffsetFor(position - current);
    _velocity = vec2(0.0f);
    MoveContent(position);
}

void ScrollRect::OnLateUpdate() {
    if (!_content) return;
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0.0f) return;
    const vec2 current = _content->AnchoredPosition();
    if (!_dragging) {
        const vec2 offset = OffsetFor(vec2(0.0f));
        if (offset != vec2(0.0f) || _velocity != vec2(0.0f)) {
            vec2 position = current;
            for (int axis = 0; axis < 2; ++axis) {
                if (Axes()[axis] == 0.0f) {
                    _velocity[axis] = 0.0f;
                    continue;
                }
                if (_movementType == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                    // The spring keeps its own speed, however slow, so that it gets all the way back.
                    float speed = _velocity[axis];
                    position[axis] = SmoothDamp(current[axis], current[axis] + offset[axis], speed, _elasticity, dt);
                    _velocity[axis] = speed;
                } else if (_inertia) {
                    _velocity[axis] *= std::pow(_decelerationRate, dt);
                    if (std::abs(_velocity[axis]) < kStopSpeed) _velocity[axis] = 0.0f;
                    position[axis] += _velocity[axis] * dt;
                } else {
                    _velocity[axis] = 0.0f;
                }
            }
            if (_movementType == ScrollMovement::Clamped) {
                const vec2 back = OffsetFor(position - current);
                position += back;
                for (int axis = 0; axis < 2; ++axis) {
                    if (back[axis] != 0.0f) _velocity[axis] = 0.0f;
                }
            }
            MoveContent(position);
        }
    } else if (_inertia && _hasPrevious) {
        // While dragged, the speed follows the finger's, smoothed over a few frames.
        const vec2 speed = (current - _previousPosition) / dt;
        _velocity = glm::mix(_velocity, speed, std::min(1.0f, dt * 10.0f));
    }
    _previousPosition = _content->AnchoredPosition();
    _hasPrevious = true;
}

}  // namespace platform
