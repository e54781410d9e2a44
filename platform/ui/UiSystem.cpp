/*
 * Keeps a flattened copy of the active canvas hierarchy and uses it to place rectangles, to find
 * what lies under a pointer and to draw. LayoutTree walks the scene into lists of entries, groups
 * and nodes that refer to each other by index, parents before children, so later passes are plain
 * forward or backward loops. UpdateLayout decides how much is worked out again, and both
 * ProcessInput and Draw call it before reading the lists. The Inject calls queue input;
 * ProcessInput delivers it, and Deliver turns it into press, drag, click and hover calls made
 * through Send. Handlers run in the middle of this and may change the scene or queue more input,
 * so state is stored before they are called and looked up again afterwards.
 */
#include "ui/UiSystem.h"

#include "core/Log.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiGraphic.h"
#include "ui/UiGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

namespace platform {

namespace {

// The search starts at the parent, so a canvas does not count itself. A nested canvas is laid out
// as part of the outer one's tree; if the outer canvas is disabled, the nested one becomes a root
// of its own.
bool HasCanvasAbove(const SceneObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        for (const auto& component : t->Owner().Components()) {
            if (component->IsActiveAndEnabled() && ComponentAs<Canvas>(component.get())) return true;
        }
    }
    return false;
}

// Disabled handlers do not count, so FindHandler climbs past them to a parent that can answer.
template <typename Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && ComponentAs<Handler>(component.get())) return true;
    }
    return false;
}

// The nearest object from `from` up through its parents with a live handler of this kind.
template <typename Handler>
SceneObject* FindHandler(SceneObject* from) {
    // A null `from` gives null, so the result of a raycast that hit nothing can be passed straight
    // in.
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<Handler>(t->Owner())) return &t->Owner();
    }
    return nullptr;
}

// Marks a slot whose finger has lifted. The slot stays in the list, so the fingers after it keep
// their numbers.
constexpr long long kFreeSlot = -1;

// The turn of an element about the screen's z axis, in radians (counter-clockwise on the screen).
float TurnOf(const Transform& transform) {
    // The angle is read from where the rotation takes the x axis: a quarter turn takes it to (0,
    // 1, 0), and atan2(1, 0) is about 1.571.
    const vec3 x = transform.LocalRotation() * vec3(1.0f, 0.0f, 0.0f);
    // Rounding noise becomes an exact zero, because Inherit compares with zero and Draw can skip
    // masked-out elements only while the turn is the identity. The test on x.x matters: a half
    // turn also has y near 0, but x is -1.
    if (std::abs(x.y) < 1e-6f && x.x > 0.0f) return 0.0f;
    return std::atan2(x.y, x.x);
}

bool HasMask(const SceneObject& object) {
    for (const RectMask* mask : object.GetComponents<RectMask>()) {
        if (mask->IsActiveAndEnabled()) return true;
    }
    return false;
}

ScreenRect Shared(const ScreenRect& a, const ScreenRect& b) {
    ScreenRect shared{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    // Rectangles that do not meet would give a max below the min. Spans 0..10 and 20..30 give min
    // 20 and max 10; raising max to 20 makes the result empty instead of negative in size.
    shared.max = glm::max(shared.max, shared.min);
    return shared;
}

// The pixels a clip rectangle covers: those whose centres lie inside it.
OverlayClip ClipPixels(const ScreenRect& clip) {
    // The clamp keeps the rounded value well within an int, however far away the edge lies.
    auto pixel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, -1.0e7f, 1.0e7f))); };
    const int x0 = pixel(clip.min.x);
    const int y0 = pixel(clip.min.y);
    // The size is the difference of the rounded edges, not a rounded size, so clips that share an
    // edge neither overlap nor leave a gap. A span from 2.4 to 5.4 gives x0 = 2 and width 3:
    // pixels 2, 3 and 4, with centres 2.5 to 4.5.
    return {x0, y0, pixel(clip.max.x) - x0, pixel(clip.max.y) - y0};
}

// Rectangles that merely touch along an edge do not overlap.
bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

// The result applies the new turn first and this one after it. The pivot is therefore given in
// upright layout pixels, as if nothing above the element were turned.
UiSystem::Turn UiSystem::Turn::Then(float radians, const vec2& pivot) const {
    if (radians == 0.0f) return *this;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The turn about the pivot alone: p -> r p + (pivot - r pivot).
    const vec2 r0{c, s};
    const vec2 r1{-s, c};
    // Example: a quarter turn about (10, 0) has r0 = (0, 1) and r1 = (-1, 0), so the pivot goes to
    // (0, 10) and the shift is (10, -10), which brings it back to (10, 0).
    const vec2 shift = pivot - (r0 * pivot.x + r1 * pivot.y);
    Turn turned;
    turned.identity = false;
    turned.column0 = column0 * r0.x + column1 * r0.y;
    turned.column1 = column0 * r1.x + column1 * r1.y;
    // This turn also acts on the inner shift: m (r p + shift) + t = (m r) p + (m shift + t), and
    // the last bracket is Apply(shift).
    turned.offset = Apply(shift);
    return turned;
}

// Wraps the input step already installed, which still runs first. The lambda holds `this`, so the
// system must outlive its place in the runtime; the destructor takes it out again.
UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {
    _previousInput = std::move(runtime.Systems().input);
    runtime.Systems().input = [this] {
        if (_previousInput) _previousInput();
        ProcessInput();
    };
}

// Puts back the step found at construction. Systems stacked on one runtime must therefore be
// destroyed in the reverse order of their construction.
UiSystem::~UiSystem() {
    _runtime.Systems().input = std::move(_previousInput);
}

// ---- Layout ----

void UiSystem::AddCanvas(Canvas& canvas) {
    // Set before the search for duplicates, since a known canvas that is enabled again also needs
    // a new tree layout. Disabled canvases stay in the list; LayoutTree passes over them.
    _treeDirty = true;
    for (const Ref<Canvas>& known : _canvases) {
        if (known.Get() == &canvas) return;
    }
    _canvases.emplace_back(&canvas);
}

void UiSystem::ObjectChanged(SceneObject& object, Change change) {
    if (change == Change::Tree) {
        _treeDirty = true;
    } else if (auto* rect = object.GetComponent<RectTransform>()) {
        // An object without a rectangle needs nothing here: Place hands its parent's rectangle
        // through and ignores its scale.
        rect->MarkLayoutDirty();
    }
}

void UiSystem::UpdateLayout() {
    // Tree changes are heard of in two ways: the flag, set by watched objects and AddCanvas, and
    // the shared count. Either one calls for the full layout, which also covers moved rectangles.
    if (_treeDirty || _seenTree != LayoutChanges::TreeCount()) {
        LayoutTree();
        for (Entry& entry : _entries) Inherit(entry);
        return;
    }
    if (_seenRects != LayoutChanges::RectCount()) LayoutMovedRects();
    // The clips and turns follow from the rectangles and the elements' rotations (an element may turn
    // every frame, a spinning disc): worked out again for an element placed again or turned, and for
    // everything below it; the others' would come out as they are.
    std::size_t below = 0;  // entries before this one lie below an element worked out again
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& entry = _entries[i];
        // Example: if entry 3 has turned and its end is 7, `below` becomes 7 and entries 4 to 6
        // are worked out again without being tested.
        if (i >= below && !entry.placed && !Turned(entry)) continue;
        entry.placed = false;
        Inherit(entry);
        // The maximum is needed because an entry inside a subtree being redone ends no later than
        // the subtree does, and must not shorten the run.
        below = std::max(below, static_cast<std::size_t>(entry.end));
    }
}

bool UiSystem::Turned(const Entry& entry) {
    if (!entry.rect || entry.parent < 0) return false;  // a canvas's own object is never turned
    const quat& rotation = entry.object->GetTransform().LocalRotation();
    // Compares bits, not values. A difference without meaning, such as 0 against -0, costs one
    // needless update, while a NaN does not look changed at every layout.
    return std::memcmp(&rotation, &entry.turnedBy, sizeof rotation) != 0;
}

void UiSystem::LayoutTree() {
    // The flag and counts are taken before the walk, so a change reported during it leaves them
    // out of step and is picked up by the next UpdateLayout.
    _treeDirty = false;
    _seenTree = LayoutChanges::TreeCount();
    _seenRects = LayoutChanges::RectCount();
    ++_treeLayouts;
    _entries.clear();
    _groups.clear();
    _nodes.clear();
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return canvas.Empty(); });
    _roots.clear();
    for (const Ref<Canvas>& canvas : _canvases) {
        // Every canvas's object is watched, so that one that wakes up or goes is heard of.
        canvas->Owner().SetWatcher(this);
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->Owner())) _roots.push_back(canvas.Get());
    }
    // Stable, so canvases with equal sort orders keep the order in which they registered.
    std::stable_sort(_roots.begin(), _roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    const ScreenRect screen{{0.0f, 0.0f}, Screen::Size()};
    for (Canvas* canvas : _roots) {
        const auto index = static_cast<int>(_entries.size());
        Visit(canvas->Owner(), -1, -1, true, true);
        // Visit adds no entry for an inactive object, so there may be no root to fill in.
        if (static_cast<int>(_entries.size()) > index) {
            // A canvas's own rectangle is the screen, in its own units.
            Entry& root = _entries[static_cast<std::size_t>(index)];
            root.screenRect = screen;
            root.pixelsPerUnit = vec2(canvas->ScaleFactor());
            if (root.rect) root.rect->SetLayout(root.screenRect, root.pixelsPerUnit);
        }
    }
    // Rectangles were only linked above; now each is placed below its parent.
    for (Entry& entry : _entries) {
        // Entries are stored parents first, so each parent has its final rectangle by the time its
        // children read it.
        if (entry.parent >= 0) Place(entry);
    }
}

// Appends the object and its subtree depth first, which is also the drawing order. `group`,
// `blocks` and `interactable` are passed by value: what a group on this object changes reaches its
// children but not its siblings.
void UiSystem::Visit(SceneObject& object, int parent, int group, bool blocks, bool interactable) {
    // Set before the activity test, so that an inactive object is heard of when it wakes up. Its
    // children are not visited until then.
    object.SetWatcher(this);
    if (!object.ActiveSelf()) return;
    const auto index = static_cast<int>(_entries.size());
    // This reference holds only until a child is visited, as the vector may then move its storage;
    // that is why `end` is set through the index below.
    Entry& entry = _entries.emplace_back();
    entry.object = &object;
    entry.parent = parent;
    entry.mask = HasMask(object);
    Button* button = nullptr;
    for (const auto& component : object.Components()) {
        Component* owned = component.get();
        if (owned->IsDestroyed()) continue;
        // The rectangle and the button are taken even when disabled. Draw asks the button whether
        // it is enabled each time it uses its tint.
        if (!entry.rect) entry.rect = ComponentAs<RectTransform>(owned);
        if (!button) button = ComponentAs<Button>(owned);
        if (!owned->IsActiveAndEnabled()) continue;
        if (auto* uiGroup = ComponentAs<UiGroup>(owned)) {
            // A second group on the same object becomes the child of the first. Groups are stored
            // after their parents, which lets Draw multiply the alphas in one forward pass.
            _groups.push_back({uiGroup, group, 1.0f});
            group = static_cast<int>(_groups.size()) - 1;
            // Once a group above has turned this off, a group below cannot turn it on again; the
            // same goes for `interactable`.
            blocks = blocks && uiGroup->BlocksRaycasts();
            interactable = interactable && uiGroup->Interactable();
        }
    }
    // A second pass, so that the groups on this object apply to its graphics whatever order the
    // components are in.
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* graphic = ComponentAs<UiGraphic>(component.get())) {
            // The raycast and interactable settings are read here and kept in the node, so a
            // change to them takes effect at the next tree layout.
            _nodes.push_back({Ref<UiGraphic>(graphic), index, group, button,
                              blocks && graphic->RaycastTarget(), interactable});
        }
    }
    for (Transform* child : object.GetTransform().Children())
        Visit(child->Owner(), index, group, blocks, interactable);
    // An object at index 3 with two objects below it gets end 6, so its subtree is the run from 3
    // up to but not including 6.
    _entries[static_cast<std::size_t>(index)].end = static_cast<int>(_entries.size());
}

// The parent must have been placed already, and the entry must have one: roots are filled in by
// LayoutTree.
void UiSystem::Place(Entry& entry) {
    const Entry& parent = _entries[static_cast<std::size_t>(entry.parent)];
    if (!entry.rect) {
        entry.screenRect = parent.screenRect;
        entry.pixelsPerUnit = parent.pixelsPerUnit;
        return;
    }
    const vec2 scale(entry.object->GetTransform().LocalScale());
    entry.screenRect = entry.rect->ComputeRect(parent.screenRect, parent.pixelsPerUnit, scale);
    // Scales multiply on the way down: 2 pixels per unit above and a local scale of 0.5 leave 1
    // for this element and its children.
    entry.pixelsPerUnit = parent.pixelsPerUnit * scale;
    entry.rect->SetLayout(entry.screenRect, entry.pixelsPerUnit);
}

// Reads the parent's `below`, so parents must be worked out first. The entry's own rectangle must
// be up to date too, as the pivot and the mask come from it.
void UiSystem::Inherit(Entry& entry) {
    if (entry.parent < 0) {
        entry.inherited = Inherited{};  // a canvas's own object is neither turned nor clipped
    } else {
        entry.inherited = _entries[static_cast<std::size_t>(entry.parent)].below;
        if (entry.rect) {
            // Stored even when the turn comes out as zero; otherwise Turned would report the same
            // rotation at every layout.
            entry.turnedBy = entry.object->GetTransform().LocalRotation();
            if (const float turn = TurnOf(entry.object->GetTransform()); turn != 0.0f) {
                // The pivot in pixels: a rectangle at (100, 50), 40 by 20, with pivot (0.5, 0.5)
                // turns about (120, 60).
                entry.inherited.turn = entry.inherited.turn.Then(
                    turn, entry.screenRect.min + entry.screenRect.Size() * entry.rect->Pivot());
            }
        }
    }
    // A mask clips what lies below it, not its own graphics.
    entry.below = entry.inherited;
    if (entry.mask) {
        // Nested masks narrow each other: what lies below is clipped to the area they share.
        entry.below.clip = entry.below.clipped ? Shared(entry.below.clip, entry.screenRect) : entry.screenRect;
        entry.below.clipped = true;
    }
}

void UiSystem::LayoutMovedRects() {
    _seenRects = LayoutChanges::RectCount();
    ++_rectLayouts;
    for (std::size_t i = 0; i < _entries.size();) {
        const Entry& entry = _entries[i];
        // Roots are passed over because their rectangle is the screen, set by LayoutTree. Moving
        // on by one entry still examines what lies below a clean rectangle.
        if (!entry.rect || !entry.rect->LayoutDirty() || entry.parent < 0) {
            ++i;
            continue;
        }
        // This rectangle and everything below it, parents first.
        const auto end = static_cast<std::size_t>(entry.end);
        // The whole run is placed whether or not its members are dirty, since each rectangle
        // depends on its parent's. The search then resumes after the run.
        for (std::size_t j = i; j < end; ++j) Place(_entries[j]);
        _entries[i].placed = true;  // and with it everything below it
        i = end;
    }
}

SceneObject* UiSystem::Raycast(const vec2& position) const {
    // Backwards through the drawing order, so the graphic drawn last is tested first.
    for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
        UiGraphic* graphic = node->graphic.Get();
        const Entry& entry = _entries[static_cast<std::size_t>(node->entry)];
        // Handlers may have destroyed or disabled the graphic since the layout, hence the checks
        // on it here. Alpha plays no part: a fully faded graphic can still be hit.
        if (graphic && node->hittable && graphic->IsActiveAndEnabled() && entry.screenRect.Contains(position) &&
            (!entry.inherited.clipped || entry.inherited.clip.Contains(position))) {
            return node->interactable ? &graphic->Owner() : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::Draw(OverlayList& list) {
    UpdateLayout();
    for (Group& group : _groups) {
        // A group's parent comes earlier in the list and already has this frame's value: 0.5
        // inside 0.5 gives 0.25.
        group.alpha = group.group->Alpha() *
                      (group.parent >= 0 ? _groups[static_cast<std::size_t>(group.parent)].alpha : 1.0f);
    }
    for (const Node& node : _nodes) {
        UiGraphic* graphic = node.graphic.Get();
        const float alpha = node.group >= 0 ? _groups[static_cast<std::size_t>(node.group)].alpha : 1.0f;
        if (!graphic || alpha <= 0.0f) continue;
        const Entry& entry = _entries[static_cast<std::size_t>(node.entry)];
        const Inherited& inherited = entry.inherited;
        // An upright element wholly outside its mask is not drawn at all (a long list's far rows).
        if (inherited.clipped && inherited.turn.identity && !Overlaps(entry.screenRect, inherited.clip)) continue;
        GraphicDrawContext context{entry.screenRect, {1.0f, 1.0f, 1.0f, alpha}, entry.pixelsPerUnit};
        if (node.button && node.button->IsActiveAndEnabled()) {
            context.multiplier = Multiply(context.multiplier, node.button->CurrentTint());
        }
        // The clip stays set on the list from one graphic to the next, so it has to be set or
        // cleared for each.
        if (inherited.clipped) {
            list.SetClip(ClipPixels(inherited.clip));
        } else {
            list.ClearClip();
        }
        // Graphics draw themselves upright; the vertices added since this mark are then turned in
        // place.
        const OverlayList::Mark mark = list.End();
        try {
            graphic->Draw(list, context);
            if (!inherited.turn.identity) {
                list.ChangeSince(mark, [&inherited](OverlayVertex& vertex) { vertex.position = inherited.turn.Apply(vertex.position); });
            }
        } catch (const std::exception& error) {
            // One failing graphic does not stop the rest. Errors are told apart by their text, so
            // the same message from another graphic is not logged again.
            std::string message = error.what();
            if (std::find(_drawErrors.begin(), _drawErrors.end(), message) == _drawErrors.end()) {
                Log::Error("ui", "cannot draw \"{}\": {}", graphic->Owner().Name(), message);
                _drawErrors.push_back(std::move(message));
            }
        }
    }
    list.ClearClip();
}

// ---- Input ----

void UiSystem::InjectPointer(int pointerId, const vec2& position, PointerAction action) {
    // Nothing is hit-tested yet: the target is looked up when the event is delivered.
    _queue.push_back({pointerId, position, action});
}

void UiSystem::InjectScroll(const vec2& notches) {
    vec2 position{-1.0e6f};  // a mouse never seen is over nothing
    for (const Pointer& pointer : _pointers) {
        if (pointer.id == kMousePointerId) position = pointer.position;
    }
    // Moves queued before it come first.
    for (const Queued& queued : _queue) {
        // The last queued move wins: with the mouse at (10, 10) and a move to (50, 50) waiting,
        // the wheel turns at (50, 50).
        if (queued.id == kMousePointerId && !queued.scroll) position = queued.position;
    }
    // Deliver looks at the scroll flag before the action, so the Move given here is not acted on.
    _queue.push_back({kMousePointerId, position, PointerAction::Move, true, notches});
}

// Several presses before one input step are reported as a single one.
void UiSystem::InjectBack() { ++_backQueued; }

void UiSystem::ProcessInput() {
    // Runs before the queue is taken, so what it injects is delivered in this same step.
    if (beforeInput) beforeInput();
    UpdateLayout();
    _backThisFrame = _backQueued > 0;
    _backQueued = 0;
    if (_backThisFrame) {
        if (backDelivered) backDelivered();
        backPressed.Raise();
    }

    _delivering.clear();
    _delivering.swap(_queue);  // what handlers inject now waits for the next frame
    for (const Queued& input : _delivering) {
        if (pointerDelivered) pointerDelivered(input.id, input.position, input.action);
        Deliver(input);
    }

    // What lies under a pointer that stood still may have moved or gone; with nothing delivered, nothing
    // has run since the layout above.
    if (_backThisFrame || !_delivering.empty()) UpdateLayout();
    // Hover is refreshed even for pointers that had no event, so a panel that opens under a
    // resting mouse is entered.
    for (std::size_t i = 0; i < _pointers.size(); ++i) {
        Pointer& pointer = _pointers[i];
        SceneObject* hit = Raycast(pointer.position);
        PointerEvent event = MakeEvent(pointer, vec2(0.0f), hit);
        UpdateHover(pointer, hit, event);
    }
}

// Creates the pointer on first use. The reference is lost when another pointer is added or one is
// erased, so Deliver asks again after calling handlers.
UiSystem::Pointer& UiSystem::PointerFor(int id) {
    for (Pointer& pointer : _pointers) {
        if (pointer.id == id) return pointer;
    }
    Pointer& pointer = _pointers.emplace_back();
    pointer.id = id;
    return pointer;
}

// A snapshot: later changes to the pointer do not reach it, so Deliver builds a new one after
// changing the press or drag state.
PointerEvent UiSystem::MakeEvent(const Pointer& pointer, const vec2& delta, SceneObject* hit) const {
    PointerEvent event;
    event.pointerId = pointer.id;
    event.position = pointer.position;
    event.delta = delta;
    event.pressPosition = pointer.pressPosition;
    event.dragging = pointer.dragging;
    event.eligibleForClick = pointer.eligibleForClick;
    event.hit = hit;
    event.pointerPress = pointer.press.Get();
    return event;
}

void UiSystem::UpdateHover(Pointer& pointer, SceneObject* hit, PointerEvent& event) {
    _chain.clear();
    // A null hit leaves the chain empty, so everything hovered before gets its exit call.
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent())
        _chain.emplace_back(&t->Owner());
    if (_chain == pointer.hovered) return;  // still over the same things
    auto contains = [](const std::vector<Ref<SceneObject>>& list, SceneObject* object) {
        return std::any_of(list.begin(), list.end(),
                           [object](const Ref<SceneObject>& entry) { return entry.Get() == object; });
    };
    // The new hover state is stored before the first handler runs, and `pointer` is not touched
    // after that.
    _previous.swap(pointer.hovered);
    pointer.hovered.assign(_chain.begin(), _chain.end());
    // Exits go out before enters, innermost object first. Moving between two buttons on one panel
    // exits the first and enters the second; the panel, in both chains, hears nothing.
    for (const Ref<SceneObject>& old : _previous) {
        if (old && !contains(_chain, old.Get())) {
            Send(old.Get(), &IPointerExitHandler::OnPointerExit, event, "OnPointerExit");
        }
    }
    for (const Ref<SceneObject>& now : _chain) {
        if (now && !contains(_previous, now.Get())) {
            Send(now.Get(), &IPointerEnterHandler::OnPointerEnter, event, "OnPointerEnter");
        }
    }
}

// Calls `method` on every live handler of this kind on `object`; handlers destroyed by an earlier one
// are skipped, and errors are logged by the runtime.
template <typename Handler>
void UiSystem::Send(SceneObject* object, void (Handler::*method)(const PointerEvent&),
                    const PointerEvent& event, const char* hook) {
    if (!object) return;
    std::vector<Ref<Component>> nested;  // only when a handler sends in turn
    const bool outermost = !_sending;
    // A handler may cause another Send while this one is still going through `_targets`; the inner
    // call then uses its own list.
    std::vector<Ref<Component>>& targets = outermost ? _targets : nested;
    _sending = true;
    targets.clear();
    // Targets are collected before the first call, because a handler may add or remove components
    // on the object.
    for (const auto& component : object->Components()) {
        if (component->IsActiveAndEnabled() && ComponentAs<Handler>(component.get()))
            targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* handler = ComponentAs<Handler>(component);
        _runtime.GuardHook(*component, hook, [&] { (handler->*method)(event); });
    }
    targets.clear();
    if (outermost) _sending = false;
}

void UiSystem::DeliverScroll(const Queued& input) {
    SceneObject* hit = Raycast(input.position);
    PointerEvent event = MakeEvent(PointerFor(input.id), vec2(0.0f), hit);
    event.scrollDelta = input.notches;
    // The nearest scroll handler above the hit takes the wheel, so turning it over a row can
    // scroll the list around it.
    Send(FindHandler<IScrollHandler>(hit), &IScrollHandler::OnScroll, event, "OnScroll");
}

void UiSystem::Deliver(const Queued& input) {
    if (input.scroll) {
        DeliverScroll(input);
        return;
    }
    const vec2 delta = input.position - PointerFor(input.id).position;
    PointerFor(input.id).position = input.position;
    SceneObject* hit = Raycast(input.position);
    const int id = input.id;
    // Looks the pointer up afresh at each use, since handlers run between the uses.
    auto pointer = [this, id]() -> Pointer& { return PointerFor(id); };
    PointerEvent event = MakeEvent(pointer(), delta, hit);

    switch (input.action) {
        case PointerAction::Down: {
            if (pointer().down) return;  // a second press without a release
            // Hover comes first, so a finger's OnPointerEnter arrives before its OnPointerDown.
            UpdateHover(pointer(), hit, event);
            Pointer& p = pointer();
            p.down = true;
            p.pressPosition = input.position;
            p.eligibleForClick = true;
            p.dragging = false;
            SceneObject* press = FindHandler<IPointerDownHandler>(hit);
            // Without a handler for presses, the nearest click handler is taken, so an element
            // that handles just clicks can still be clicked.
            if (!press) press = FindHandler<IPointerClickHandler>(hit);
            p.press = press;
            // Found separately from the press: a finger on a button in a scrolling list can press
            // the button and drag the list.
            p.drag = FindHandler<IDragHandler>(hit);
            event = MakeEvent(p, delta, hit);
            Send(p.drag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, event,
                 "OnInitializePotentialDrag");
            event = MakeEvent(pointer(), delta, hit);
            Send(press, &IPointerDownHandler::OnPointerDown, event, "OnPointerDown");
            break;
        }
        case PointerAction::Move: {
            UpdateHover(pointer(), hit, event);
            Pointer& p = pointer();
            if (!p.down || !p.drag) break;
            // Measured from the press position, so slow movement adds up. With a threshold of 10,
            // going from (0, 0) to (6, 8) is a length of 10 and starts the drag.
            if (!p.dragging && glm::length(input.position - p.pressPosition) >= _dragThreshold) {
                // When something else takes over the drag, the pressed object is released and
                // loses its click. An object that is both pressed and dragged keeps it, and is
                // clicked if released over itself.
                if (p.press.Get() != p.drag.Get()) {
                    Send(p.press.Get(), &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
                    p.press.Reset();
                    p.eligibleForClick = false;
                }
                p.dragging = true;
                event = MakeEvent(p, delta, hit);
                Send(p.drag.Get(), &IBeginDragHandler::OnBeginDrag, event, "OnBeginDrag");
            }
            // The move that starts the drag also sends the first OnDrag.
            if (pointer().dragging) {
                event = MakeEvent(pointer(), delta, hit);
                Send(pointer().drag.Get(), &IDragHandler::OnDrag, event, "OnDrag");
            }
            break;
        }
        case PointerAction::Up: {
            if (!pointer().down) {
                UpdateHover(pointer(), hit, event);
                break;
            }
            Pointer& p = pointer();
            const Ref<SceneObject> press = p.press;
            const Ref<SceneObject> drag = p.drag;
            const bool dragging = p.dragging;
            // The click handler nearest to the release must be the pressed object itself. If the
            // press went to a child's down handler, a click handler on its parent gets no click.
            const bool click =
                p.eligibleForClick && press && FindHandler<IPointerClickHandler>(hit) == press.Get();
            // The state is cleared before any handler runs, so from here on the copies above are
            // used instead.
            p.down = false;
            p.press.Reset();
            p.drag.Reset();
            p.dragging = false;
            p.eligibleForClick = false;
            event.pointerPress = press.Get();
            // The press is empty if a drag took over, and Send then does nothing: that object had
            // its OnPointerUp when the drag began.
            Send(press.Get(), &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
            if (click) Send(press.Get(), &IPointerClickHandler::OnPointerClick, event, "OnPointerClick");
            if (dragging && drag) {
                event.dragging = true;
                Send(drag.Get(), &IEndDragHandler::OnEndDrag, event, "OnEndDrag");
            }
            event.dragging = false;
            if (id == kMousePointerId) {
                UpdateHover(pointer(), hit, event);
            } else {
                // A lifted finger leaves whatever it was over, and is forgotten.
                UpdateHover(pointer(), nullptr, event);
                // Erased after the exit calls, which still need the pointer, and found by id
                // because its place in the list may have changed.
                std::erase_if(_pointers, [id](const Pointer& entry) { return entry.id == id; });
            }
            break;
        }
    }
}

// Gives each SDL finger a small number that stays the same while it is down. With fingers in slots
// 0 and 1, lifting the first frees slot 0 for the next finger, and the second remains 1.
int UiSystem::FingerSlot(long long fingerId, bool release) {
    auto found = std::find(_fingers.begin(), _fingers.end(), fingerId);
    int slot = 0;
    if (found != _fingers.end()) {
        slot = static_cast<int>(found - _fingers.begin());
    } else {
        auto free = std::find(_fingers.begin(), _fingers.end(), kFreeSlot);
        if (free == _fingers.end()) free = _fingers.insert(_fingers.end(), kFreeSlot);
        *free = fingerId;
        slot = static_cast<int>(free - _fingers.begin());
    }
    // The slot is freed but its number is still returned, so the release can be reported under the
    // same number as the press.
    if (release) _fingers[static_cast<std::size_t>(slot)] = kFreeSlot;
    return slot;
}

}  // namespace platform
