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
#include <exception>

namespace platform {

namespace {

bool HasCanvasAbove(const SceneObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        for (Canvas* canvas : t->Owner().GetComponents<Canvas>()) {
            if (canvas->IsActiveAndEnabled()) return true;
        }
    }
    return false;
}

template <typename Handler>
bool HasHandler(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
    }
    return false;
}

// The nearest object from `from` up through its parents with a live handler of this kind.
template <typename Handler>
SceneObject* FindHandler(SceneObject* from) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        if (HasHandler<Handler>(t->Owner())) return &t->Owner();
    }
    return nullptr;
}

// Calls `method` on every live handler of this kind on `object`; handlers destroyed by an earlier one
// are skipped, and errors are logged by the runtime.
template <typename Handler>
void Send(Runtime& runtime, SceneObject* object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event,
          const char* hook) {
    if (!object) return;
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(component);
        runtime.GuardHook(*component, hook, [&] { (handler->*method)(event); });
    }
}

constexpr long long kFreeSlot = -1;

// The turn of an element about the screen's z axis, in radians (counter-clockwise on the screen).
float TurnOf(const Transform& transform) {
    const vec3 x = transform.LocalRotation() * vec3(1.0f, 0.0f, 0.0f);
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
    shared.max = glm::max(shared.max, shared.min);
    return shared;
}

// The pixels a clip rectangle covers: those whose centres lie inside it.
OverlayClip ClipPixels(const ScreenRect& clip) {
    auto pixel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, -1.0e7f, 1.0e7f))); };
    const int x0 = pixel(clip.min.x);
    const int y0 = pixel(clip.min.y);
    return {x0, y0, pixel(clip.max.x) - x0, pixel(clip.max.y) - y0};
}

bool Overlaps(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

UiSystem::Turn UiSystem::Turn::Then(float radians, const vec2& pivot) const {
    if (radians == 0.0f) return *this;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The turn about the pivot alone: p -> r p + (pivot - r pivot).
    const vec2 r0{c, s};
    const vec2 r1{-s, c};
    const vec2 shift = pivot - (r0 * pivot.x + r1 * pivot.y);
    Turn turned;
    turned.identity = false;
    turned.column0 = column0 * r0.x + column1 * r0.y;
    turned.column1 = column0 * r1.x + column1 * r1.y;
    turned.offset = Apply(shift);
    return turned;
}

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {
    _previousInput = std::move(runtime.Systems().input);
    runtime.Systems().input = [this] {
        if (_previousInput) _previousInput();
        ProcessInput();
    };
}

UiSystem::~UiSystem() { _runtime.Systems().input = std::move(_previousInput); }

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& known : _canvases) {
        if (known.Get() == &canvas) return;
    }
    _canvases.emplace_back(&canvas);
}

// ---- Layout ----

void UiSystem::UpdateLayout() {
    _nodes.clear();
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return canvas.Empty(); });
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& canvas : _canvases) {
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->Owner())) roots.push_back(canvas.Get());
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    const ScreenRect screen{{0.0f, 0.0f}, Screen::Size()};
    for (Canvas* canvas : roots) {
        LayoutObject(canvas->Owner(), screen, vec2(canvas->ScaleFactor()), 1.0f, true, true, true, Inherited{});
    }
}

void UiSystem::LayoutObject(SceneObject& object, const ScreenRect& parentRect, const vec2& parentPixelsPerUnit,
                            float alpha, bool blocks, bool interactable, bool canvasRoot, const Inherited& above) {
    if (!object.ActiveSelf()) return;
    ScreenRect rect = parentRect;
    vec2 pixelsPerUnit = parentPixelsPerUnit;
    auto* rectTransform = object.GetComponent<RectTransform>();
    if (rectTransform && !canvasRoot) {
        const vec2 scale(object.GetTransform().LocalScale());
        rect = rectTransform->ComputeRect(parentRect, parentPixelsPerUnit, scale);
        pixelsPerUnit = parentPixelsPerUnit * scale;
    }
    if (rectTransform) rectTransform->SetLayout(rect, pixelsPerUnit);
    Inherited inherited = above;
    if (rectTransform && !canvasRoot) {
        if (const float turn = TurnOf(object.GetTransform()); turn != 0.0f) {
            inherited.turn = above.turn.Then(turn, rect.min + rect.Size() * rectTransform->Pivot());
        }
    }

    for (UiGroup* group : object.GetComponents<UiGroup>()) {
        if (!group->IsActiveAndEnabled()) continue;
        alpha *= group->Alpha();
        blocks = blocks && group->BlocksRaycasts();
        interactable = interactable && group->Interactable();
    }
    for (UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
        if (!graphic->IsActiveAndEnabled()) continue;
        _nodes.push_back({Ref<UiGraphic>(graphic), rect, pixelsPerUnit, alpha, blocks && graphic->RaycastTarget(),
                          interactable, inherited});
    }
    // A mask clips what lies below it, not its own graphics.
    if (HasMask(object)) {
        inherited.clip = inherited.clipped ? Shared(inherited.clip, rect) : rect;
        inherited.clipped = true;
    }
    for (Transform* child : object.GetTransform().Children()) {
        LayoutObject(child->Owner(), rect, pixelsPerUnit, alpha, blocks, interactable, false, inherited);
    }
}

SceneObject* UiSystem::Raycast(const vec2& position) const {
    for (auto node = _nodes.rbegin(); node != _nodes.rend(); ++node) {
        UiGraphic* graphic = node->graphic.Get();
        if (graphic && node->hittable && graphic->IsActiveAndEnabled() && node->rect.Contains(position) &&
            (!node->inherited.clipped || node->inherited.clip.Contains(position))) {
            return node->interactable ? &graphic->Owner() : nullptr;
        }
    }
    return nullptr;
}

void UiSystem::Draw(OverlayList& list) {
    UpdateLayout();
    for (const Node& node : _nodes) {
        UiGraphic* graphic = node.graphic.Get();
        if (!graphic || node.alpha <= 0.0f) continue;
        const Inherited& inherited = node.inherited;
        // An upright element wholly outside its mask is not drawn at all (a long list's far rows).
        if (inherited.clipped && inherited.turn.identity && !Overlaps(node.rect, inherited.clip)) continue;
        GraphicDrawContext context{node.rect, {1.0f, 1.0f, 1.0f, node.alpha}, node.pixelsPerUnit};
        if (auto* button = graphic->GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
            context.multiplier = Multiply(context.multiplier, button->CurrentTint());
        }
        if (inherited.clipped) {
            list.SetClip(ClipPixels(inherited.clip));
        } else {
            list.ClearClip();
        }
        const OverlayList::Mark mark = list.End();
        try {
            graphic->Draw(list, context);
            if (!inherited.turn.identity) {
                list.ChangeSince(mark, [&inherited](OverlayVertex& vertex) { vertex.position = inherited.turn.Apply(vertex.position); });
            }
        } catch (const std::exception& error) {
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
    _queue.push_back({pointerId, position, action});
}

void UiSystem::InjectScroll(const vec2& notches) {
    vec2 position{-1.0e6f};  // a mouse never seen is over nothing
    for (const Pointer& pointer : _pointers) {
        if (pointer.id == kMousePointerId) position = pointer.position;
    }
    // Moves queued before it come first.
    for (const Queued& queued : _queue) {
        if (queued.id == kMousePointerId && !queued.scroll) position = queued.position;
    }
    _queue.push_back({kMousePointerId, position, PointerAction::Move, true, notches});
}

void UiSystem::InjectBack() { ++_backQueued; }

void UiSystem::ProcessInput() {
    if (beforeInput) beforeInput();
    UpdateLayout();
    _backThisFrame = _backQueued > 0;
    _backQueued = 0;
    if (_backThisFrame) {
        if (backDelivered) backDelivered();
        backPressed.Raise();
    }

    std::vector<Queued> queue;
    queue.swap(_queue);
    for (const Queued& input : queue) {
        if (pointerDelivered) pointerDelivered(input.id, input.position, input.action);
        Deliver(input);
    }

    // What lies under a pointer that stood still may have moved or gone.
    UpdateLayout();
    for (std::size_t i = 0; i < _pointers.size(); ++i) {
        Pointer& pointer = _pointers[i];
        SceneObject* hit = Raycast(pointer.position);
        PointerEvent event = MakeEvent(pointer, vec2(0.0f), hit);
        UpdateHover(pointer, hit, event);
    }
}

UiSystem::Pointer& UiSystem::PointerFor(int id) {
    for (Pointer& pointer : _pointers) {
        if (pointer.id == id) return pointer;
    }
    Pointer& pointer = _pointers.emplace_back();
    pointer.id = id;
    return pointer;
}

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
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = hit ? &hit->GetTransform() : nullptr; t; t = t->Parent()) chain.emplace_back(&t->Owner());
    auto contains = [](const std::vector<Ref<SceneObject>>& list, SceneObject* object) {
        return std::any_of(list.begin(), list.end(), [object](const Ref<SceneObject>& entry) { return entry.Get() == object; });
    };
    const std::vector<Ref<SceneObject>> previous = std::move(pointer.hovered);
    pointer.hovered = chain;
    for (const Ref<SceneObject>& old : previous) {
        if (old && !contains(chain, old.Get())) {
            Send(_runtime, old.Get(), &IPointerExitHandler::OnPointerExit, event, "OnPointerExit");
        }
    }
    for (const Ref<SceneObject>& now : chain) {
        if (now && !contains(previous, now.Get())) {
            Send(_runtime, now.Get(), &IPointerEnterHandler::OnPointerEnter, event, "OnPointerEnter");
        }
    }
}

void UiSystem::DeliverScroll(const Queued& input) {
    SceneObject* hit = Raycast(input.position);
    PointerEvent event = MakeEvent(PointerFor(input.id), vec2(0.0f), hit);
    event.scrollDelta = input.notches;
    Send(_runtime, FindHandler<IScrollHandler>(hit), &IScrollHandler::OnScroll, event, "OnScroll");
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
    auto pointer = [this, id]() -> Pointer& { return PointerFor(id); };
    PointerEvent event = MakeEvent(pointer(), delta, hit);

    switch (input.action) {
        case PointerAction::Down: {
            if (pointer().down) return;  // a second press without a release
            UpdateHover(pointer(), hit, event);
            Pointer& p = pointer();
            p.down = true;
            p.pressPosition = input.position;
            p.eligibleForClick = true;
            p.dragging = false;
            SceneObject* press = FindHandler<IPointerDownHandler>(hit);
            if (!press) press = FindHandler<IPointerClickHandler>(hit);
            p.press = press;
            p.drag = FindHandler<IDragHandler>(hit);
            event = MakeEvent(p, delta, hit);
            Send(_runtime, p.drag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag, event,
                 "OnInitializePotentialDrag");
            event = MakeEvent(pointer(), delta, hit);
            Send(_runtime, press, &IPointerDownHandler::OnPointerDown, event, "OnPointerDown");
            break;
        }
        case PointerAction::Move: {
            UpdateHover(pointer(), hit, event);
            Pointer& p = pointer();
            if (!p.down || !p.drag) break;
            if (!p.dragging && glm::length(input.position - p.pressPosition) >= _dragThreshold) {
                if (p.press.Get() != p.drag.Get()) {
                    Send(_runtime, p.press.Get(), &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
                    p.press.Reset();
                    p.eligibleForClick = false;
                }
                p.dragging = true;
                event = MakeEvent(p, delta, hit);
                Send(_runtime, p.drag.Get(), &IBeginDragHandler::OnBeginDrag, event, "OnBeginDrag");
            }
            if (pointer().dragging) {
                event = MakeEvent(pointer(), delta, hit);
                Send(_runtime, pointer().drag.Get(), &IDragHandler::OnDrag, event, "OnDrag");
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
            const bool click = p.eligibleForClick && press && FindHandler<IPointerClickHandler>(hit) == press.Get();
            p.down = false;
            p.press.Reset();
            p.drag.Reset();
            p.dragging = false;
            p.eligibleForClick = false;
            event.pointerPress = press.Get();
            Send(_runtime, press.Get(), &IPointerUpHandler::OnPointerUp, event, "OnPointerUp");
            if (click) Send(_runtime, press.Get(), &IPointerClickHandler::OnPointerClick, event, "OnPointerClick");
            if (dragging && drag) {
                event.dragging = true;
                Send(_runtime, drag.Get(), &IEndDragHandler::OnEndDrag, event, "OnEndDrag");
            }
            event.dragging = false;
            if (id == kMousePointerId) {
                UpdateHover(pointer(), hit, event);
            } else {
                // A lifted finger leaves whatever it was over, and is forgotten.
                UpdateHover(pointer(), nullptr, event);
                std::erase_if(_pointers, [id](const Pointer& entry) { return entry.id == id; });
            }
            break;
        }
    }
}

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
    if (release) _fingers[static_cast<std::size_t>(slot)] = kFreeSlot;
    return slot;
}

}  // namespace platform
