/*
 * Moves objects and their components through creation, enabling, disabling and destruction,
 * parents before children. Each step works from the flags _created, _live and _destroyed, so
 * running a walk twice over the same object doesn't repeat a hook. Flags are set before the hook
 * they belong to is called, because hooks may call back into these functions. The runtime is told
 * of every change of _live, which keeps its lists of behaviours in step.
 */
#include "scene/SceneObject.h"

#include "scene/Behaviour.h"
#include "scene/Runtime.h"
#include "scene/Scene.h"

#include <algorithm>

namespace platform {
namespace {

// The children of a transform as they were when the walk reached it, held at the end of the runtime's
// walk scratch: hooks run by the walk may re-parent or destroy children, and the walk goes on over the
// ones it started with. Nested walks take their stretches beyond this one's.
class ChildrenSnapshot {
public:
    // Stores positions rather than pointers, since a nested walk may grow the scratch and move its
    // storage. With 5 entries in use and 3 children, this walk holds 5 to 7 and a nested one
    // begins at 8.
    ChildrenSnapshot(Runtime& runtime, const Transform& transform)
        : _scratch(runtime.WalkScratch()), _begin(_scratch.size()) {
        _scratch.insert(_scratch.end(), transform.Children().begin(), transform.Children().end());
        _end = _scratch.size();
    }
    // Cuts back to where this walk began, which is right only because nested walks end first.
    ~ChildrenSnapshot() { _scratch.resize(_begin); }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::size_t Count() const { return _end - _begin; }
    Transform& operator[](std::size_t index) const { return *_scratch[_begin + index]; }

private:
    std::vector<Transform*>& _scratch;
    std::size_t _begin;
    std::size_t _end;
};

}  // namespace

SceneObject::SceneObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene), _transform(*this) {}

SceneObject::~SceneObject() {
    // Components die first so that their handles read empty before the object's do.
    _components.clear();
}

// Climbs to the root on each call; nothing is cached, so a hook's change to any ancestor shows at
// once.
bool SceneObject::ActiveInHierarchy() const {
    if (!_activeSelf || _destroyed || !_scene->IsLive()) return false;
    const Transform* parent = _transform.Parent();
    return parent == nullptr || parent->Owner().ActiveInHierarchy();
}

// Counts, per thread, the switches of an object's own flag to on, even when an inactive parent
// keeps it asleep.
thread_local std::uint64_t SceneObject::t_activations = 0;

// Compares the state in the hierarchy before and after the switch. Under an inactive parent both
// are false, so only the flag changes and the parent's later Wake reaches this object.
void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    if (active) ++t_activations;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive) Sleep();
    if (!wasActive && isActive) Wake();
    NotifyWatcher(ObjectWatcher::Change::Tree);
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    component->_owner = this;
    Component& reference = *component;
    _components.push_back(std::move(component));
    NotifyWatcher(ObjectWatcher::Change::Tree);
    // Wake walks the whole object again, but components already created and live are passed over.
    // While waking is suspended the component just joins and waits for a later Wake.
    if (_scene->IsLive() && !Runtime::Current().WakeSuspended()) Wake();
    return reference;
}

void SceneObject::Wake() {
    if (!ActiveInHierarchy()) return;
    Runtime& runtime = Runtime::Current();
    if (runtime.WakeSuspended()) return;
    // Goes by index because a hook may add components and so reallocate the vector.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        if (component->_destroyed) continue;
        if (!component->_created) {
            // Set ahead of the call: an OnCreate that adds a component re-enters Wake here and
            // would otherwise run a second time.
            component->_created = true;
            runtime.GuardHook(*component, "OnCreate", [component] { component->OnCreate(); });
        }
        // OnCreate may have removed and freed this component, so its address is compared with the
        // slot before it is read again.
        if (i >= _components.size() || _components[i].get() != component) continue;
        if (component->_enabled && !component->_live && !component->_destroyed && ActiveInHierarchy()) {
            // Live before OnEnabled runs, so a component that disables itself there still gets its
            // OnDisabled.
            component->_live = true;
            NotifyWatcher(ObjectWatcher::Change::Tree);
            runtime.OnComponentLive(*component);
            runtime.GuardHook(*component, "OnEnabled", [component] { component->OnEnabled(); });
        }
    }
    const ChildrenSnapshot children(runtime, _transform);
    for (std::size_t i = 0; i < children.Count(); ++i) {
        // Asked again for each child, as a hook of an earlier one may have deactivated this
        // object.
        if (ActiveInHierarchy()) children[i].Owner().Wake();
    }
}

void SceneObject::Sleep() {
    Runtime& runtime = Runtime::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* component = _components[i].get();
        // Comes before the live check, so routines of a disabled component stop too.
        runtime.Routines().StopOwnedBy(component);
        if (!component->_live) continue;
        component->_live = false;
        NotifyWatcher(ObjectWatcher::Change::Tree);
        runtime.OnComponentNotLive(*component);
        runtime.GuardTeardownHook(*component, "OnDisabled", [component] { component->OnDisabled(); });
    }
    const ChildrenSnapshot children(runtime, _transform);
    for (std::size_t i = 0; i < children.Count(); ++i) children[i].Owner().Sleep();
}

// Sleep covers the whole subtree first, so its OnDisabled hooks run before the first OnDestroyed.
// Memory is not freed here.
void SceneObject::RunDestroyHooks() {
    Runtime& runtime = Runtime::Current();
    Sleep();
    // From here ActiveInHierarchy is false for this object and its descendants, so the remaining
    // hooks cannot wake them.
    _destroyed = true;
    NotifyWatcher(ObjectWatcher::Change::Tree);
    for (auto& owned : _components) {
        Component* component = owned.get();
        if (component->_destroyed) continue;
        component->_destroyed = true;
        runtime.OnComponentDestroyed(*component);
        // A component that never had OnCreate gets no OnDestroyed.
        if (component->_created) {
            runtime.GuardTeardownHook(*component, "OnDestroyed", [component] { component->OnDestroyed(); });
        }
    }
    const ChildrenSnapshot children(runtime, _transform);
    for (std::size_t i = 0; i < children.Count(); ++i) children[i].Owner().RunDestroyHooks();
}

void SceneObject::RemoveComponentNow(Component& component) {
    Runtime& runtime = Runtime::Current();
    runtime.Routines().StopOwnedBy(&component);
    if (component._live) {
        component._live = false;
        runtime.OnComponentNotLive(component);
        runtime.GuardTeardownHook(component, "OnDisabled", [&component] { component.OnDisabled(); });
    }
    if (!component._destroyed) {
        component._destroyed = true;
        runtime.OnComponentDestroyed(component);
        if (component._created) {
            runtime.GuardTeardownHook(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
        }
    }
    auto it = std::find_if(_components.begin(), _components.end(),
                           [&component](const auto& owned) { return owned.get() == &component; });
    // Frees the component; the reference must not be used after this.
    if (it != _components.end()) _components.erase(it);
    NotifyWatcher(ObjectWatcher::Change::Tree);
}

// Passes ownership for the whole subtree while addresses stay the same. Root lists are not
// touched, so the caller has to update them.
void SceneObject::MoveToScene(Scene& scene) {
    if (_scene == &scene) return;
    std::unique_ptr<SceneObject> self = _scene->Release(*this);
    scene.Adopt(std::move(self));
    for (Transform* child : _transform.Children()) child->Owner().MoveToScene(scene);
}

// ---- Components ----

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

const std::string& Component::Name() const { return _owner->Name(); }

// Always throws, with text such as "Scenes/Game.json: Door(Hinge).speed: message". The parentheses
// are dropped when no type name is found.
void Component::FailField(std::string_view field, const std::string& message, std::string_view typeName) const {
    std::string where = Runtime::Current().DocumentOf(_owner->GetScene()) + ": " + _owner->Name();
    if (typeName.empty()) typeName = RegisteredTypeName();
    if (!typeName.empty()) where += "(" + std::string(typeName) + ")";
    throw ContentError(where + "." + std::string(field) + ": " + message);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // A component read from a document is switched before it joins its object.
    if (_owner) _owner->NotifyWatcher(ObjectWatcher::Change::Tree);
    // Enabling before OnCreate has run only records the flag, and Wake does the rest. Testing
    // _created first also keeps a component without an owner from reaching _owner.
    if (!enabled && _live) {
        Runtime& runtime = Runtime::Current();
        _live = false;
        runtime.OnComponentNotLive(*this);
        runtime.GuardTeardownHook(*this, "OnDisabled", [this] { OnDisabled(); });
    } else if (enabled && !_live && _created && !_destroyed && _owner->ActiveInHierarchy()) {
        Runtime& runtime = Runtime::Current();
        _live = true;
        runtime.OnComponentLive(*this);
        runtime.GuardHook(*this, "OnEnabled", [this] { OnEnabled(); });
    }
}

// ---- Behaviours ----

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Owned by this behaviour, so Sleep and RemoveComponentNow stop it.
    return Runtime::Current().StartRoutine(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Behaviour::StopAllRoutines() { Runtime::Current().Routines().StopOwnedBy(this); }

}  // namespace platform
