/*
 * Runs a scene change behind an overlay as a cycle from Idle through FadeIn, Loading and FadeOut
 * back to Idle. The static requests fetch or build the single manager and hand over to Load, which
 * starts the cycle, keeps one follow-up request or drops it. Delayed calls end both fades, while
 * the per-frame update ends Loading once the asynchronous load is done. Init has to run before the
 * first Load, since it registers the states and enters Idle.
 */
#include "framework/transitions/SceneTransitionManager.h"

#include "framework/transitions/SceneTransitionConfig.h"
#include "framework/util/SceneObjectExtensions.h"

#include "tween/Tweens.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace Halcor {
namespace {

// The playback speed that plays a clip of `length` seconds in `duration` seconds; a duration of 0
// jumps to the clip's end.
float SpeedFor(float length, float duration) {
    // A clip of 1 second with a duration of 0.2 gets speed 5.
    return duration > 0.0f ? length / duration : std::numeric_limits<float>::max();
}

}  // namespace

void SceneTransitionManager::LoadScene(int sceneIndex) {
    LazyInit().Load(sceneIndex);
}

void SceneTransitionManager::ReloadScene() {
    LazyInit().Reload();
}

// Wakes the overlay on each request, whether it was just built or already existed. A failed build
// throws and leaves no manager registered, so the next request tries again.
SceneTransitionManager& SceneTransitionManager::LazyInit() {
    if (_instance.Empty()) {
        platform::SceneObject* templ = SceneTransitionConfig::Template();
        if (!templ) throw std::runtime_error("the scene transition config has no overlay template");
        platform::SceneObject& overlay = SceneObjectExtensions::Create(*templ, nullptr, true);
        auto* manager = overlay.GetComponent<SceneTransitionManager>();
        if (!manager) {
            platform::Runtime::Current().DestroyImmediate(overlay);
            throw std::runtime_error("the scene transition overlay has no " + std::string(TypeName));
        }
        _instance = manager;
        manager->Init();
    }
    SceneTransitionManager& manager = *_instance;
    manager.CacheSceneObject().SetActive(true);
    return manager;
}

void SceneTransitionManager::Init() {
    _animaton = CacheSceneObject().GetComponentInChildren<platform::Animation>(true);
    const platform::AnimationState* fadeIn = _animaton ? _animaton->State(StrFadeIn) : nullptr;
    const platform::AnimationState* fadeOut = _animaton ? _animaton->State(StrFadeOut) : nullptr;
    if (!fadeIn || !fadeOut) {
        // The template is broken: leave nothing behind that a later request would pick up.
        platform::SceneObject& overlay = CacheSceneObject();
        _instance = nullptr;
        platform::Runtime::Current().DestroyImmediate(overlay);
        throw std::runtime_error("the scene transition overlay needs an animation player with the clips \"" +
                                 StrFadeIn + "\" and \"" + StrFadeOut + "\"");
    }
    _fadeInAnimSpeed = SpeedFor(fadeIn->length, SceneTransitionConfig::FadeInDuration());
    _fadeOutAnimSpeed = SpeedFor(fadeOut->length, SceneTransitionConfig::FadeOutDuration());

    platform::Runtime::Current().DontDestroyOnLoad(CacheSceneObject());

    _stateMachine.AddState(State::FadeIn, [this] { State_OnFadeInStart(); });
    _stateMachine.AddState(State::Loading, {}, [this] { State_OnLoadingUpdate(); });
    _stateMachine.AddState(State::FadeOut, [this] { State_OnFadeOutStart(); });
    _stateMachine.AddState(State::Idle);
    // Load reads the current state, which throws until one has been entered.
    _stateMachine.SetCurrentState(State::Idle);
}

void SceneTransitionManager::Load(int sceneIndex) {
    if (_stateMachine.CurrentState() != State::Idle) {
        // The old scene's requests are dropped; the first one of the scene just brought in waits for
        // the end of the fade-out (a boot scene asks for the next one on its first frame).
        if (!SceneIsIn() || _nextSceneIndex) return;
        CheckSceneIndex(sceneIndex);
        _nextSceneIndex = sceneIndex;
        return;
    }
    try {
        CheckSceneIndex(sceneIndex);
    } catch (const std::out_of_range&) {
        // Nothing starts: the overlay goes back to sleep instead of covering the screen for good.
        CacheSceneObject().SetActive(false);
        throw;
    }
    _sceneIndex = sceneIndex;
    _stateMachine.SetCurrentState(State::FadeIn);
}

// Valid indices run from 0 to size - 1: with 3 scenes in the build list, 2 passes while 3 and -1
// throw.
void SceneTransitionManager::CheckSceneIndex(int sceneIndex) {
    const auto& buildList = platform::Runtime::Current().BuildList();
    if (sceneIndex < 0 || sceneIndex >= static_cast<int>(buildList.size())) {
        throw std::out_of_range("there is no scene with build index " + std::to_string(sceneIndex) +
                                " to make a transition to");
    }
}

// Loading counts only once the asynchronous load is done; until then a request still belongs to
// the old scene.
bool SceneTransitionManager::SceneIsIn() const {
    switch (_stateMachine.CurrentState()) {
        case State::Loading: return _sceneAsync && _sceneAsync->IsDone();
        case State::FadeOut: return true;
        default: return false;
    }
}

// Goes through Load, so the same rules for queuing and dropping apply.
void SceneTransitionManager::Reload() {
    Load(platform::Scenes::Active().BuildIndex());
}

void SceneTransitionManager::State_OnFadeInStart() {
    _sceneAsync = platform::Scenes::LoadAsync(_sceneIndex);
    // The load may begin now, but the scene must not appear before the overlay covers the screen.
    _sceneAsync->allowSceneActivation = false;

    _animaton->State(StrFadeIn)->speed = _fadeInAnimSpeed;
    _animaton->Play(StrFadeIn);

    // With the default 0.2 and 0.5 the new scene is held back for 0.7 seconds, however fast it
    // loads.
    const float covered = SceneTransitionConfig::FadeInDuration() + SceneTransitionConfig::LoadingDuration();
    auto letTheSceneIn = [this] {
        _stateMachine.SetCurrentState(State::Loading);
        _sceneAsync->allowSceneActivation = true;
    };
    // Unscaled time keeps the transition running while the time scale is 0.
    _tween = platform::Tweens::DelayedCall(covered, letTheSceneIn).SetUnscaledTime(true).SetOwner(*this);
}

void SceneTransitionManager::State_OnLoadingUpdate() {
    if (_sceneAsync && _sceneAsync->IsDone()) _stateMachine.SetCurrentState(State::FadeOut);
}

void SceneTransitionManager::State_OnFadeOutStart() {
    _animaton->Play(StrFadeOut);
    _animaton->State(StrFadeOut)->speed = _fadeOutAnimSpeed;

    auto goIdle = [this] {
        // Idle comes first: during FadeOut, Load would only store the index again and nothing
        // would start. The exchange empties the slot before that call, as a leftover index would
        // be loaded once more after the next transition.
        _stateMachine.SetCurrentState(State::Idle);
        if (const std::optional<int> next = std::exchange(_nextSceneIndex, std::nullopt)) {
            Load(*next);
        } else {
            CacheSceneObject().SetActive(false);
        }
    };
    _tween = platform::Tweens::DelayedCall(SceneTransitionConfig::FadeOutDuration(), goIdle)
                 .SetUnscaledTime(true)
                 .SetOwner(*this);
}

void SceneTransitionManager::OnDestroyed() {
    // The delayed call captures this manager, so it must not fire after destruction.
    if (_tween.IsActive()) _tween.Kill();
    // A different manager that is registered keeps its place.
    if (_instance.Get() == this) _instance = nullptr;
}

}  // namespace Halcor
