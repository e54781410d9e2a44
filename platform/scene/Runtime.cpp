#include "scene/Runtime.h"

#include "core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace platform {
namespace {
Runtime* currentRuntime = nullptr;

// Holds back creation and enabling while a tree is built, so that every component exists with its
// fields set before the first one is created.
class WakeSuspension {
public:
    explicit WakeSuspension(Runtime& runtime) : _runtime(runtime) { _runtime.SuspendWake(); }
    ~WakeSuspension() { _runtime.ResumeWake(); }
    WakeSuspension(const WakeSuspension&) = delete;
    WakeSuspension& operator=(const WakeSuspension&) = delete;

private:
    Runtime& _runtime;
};
}  // namespace

Runtime::Runtime(std::unique_ptr<SceneContent> content)
    : _content(std::move(content)),
      _routines(_time),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, Scene::Kind::Persistent)),
      _previous(currentRuntime) {
    currentRuntime = this;
    // Objects created before any scene loads go to an untitled scene of their own.
    _scenes.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Loaded));
    _activeScene = _scenes.back().get();
}

Runtime::~Runtime() {
    Shutdown();
    _extensions.clear();
    _content.reset();
    currentRuntime = _previous;
}

Runtime& Runtime::Current() {
    if (!currentRuntime) throw std::logic_error("no scene runtime is running");
    return *currentRuntime;
}

bool Runtime::HasCurrent() {
    return currentRuntime != nullptr;
}

// ---- Start-up ----

void Runtime::AddStartupHook(StartupStage stage, std::function<void()> hook) {
    _startupHooks[static_cast<int>(stage)].push_back(std::move(hook));
}

void Runtime::Boot(int firstScene) {
    for (auto& hook : _startupHooks[static_cast<int>(StartupStage::AfterCodeLoaded)]) hook();
    for (auto& hook : _startupHooks[static_cast<int>(StartupStage::BeforeFirstScene)]) hook();
    LoadSceneNow(firstScene);
    for (auto& hook : _startupHooks[static_cast<int>(StartupStage::AfterFirstScene)]) hook();
}

// ---- Scenes ----

void Runtime::SetBuildList(std::vector<std::string> scenePaths) {
    _buildList = std::move(scenePaths);
    _buildListRead = true;
}

const std::vector<std::string>& Runtime::BuildList() {
    if (!_buildListRead) {
        _buildListRead = true;
        if (_content) _buildList = _content->ReadBuildList();
    }
    return _buildList;
}

void Runtime::LoadScene(int buildIndex, LoadSceneMode mode) {
    _pendingLoads.emplace_back(buildIndex, mode);
}

void Runtime::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        throw std::out_of_range("there is no scene with build index " + std::to_string(buildIndex) +
                                " (the build list has " + std::to_string(list.size()) + ")");
    }
    ActivateScene(buildIndex, mode);
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) {
        throw std::out_of_range("there is no scene with build index " + std::to_string(buildIndex));
    }
    auto operation = std::make_shared<AsyncOperation>();
    operation->_buildIndex = buildIndex;
    operation->_mode = mode;
    _asyncLoads.push_back(operation);
    return operation;
}

void Runtime::ActivateScene(int buildIndex, LoadSceneMode mode) {
    const std::string& path = BuildList()[static_cast<std::size_t>(buildIndex)];
    PreparedScene prepared = RequireContent("read a scene").ReadScene(path);

    if (mode == LoadSceneMode::Single) {
        // Everything of the old scenes goes, except what survives loads.
        for (auto& scene : _scenes) DestroyAllNow(scene->RootObjects());
        _scenes.clear();
    }
    _scenes.push_back(std::make_unique<Scene>(prepared.name, buildIndex, Scene::Kind::Loaded));
    Scene& scene = *_scenes.back();
    _activeScene = &scene;
    {
        WakeSuspension suspension(*this);
        prepared.populate(scene);
    }
    std::vector<SceneObject*> roots = scene.RootObjects();
    for (SceneObject* root : roots) root->Wake();
    sceneLoaded.Raise(scene, mode);
}

std::string Runtime::DocumentOf(const Scene& scene) {
    const auto& list = BuildList();
    const int index = scene.BuildIndex();
    if (index < 0 || index >= static_cast<int>(list.size())) return scene.Name();
    return list[static_cast<std::size_t>(index)] + ".json";
}

SceneContent& Runtime::RequireContent(const char* what) {
    if (!_content) throw std::logic_error(std::string("a runtime made without scene content cannot ") + what);
    return *_content;
}

Scene& Runtime::ActiveScene() {
    if (!_activeScene) {
        _scenes.push_back(std::make_unique<Scene>("Untitled", -1, Scene::Kind::Loaded));
        _activeScene = _scenes.back().get();
    }
    return *_activeScene;
}

void Runtime::SetActiveScene(Scene& scene) {
    _activeScene = &scene;
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) scenes.push_back(scene.get());
    return scenes;
}

void Runtime::DontDestroyOnLoad(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root()->Owner();
    Scene& from = root.GetScene();
    if (&from == _persistent.get() || !from.IsLive()) return;
    from.RemoveRoot(root);
    root.MoveToScene(*_persistent);
    _persistent->AddRoot(root);
}

// ---- Objects ----

SceneObject& Runtime::CreateObject(std::string name, Transform* parent) {
    SceneObject& object = ActiveScene().NewObject(std::move(name));
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    SceneObject* clone = nullptr;
    {
        WakeSuspension suspension(*this);
        Scene& scene = parent ? parent->Owner().GetScene() : ActiveScene();
        clone = &RequireContent("clone objects").Clone(original, scene);
        Transform& transform = clone->GetTransform();
        if (worldPositionStays) {
            const Transform& from = original.GetTransform();
            transform.SetPositionAndRotation(from.Position(), from.Rotation());
            transform.SetLocalScale(from.LossyScale());
            if (parent) transform.SetParent(parent, true);
        } else if (parent) {
            transform.SetParent(parent, false);
        }
    }
    clone->Wake();
    return *clone;
}

SceneObject& Runtime::Instantiate(const SceneObject& original, const vec3& position, const quat& rotation,
                                  Transform* parent) {
    SceneObject* clone = nullptr;
    {
        WakeSuspension suspension(*this);
        Scene& scene = parent ? parent->Owner().GetScene() : ActiveScene();
        clone = &RequireContent("clone objects").Clone(original, scene);
        if (parent) clone->GetTransform().SetParent(parent, false);
        clone->GetTransform().SetPositionAndRotation(position, rotation);
    }
    clone->Wake();
    return *clone;
}

void Runtime::Destroy(SceneObject& object) {
    if (object._pendingDestroy || object._destroyed) return;
    object._pendingDestroy = true;
    _destroyObjects.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
    if (component._destroyed) return;
    _destroyComponents.emplace_back(&component);
}

void Runtime::DestroyImmediate(SceneObject& object) {
    DestroyNow(object);
}

void Runtime::DestroyImmediate(Component& component) {
    RemoveComponent(component);
}

void Runtime::RemoveComponent(Component& component) {
    component.Owner().RemoveComponentNow(component);
}

void Runtime::DestroyNow(SceneObject& object) {
    if (object._destroyed) return;
    object.RunDestroyHooks();
    Release(object);
}

void Runtime::DestroyAllNow(const std::vector<SceneObject*>& roots) {
    // Every destroy step runs before anything is freed, so that one object's step may still reach the
    // others (a popup telling its opener that it is gone, whatever the order of the roots).
    std::vector<Ref<SceneObject>> doomed(roots.begin(), roots.end());
    for (const Ref<SceneObject>& object : doomed) {
        if (SceneObject* live = object.Get(); live && !live->_destroyed) live->RunDestroyHooks();
    }
    for (const Ref<SceneObject>& object : doomed) {
        if (SceneObject* live = object.Get()) Release(*live);
    }
}

void Runtime::Release(SceneObject& object) {
    // Children are owned by the scene too: release the whole subtree, deepest first. The subtree is
    // listed at the end of the scratch lists, which freeing may use in turn beyond that.
    Transform& transform = object.GetTransform();
    transform.DetachFromParent();
    const std::size_t stackBase = _releaseStack.size();
    const std::size_t orderBase = _releaseOrder.size();
    _releaseStack.push_back(&object);
    while (_releaseStack.size() > stackBase) {
        SceneObject* next = _releaseStack.back();
        _releaseStack.pop_back();
        _releaseOrder.push_back(next);
        for (Transform* child : next->GetTransform().Children()) _releaseStack.push_back(&child->Owner());
    }
    for (std::size_t i = _releaseOrder.size(); i > orderBase; --i) {
        SceneObject* doomed = _releaseOrder[i - 1];
        doomed->GetTransform()._children.clear();
        doomed->GetTransform()._parent = nullptr;
        std::unique_ptr<SceneObject> owned = doomed->GetScene().Release(*doomed);
        owned.reset();
    }
    _releaseOrder.resize(orderBase);
}

namespace {
// Depth first, parent before children; a parent found active means its children only need their own flag.
bool WalkActive(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return true;
    if (!visit(object)) return false;
    for (Transform* child : object.GetTransform().Children()) {
        if (!WalkActive(child->Owner(), visit)) return false;
    }
    return true;
}
}  // namespace

void Runtime::ForEachActiveObject(const std::function<bool(SceneObject&)>& visit) const {
    for (const auto& scene : _scenes) {
        for (SceneObject* root : scene->RootObjects()) {
            if (!WalkActive(*root, visit)) return;
        }
    }
    for (SceneObject* root : _persistent->RootObjects()) {
        if (!WalkActive(*root, visit)) return;
    }
}

// ---- Lists of live behaviours ----

void Runtime::OnComponentLive(Component& component) {
    auto* behaviour = ComponentAs<Behaviour>(&component);
    if (!behaviour) return;
    _live.Add(*behaviour);
    if (!(behaviour->_idleHooks & Behaviour::kIdleUpdate)) _updaters.Add(*behaviour);
    if (!(behaviour->_idleHooks & Behaviour::kIdleLateUpdate)) _lateUpdaters.Add(*behaviour);
    if (!(behaviour->_idleHooks & Behaviour::kIdlePhysicsStep)) _physicsSteppers.Add(*behaviour);
    if (!behaviour->_started) {
        if (!_pendingStart.Contains(*behaviour)) _pendingStart.Add(*behaviour);
        ++_pendingLive;
    }
}

void Runtime::OnComponentNotLive(Component& component) {
    auto* behaviour = ComponentAs<Behaviour>(&component);
    if (!behaviour) return;
    _live.Remove(*behaviour);
    _updaters.Remove(*behaviour);
    _lateUpdaters.Remove(*behaviour);
    _physicsSteppers.Remove(*behaviour);
    _listsDirty = true;
    // A behaviour that never started keeps its place in the start list: it starts once enabled again.
    if (!behaviour->_started && _pendingStart.Contains(*behaviour)) --_pendingLive;
}

void Runtime::OnComponentDestroyed(Component& component) {
    auto* behaviour = ComponentAs<Behaviour>(&component);
    if (!behaviour) return;
    _live.Remove(*behaviour);
    _updaters.Remove(*behaviour);
    _lateUpdaters.Remove(*behaviour);
    _physicsSteppers.Remove(*behaviour);
    _pendingStart.Remove(*behaviour);
    _listsDirty = true;
}

void Runtime::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    _live.Compact();
    _pendingStart.Compact();
    _updaters.Compact();
    _lateUpdaters.Compact();
    _physicsSteppers.Compact();
}

template <typename F>
void Runtime::ForEachLiveBehaviour(F&& call) {
    // Behaviours enabled during this pass wait for the next frame.
    const std::size_t count = _live.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _live[i];
        if (behaviour && behaviour->_started) call(*behaviour);
    }
}

template <typename F>
void Runtime::ForEachHooked(BehaviourList& list, unsigned char idle, F&& call) {
    // Behaviours enabled during this pass wait for the next frame.
    const std::size_t count = list.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (!behaviour || !behaviour->_started) continue;
        if (behaviour->_idleHooks & idle) {
            list.Remove(*behaviour);
            _listsDirty = true;
            continue;
        }
        call(*behaviour);
    }
}

void Runtime::DeliverTriggerContact(SceneObject& object, Ref<Collider> other) {
    // A hook may destroy or switch off any of these, the other collider included: check before each call.
    // They are held at the end of the scratch list, given back however the calls end.
    struct Stretch {
        std::vector<Ref<Behaviour>>& list;
        const std::size_t begin = list.size();
        ~Stretch() { list.resize(begin); }
    } targets{_contactTargets};
    for (const auto& component : object.Components()) {
        auto* behaviour = ComponentAs<Behaviour>(component.get());
        if (behaviour && behaviour->_live) _contactTargets.emplace_back(behaviour);
    }
    const std::size_t end = _contactTargets.size();
    for (std::size_t i = targets.begin; i < end; ++i) {
        Behaviour* behaviour = _contactTargets[i].Get();
        Collider* live = other.Get();
        if (!behaviour || !behaviour->_live || !live) continue;
        GuardHook(*behaviour, "OnTriggerContact", [behaviour, live] { behaviour->OnTriggerContact(*live); });
    }
}

void Runtime::ReportHookError(const Component& component, const char* hook, const char* what) {
    ++_hookErrors;
    Log::Error("scene", "{} of a component on \"{}\" failed: {}", hook, component.Owner().Name(), what);
}

// ---- The frame ----

void Runtime::AdvanceClock(double realDeltaSeconds) {
    _time.realtimeSinceStartup += std::max(0.0, realDeltaSeconds);
    float unscaled = std::min(static_cast<float>(std::max(0.0, realDeltaSeconds)), _time.maximumDeltaTime);
    _time.unscaledDeltaTime = unscaled;
    _time.deltaTime = unscaled * _time.timeScale;
    _time.unscaledTime += unscaled;
    _time.time += _time.deltaTime;
    ++_time.frameCount;
}

void Runtime::RunFirstFrames() {
    // Behaviours switched off before their first frame wait in the list; only live ones need a pass.
    if (_pendingLive <= 0) return;
    const std::size_t count = _pendingStart.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _pendingStart[i];
        if (!behaviour || !behaviour->_live || behaviour->_started) continue;
        behaviour->_started = true;
        _pendingStart.Remove(*behaviour);
        --_pendingLive;
        _listsDirty = true;
        GuardHook(*behaviour, "OnFirstFrame", [behaviour] { behaviour->OnFirstFrame(); });
    }
}

void Runtime::RunPhysicsSteps() {
    _time.physicsAccumulator += _time.deltaTime;
    const double step = _time.fixedDeltaTime;
    while (_time.physicsAccumulator + 1e-9 >= step) {
        _time.physicsAccumulator -= step;
        _time.inPhysicsStep = true;
        ForEachHooked(_physicsSteppers, Behaviour::kIdlePhysicsStep, [this](Behaviour& behaviour) {
            GuardHook(behaviour, "OnPhysicsStep", [&behaviour] { behaviour.OnPhysicsStep(); });
        });
        if (_systems.physicsStep) _systems.physicsStep(static_cast<float>(step));
        _time.inPhysicsStep = false;
    }
}

void Runtime::RunUpdates() {
    ForEachHooked(_updaters, Behaviour::kIdleUpdate, [this](Behaviour& behaviour) {
        GuardHook(behaviour, "OnUpdate", [&behaviour] { behaviour.OnUpdate(); });
    });
}

void Runtime::RunLateUpdates() {
    ForEachHooked(_lateUpdaters, Behaviour::kIdleLateUpdate, [this](Behaviour& behaviour) {
        GuardHook(behaviour, "OnLateUpdate", [&behaviour] { behaviour.OnLateUpdate(); });
    });
}

void Runtime::RunDeferredDestruction() {
    // Destroying can ask for more destruction; go on until nothing is left. Each batch is taken out of
    // the request lists first, the two swapping their room so that neither allocates again.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        _destroyingComponents.clear();
        _destroyingComponents.swap(_destroyComponents);
        for (auto& component : _destroyingComponents) {
            if (Component* live = component.Get()) RemoveComponent(*live);
        }
        _destroyingComponents.clear();
        _destroyingObjects.clear();
        _destroyingObjects.swap(_destroyObjects);
        for (auto& object : _destroyingObjects) {
            if (SceneObject* live = object.Get()) DestroyNow(*live);
        }
        _destroyingObjects.clear();
    }
}

void Runtime::RunPendingLoads() {
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto [buildIndex, mode] : loads) LoadSceneNow(buildIndex, mode);

    for (std::size_t i = 0; i < _asyncLoads.size(); ++i) {
        auto operation = _asyncLoads[i];
        if (!operation->_read) {
            // The scene is read in the frame after the request; activation waits for the flag.
            const std::string& path = BuildList()[static_cast<std::size_t>(operation->_buildIndex)];
            RequireContent("read a scene").ReadScene(path);
            operation->_read = true;
            operation->_progress = 0.9f;
            continue;
        }
        if (operation->allowSceneActivation) {
            ActivateScene(operation->_buildIndex, operation->_mode);
            operation->_progress = 1.0f;
            operation->_done = true;
            operation->completed.Raise(*operation);
        }
    }
    std::erase_if(_asyncLoads, [](const auto& operation) { return operation->_done; });
}

void Runtime::RunFrame(double realDeltaSeconds) {
    // 1. Advance the clock: real, unscaled and scaled frame times, each capped.
    AdvanceClock(realDeltaSeconds);
    // 2. Input and UI events.
    if (_systems.input) _systems.input();
    // 3. First frames of behaviours that became live since the last frame.
    RunFirstFrames();
    // 4. Physics steps at the fixed step on scaled time, each delivering its trigger contacts.
    RunPhysicsSteps();
    // 5. Per-frame updates.
    RunUpdates();
    // 6. Web requests move on; those that ended are delivered, so the routines waiting for them resume now.
    if (_systems.network) _systems.network();
    // 7. Routines whose wait is over.
    _routines.Step();
    // 8. Tweens.
    if (_systems.tweens) _systems.tweens(_time.deltaTime, _time.unscaledDeltaTime);
    // 9. Animation clips, sampled over what the updates and tweens set.
    if (_systems.animation) _systems.animation(_time.deltaTime, _time.unscaledDeltaTime);
    // 10. The after-update step.
    RunLateUpdates();
    // 11. Audio stream refill.
    if (_systems.audio) _systems.audio();
    // 12. Rendering.
    if (_systems.render) _systems.render();
    // 13. Deferred destruction.
    RunDeferredDestruction();
    CompactLists();
    // 14. Scene loads asked for during the frame, and asynchronous loads that are ready.
    RunPendingLoads();
}

// ---- Routines ----

RoutineHandle Runtime::StartRoutine(Routine routine, const Object* owner) {
    return RoutineHandle(_routines.Start(std::move(routine), owner));
}

// ---- Application ----

void Runtime::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    ForEachLiveBehaviour([this, paused](Behaviour& behaviour) {
        GuardHook(behaviour, "OnApplicationPause",
                  [&behaviour, paused] { behaviour.OnApplicationPause(paused); });
    });
}

void Runtime::Shutdown() {
    const std::size_t count = _live.Size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = _live[i];
        if (behaviour)
            GuardTeardownHook(*behaviour, "OnApplicationQuit", [behaviour] { behaviour->OnApplicationQuit(); });
    }
    std::vector<SceneObject*> roots;
    for (auto& scene : _scenes)
        roots.insert(roots.end(), scene->RootObjects().begin(), scene->RootObjects().end());
    roots.insert(roots.end(), _persistent->RootObjects().begin(), _persistent->RootObjects().end());
    DestroyAllNow(roots);
    _scenes.clear();
    _activeScene = nullptr;
    _routines.StopAll();
    _live.Clear();
    _pendingStart.Clear();
    _updaters.Clear();
    _lateUpdaters.Clear();
    _physicsSteppers.Clear();
    _pendingLive = 0;
    _destroyObjects.clear();
    _destroyComponents.clear();
    _contactTargets.clear();
    // Loads asked for before the end (one that failed halfway among them) are not picked up again.
    _pendingLoads.clear();
    _asyncLoads.clear();
}

}  // namespace platform
