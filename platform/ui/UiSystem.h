// The UI of one runtime: lays out the canvases' rectangles, routes pointer events (the mouse and every
// touch finger at once) to the top-most element under each pointer, reports the back key, and draws the
// canvases into the screen overlay. It installs itself on the runtime's input step, where queued pointer
// events are delivered; canvases register with it when enabled. Rectangle masks clip the drawing and
// the hits below them, and an element turned about z is drawn turned about its pivot, with what lies
// below it (its hits stay the upright rectangle).
#pragma once

#include "core/Event.h"
#include "render/Overlay.h"
#include "scene/Object.h"
#include "ui/PointerEvents.h"
#include "ui/ScreenRect.h"

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

class Canvas;
class Runtime;
class SceneObject;
class UiGraphic;

enum class PointerAction { Down, Up, Move };

class UiSystem {
public:
    explicit UiSystem(Runtime& runtime);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // ---- Feeding input (delivered at the next input step) ----
    // A pointer event in screen pixels (origin at the lower left): kMousePointerId for the mouse, 0 and
    // up for fingers. A finger is forgotten when it comes up; the mouse stays and keeps hovering.
    void InjectPointer(int pointerId, const vec2& position, PointerAction action);
    // The mouse wheel turned by `notches` (y up: away from the player) where the mouse is.
    void InjectScroll(const vec2& notches);
    void InjectBack();
    // Turns an SDL event into the calls above: mouse buttons, motion (in window coordinates, scaled to
    // the screen's pixels) and wheel, fingers (normalised), Escape and the Android back key. The screen size
    // follows the window's drawable size on resizes.
    void HandleSdlEvent(const SDL_Event& event);

    // Delivers the queued input; the runtime's input step calls it.
    void ProcessInput();

    // ---- Recording and replaying input ----
    // Called at the start of every input step, before the queued input is delivered: a replay queues
    // the input of the frame here.
    std::function<void()> beforeInput;
    // Called with every pointer event as it is delivered, and once for a frame whose back key went
    // down: a recording keeps them.
    std::function<void(int pointerId, const vec2& position, PointerAction action)> pointerDelivered;
    std::function<void()> backDelivered;

    // ---- The back key ----
    Event<> backPressed;
    // The back key went down since the previous input step.
    bool BackPressedThisFrame() const { return _backThisFrame; }

    // ---- Layout, hits and drawing ----
    void UpdateLayout();
    // The top-most raycast target under `position` in the last layout, or null. A target inside a
    // non-interactable UI group still catches the ray but takes no events: then null as well, so that
    // nothing below it is reached.
    SceneObject* Raycast(const vec2& position) const;
    // Lays out, then appends every canvas's graphics to `list`, bottom canvas first, parents before
    // children, siblings in order.
    void Draw(OverlayList& list);

    // Movement (pixels) before a press becomes a drag.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Registered by Canvas when it is enabled.
    void AddCanvas(Canvas& canvas);

private:
    // A turn of the screen's plane: p -> m p + t (pixels), from the elements turned above a node.
    struct Turn {
        vec2 column0{1.0f, 0.0f};
        vec2 column1{0.0f, 1.0f};
        vec2 offset{0.0f};
        bool identity = true;
        vec2 Apply(const vec2& p) const { return column0 * p.x + column1 * p.y + offset; }
        // This turn after a turn by `radians` about `pivot`.
        Turn Then(float radians, const vec2& pivot) const;
    };
    // What the elements above impose on everything below them.
    struct Inherited {
        bool clipped = false;
        ScreenRect clip;
        Turn turn;
    };
    struct Node {
        Ref<UiGraphic> graphic;
        ScreenRect rect;
        vec2 pixelsPerUnit{1.0f};
        float alpha = 1.0f;
        bool hittable = false;      // catches rays: a raycast target with every group above blocking
        bool interactable = false;  // takes the events of the rays it catches
        Inherited inherited;        // the masks' clip and the turn above it
    };
    struct Pointer {
        int id = 0;
        vec2 position{0.0f};
        bool down = false;
        vec2 pressPosition{0.0f};
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        std::vector<Ref<SceneObject>> hovered;  // the hit element and its parents
    };
    struct Queued {
        int id;
        vec2 position;
        PointerAction action;
        bool scroll = false;  // a wheel's turn by `notches` at `position`
        vec2 notches{0.0f};
    };

    void LayoutObject(SceneObject& object, const ScreenRect& parentRect, const vec2& parentPixelsPerUnit,
                      float alpha, bool blocks, bool interactable, bool canvasRoot, const Inherited& inherited);
    void DeliverScroll(const Queued& input);
    Pointer& PointerFor(int id);
    void Deliver(const Queued& input);
    void UpdateHover(Pointer& pointer, SceneObject* hit, PointerEvent& event);
    PointerEvent MakeEvent(const Pointer& pointer, const vec2& delta, SceneObject* hit) const;
    int FingerSlot(long long fingerId, bool release);

    Runtime& _runtime;
    std::function<void()> _previousInput;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Node> _nodes;
    std::vector<Pointer> _pointers;
    std::vector<Queued> _queue;
    std::vector<long long> _fingers;  // SDL finger ids by slot; kFreeSlot when unused
    std::vector<std::string> _drawErrors;  // reported once each
    int _backQueued = 0;
    bool _backThisFrame = false;
    float _dragThreshold = 10.0f;
};

}  // namespace platform
