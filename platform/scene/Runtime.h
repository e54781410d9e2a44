// The scene runtime: scenes by build index, objects and their lifecycle, time, routines, and the one
// function that runs a frame. One runtime is current at a time; behaviours reach it through the
// static facades (Time, Scenes) or Runtime::Current().
#pragma once

#include "core/ContentError.h"
#include "core/Event.h"
#include "scene/Behaviour.h"
#include "scene/BehaviourList.h"
#include "scene/RoutineScheduler.h"
#include "scene/Scene.h"
#include "scene/SceneContent.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

enum class LoadSceneMode { Single, Additive };

enum class StartupStage {
    AfterCodeLoaded,   // before anything else: subscribe to runtime notifications here
    BeforeFirstScene,  // the first scene is about to load
    AfterFirstScene,   // the first scene has loaded and run its creation steps, before its first frame
};

// A scene load in progress. The document is read on the frame after the request; the scene is then
// activated at the end of the first frame in which allowSceneActivation is true.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    Event<AsyncOperation&> completed;

private:
    friend class Runtime;
    int _buildIndex = 0;
    LoadSceneMode _mode = LoadSceneMode::Single;
    float _progress = 0.0f;
    bool _read = false;
    bool _done = false;
};

// Work of the other platform modules, plugged into the frame at its place in the order.
struct FrameSystems {
    std::function<void()> input;                  // poll devices and deliver UI pointer events
    std::function<void(float)> physicsStep;       // one fixed step of the world, delivering trigger contacts
    std::function<void()> network;                // move the web requests on and end the finished ones
    std::function<void(float, float)> tweens;     // scaled and unscaled frame time
    std::function<void(float, float)> animation;  // sample the playing clips: scaled and unscaled frame time
    std::function<void()> audio;                  // refill the streamed sources
    std::function<void()> render;                 // draw the frame
};

class Runtime {
public:
    // Scenes are read and objects cloned through `content` (the asset database of the packaged
    // resources); a runtime made without it can do neither.
    explicit Runtime(std::unique_ptr<SceneContent> content = nullptr);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that is running now; fails when there is none.
    static Runtime& Current();
    static bool HasCurrent();

    TimeState& GetTime() { return _time; }
    SceneContent* Content() const { return _content.get(); }
    FrameSystems& Systems() { return _systems; }
    RoutineScheduler& Routines() { return _routines; }

    // A per-runtime service of another module (the tween engine, the physics world), created on first
    // use with this runtime and destroyed after every object is gone.
    template <typename T>
    T& Extension() {
        auto& slot = _extensions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<ExtensionOf<T>>(*this);
        return static_cast<ExtensionOf<T>&>(*slot).value;
    }
    template <typename T>
    bool HasExtension() const {
        return _extensions.contains(std::type_index(typeid(T)));
    }

    // ---- Start-up ----
    void AddStartupHook(StartupStage stage, std::function<void()> hook);
    // Runs the start-up hooks in their order around the synchronous load of the first scene.
    void Boot(int firstScene);

    // ---- Scenes ----
    // Scene paths by build index, read from the content unless set here.
    void SetBuildList(std::vector<std::string> scenePaths);
    const std::vector<std::string>& BuildList();
    // Loads at the end of the current frame.
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads now: the old scenes are destroyed, the new one is created and enabled, then announced.
    void LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // The document a loaded scene was read from ("Scenes/Game.json"), or its name when it has none.
    std::string DocumentOf(const Scene& scene);
    Scene& ActiveScene();
    void SetActiveScene(Scene& scene);
    // Loaded scenes in load order; the scene of surviving objects is not among them.
    std::vector<Scene*> LoadedScenes() const;
    Scene& PersistentScene() { return *_persistent; }
    // The object's top-level ancestor moves to the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);
    // Raised after a loaded scene's creation and enable steps and before its first frame.
    Event<Scene&, LoadSceneMode> sceneLoaded;

    // ---- Objects ----
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Clones an object or a template's root with its children and components; the clone is created
    // and enabled during the call. The original's world placement is kept unless placed explicitly.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                             bool worldPositionStays = true);
    SceneObject& Instantiate(const SceneObject& original, const vec3& position, const quat& rotation,
                             Transform* parent = nullptr);
    // Destroyed at the end of the frame, children with it.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);

    template <typename T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachActiveObject([&found](SceneObject& object) {
            if (!found) found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        ForEachActiveObject([&found](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) found.push_back(component);
            return true;
        });
        return found;
    }
    // Visits active objects of the loaded scenes, then the surviving ones, depth first; stop by returning
    // false.
    void ForEachActiveObject(const std::function<bool(SceneObject&)>& visit) const;

    // ---- Routines ----
    RoutineHandle StartRoutine(Routine routine, const Object* owner = nullptr);

    // ---- The frame ----
    void RunFrame(double realDeltaSeconds);

    // ---- Application ----
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return _paused; }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Tells behaviours the application quits, then destroys every object.
    void Shutdown();

    // Errors thrown out of behaviour hooks are logged and counted, and the frame goes on; a ContentError
    // goes through to the caller of the frame (or of the load) instead.
    int HookErrorCount() const { return _hookErrors; }

    // ---- Used by objects and components ----
    bool WakeSuspended() const { return _suspendWake > 0; }
    void SuspendWake() { ++_suspendWake; }
    void ResumeWake() { --_suspendWake; }
    void OnComponentLive(Component& component);
    void OnComponentNotLive(Component& component);
    // Forgets a component that is being destroyed, whether or not it ever started.
    void OnComponentDestroyed(Component& component);
    template <typename F>
    void GuardHook(const Component& component, const char* hook, F&& call);
    // For the hooks of going away (disabled, destroyed, quitting): every error is logged, content errors
    // too, so that taking objects down never stops halfway.
    template <typename F>
    void GuardTeardownHook(const Component& component, const char* hook, F&& call);
    // Calls OnTriggerContact(other) on every live behaviour of `object` while `other` lives (the
    // physics world's contacts).
    void DeliverTriggerContact(SceneObject& object, Ref<Collider> other);
    // Room for the walks over an object's children whose hooks may change them (SceneObject's wake,
    // sleep and destroy steps): a walk takes a stretch at the end and gives it back, so that walks
    // allocate nothing once it has grown.
    std::vector<Transform*>& WalkScratch() { return _walkScratch; }

private:
    struct ExtensionBase {
        virtual ~ExtensionBase() = default;
    };
    template <typename T>
    struct ExtensionOf : ExtensionBase {
        explicit ExtensionOf(Runtime& runtime) : value(runtime) {}
        T value;
    };

    void AdvanceClock(double realDeltaSeconds);
    void RunFirstFrames();
    void RunPhysicsSteps();
    void RunUpdates();
    void RunLateUpdates();
    void RunDeferredDestruction();
    void RunPendingLoads();
    void CompactLists();
    void DestroyNow(SceneObject& object);
    // Runs the destroy steps of all these objects and their children, then frees them all.
    void DestroyAllNow(const std::vector<SceneObject*>& roots);
    void Release(SceneObject& object);
    void RemoveComponent(Component& component);
    void ReportHookError(const Component& component, const char* hook, const char* what);
    void ActivateScene(int buildIndex, LoadSceneMode mode);
    SceneContent& RequireContent(const char* what);
    template <typename F>
    void ForEachLiveBehaviour(F&& call);
    // Calls `call` on the started behaviours of a hook's list; those found to leave the hook empty
    // (`idle` set) leave the list instead.
    template <typename F>
    void ForEachHooked(BehaviourList& list, unsigned char idle, F&& call);

    std::unique_ptr<SceneContent> _content;
    TimeState _time;
    FrameSystems _systems;
    RoutineScheduler _routines;

    std::vector<std::unique_ptr<Scene>> _scenes;  // loaded, in load order
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    std::vector<std::string> _buildList;
    bool _buildListRead = false;

    BehaviourList _live{BehaviourListId::Live};                  // enabled behaviours on active objects, in enable order
    BehaviourList _pendingStart{BehaviourListId::PendingStart};  // live but not yet through their first frame
    int _pendingLive = 0;                                        // how many of them are live now
    // The live behaviours whose hook may do something, each list in enable order: a behaviour that
    // leaves a hook as the base class has it is dropped from that hook's list the first time it is seen
    // to, so that a frame only visits the behaviours with work to do.
    BehaviourList _updaters{BehaviourListId::Update};
    BehaviourList _lateUpdaters{BehaviourListId::LateUpdate};
    BehaviourList _physicsSteppers{BehaviourListId::PhysicsStep};
    bool _listsDirty = false;

    std::vector<Ref<SceneObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    // The batch being destroyed while the lists above take new requests (kept, with their room).
    std::vector<Ref<SceneObject>> _destroyingObjects;
    std::vector<Ref<Component>> _destroyingComponents;
    // Scratch stacks, used from their ends (see WalkScratch).
    std::vector<Transform*> _walkScratch;
    std::vector<SceneObject*> _releaseStack;
    std::vector<SceneObject*> _releaseOrder;
    std::vector<Ref<Behaviour>> _contactTargets;
    std::vector<std::pair<int, LoadSceneMode>> _pendingLoads;
    std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;

    std::vector<std::function<void()>> _startupHooks[3];
    int _suspendWake = 0;
    int _hookErrors = 0;
    bool _paused = false;
    bool _quitRequested = false;
    Runtime* _previous = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<ExtensionBase>> _extensions;
};

template <typename F>
void Runtime::GuardHook(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const ContentError&) {
        throw;  // broken content ends the run rather than leaving a half-built scene to play on
    } catch (const std::exception& error) {
        ReportHookError(component, hook, error.what());
    } catch (...) {
        ReportHookError(component, hook, "unknown error");
    }
}

template <typename F>
void Runtime::GuardTeardownHook(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportHookError(component, hook, error.what());
    } catch (...) {
        ReportHookError(component, hook, "unknown error");
    }
}

// Static shortcuts to the current runtime, in the words behaviours use.
class Scenes {
public:
    static void Load(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        Runtime::Current().LoadScene(buildIndex, mode);
    }
    static std::shared_ptr<AsyncOperation> LoadAsync(int buildIndex,
                                                     LoadSceneMode mode = LoadSceneMode::Single) {
        return Runtime::Current().LoadSceneAsync(buildIndex, mode);
    }
    static Scene& Active() { return Runtime::Current().ActiveScene(); }
};

template <typename T>
T* FindObjectOfType() {
    return Runtime::Current().FindObjectOfType<T>();
}

inline void Destroy(SceneObject& object) {
    Runtime::Current().Destroy(object);
}
inline void Destroy(Component& component) {
    Runtime::Current().Destroy(component);
}
inline void DestroyImmediate(SceneObject& object) {
    Runtime::Current().DestroyImmediate(object);
}

}  // namespace platform
