// The UI of one runtime: lays out the canvases' rectangles, routes pointer events (the mouse and every
// touch finger at once) to the top-most element under each pointer, reports the back key, and draws the
// canvases into the screen overlay. It installs itself on the runtime's input step, where queued pointer
// events are delivered; canvases register with it when enabled. Rectangle masks clip the drawing and
// the hits below them, and an element turned about z is drawn turned about its pivot, with what lies
// below it (its hits stay the upright rectangle).
//
// The layout is kept from frame to frame and only what changed is laid out again: the UI watches every
// object it lays out (ObjectWatcher.h), so that a change of activity, components, parents, children or
// scale is heard of, and rectangles and UI settings report their own changes (LayoutChanges.h). A tree
// change lays out the whole tree again; a rectangle that moved is placed again with what lies below it.
// UI groups' alphas are read when drawing, so a fade lays out nothing; turns are read at every layout.
#pragma once

#include "core/Event.h"
#include "render/Overlay.h"
#include "scene/Object.h"
#include "scene/ObjectWatcher.h"
#include "ui/PointerEvents.h"
#include "ui/ScreenRect.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace platform {

class Button;
class Canvas;
class Component;
class RectTransform;
class Runtime;
class SceneObject;
class UiGraphic;
class UiGroup;

enum class PointerAction { Down, Up, Move };

class UiSystem : private ObjectWatcher {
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
    // Lays out what changed since the last layout; nothing when nothing did.
    void UpdateLayout();
    // How many times the whole tree, and how many times moved rectangles, were laid out.
    int TreeLayoutCount() const { return _treeLayouts; }
    int RectLayoutCount() const { return _rectLayouts; }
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
    // One per active object laid out, parents before children, each subtree in one run.
    struct Entry {
        SceneObject* object = nullptr;
        RectTransform* rect = nullptr;  // null: the object takes its parent's rectangle
        int parent = -1;                // -1 for a canvas's own object
        int end = 0;                    // one past the last entry below this one
        ScreenRect screenRect;
        vec2 pixelsPerUnit{1.0f};
        bool mask = false;     // a live rectangle mask clips what lies below it
        Inherited inherited;   // the masks' clip and the turn for its own graphics
        Inherited below;       // and for everything below it
        quat turnedBy = IdentityRotation();  // the local rotation its turn was last read from
        bool placed = false;  // placed again since its clip and turn were last worked out
    };
    // A live UI group, below the group of the entries above it (-1: none).
    struct Group {
        UiGroup* group = nullptr;
        int parent = -1;
        float alpha = 1.0f;  // with the groups above, as of the last drawing
    };
    // A graphic to draw and hit, in drawing order.
    struct Node {
        Ref<UiGraphic> graphic;
        int entry = 0;
        int group = -1;
        Button* button = nullptr;   // on the graphic's object, if any
        bool hittable = false;      // catches rays: a raycast target with every group above blocking
        bool interactable = false;  // takes the events of the rays it catches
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

    void ObjectChanged(SceneObject& object, Change change) override;
    void LayoutTree();
    void LayoutMovedRects();
    void Visit(SceneObject& object, int parent, int group, bool blocks, bool interactable);
    void Place(Entry& entry);
    void Inherit(Entry& entry);
    // True when the element's rotation changed since its turn was last read.
    static bool Turned(const Entry& entry);
    void DeliverScroll(const Queued& input);
    Pointer& PointerFor(int id);
    void Deliver(const Queued& input);
    void UpdateHover(Pointer& pointer, SceneObject* hit, PointerEvent& event);
    template <typename Handler>
    void Send(SceneObject* object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event,
              const char* hook);
    PointerEvent MakeEvent(const Pointer& pointer, const vec2& delta, SceneObject* hit) const;
    int FingerSlot(long long fingerId, bool release);

    Runtime& _runtime;
    std::function<void()> _previousInput;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Canvas*> _roots;
    std::vector<Entry> _entries;
    std::vector<Group> _groups;
    std::vector<Node> _nodes;
    bool _treeDirty = true;
    std::uint64_t _seenTree = 0;
    std::uint64_t _seenRects = 0;
    int _treeLayouts = 0;
    int _rectLayouts = 0;
    std::vector<Pointer> _pointers;
    std::vector<Queued> _queue;
    std::vector<Queued> _delivering;
    std::vector<Ref<SceneObject>> _chain;  // UpdateHover's, kept for its capacity
    std::vector<Ref<SceneObject>> _previous;
    std::vector<Ref<Component>> _targets;  // Send's, while no other Send is running
    bool _sending = false;
    std::vector<long long> _fingers;       // SDL finger ids by slot; kFreeSlot when unused
    std::vector<std::string> _drawErrors;  // reported once each
    int _backQueued = 0;
    bool _backThisFrame = false;
    float _dragThreshold = 10.0f;
};

}  // namespace platform
