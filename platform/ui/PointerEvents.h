// Pointer callbacks of the UI. A behaviour (or any component) on a UI element implements the
// interfaces of the events it wants; the UI system delivers each event to the nearest object, from the
// element under the pointer up through its parents, that has a live component implementing it.
#pragma once

#include "core/Math3d.h"

namespace platform {

class SceneObject;

// The mouse; touch fingers count from 0.
inline constexpr int kMousePointerId = -1;
// A finger pressed by the keyboard's hold key.
inline constexpr int kKeyboardPointerId = -2;
// A finger pressed by code (the autoplay, tests).
inline constexpr int kScriptedPointerId = -3;

struct PointerEvent {
    int pointerId = kMousePointerId;
    vec2 position{0.0f};       // screen pixels, origin at the lower left
    vec2 delta{0.0f};          // movement since the pointer's previous event
    vec2 pressPosition{0.0f};  // where the current press began
    vec2 scrollDelta{0.0f};    // a wheel's turn in notches: y up (away from the player), x right
    bool dragging = false;
    bool eligibleForClick = false;
    SceneObject* hit = nullptr;           // the top-most raycast target under the pointer, if any
    SceneObject* pointerPress = nullptr;  // the object that took the current press, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};
// The release of a press taken by this object, wherever the pointer is.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};
// A press and release both on this object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};
// A press that may become a drag of this object: sent to the drag handler when the press begins,
// before any movement (a scroll view stops coasting under the finger).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEvent& event) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

// The mouse wheel turned over this object (or what lies under the mouse inside it).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

// All of them, each doing nothing unless overridden: for a behaviour that listens to most events.
class IPointerHandler : public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnPointerDown(const PointerEvent&) override {}
    void OnPointerUp(const PointerEvent&) override {}
    void OnPointerClick(const PointerEvent&) override {}
    void OnPointerEnter(const PointerEvent&) override {}
    void OnPointerExit(const PointerEvent&) override {}
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent&) override {}
    void OnEndDrag(const PointerEvent&) override {}
};

}  // namespace platform
