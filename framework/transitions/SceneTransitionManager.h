// Scene changes that never cut hard: an overlay fades in, the next scene loads in the background
// while the screen is covered, the new scene appears and the overlay fades out again. The manager
// lives on a clone of the overlay template that survives scene loads, is created by the first
// request and stays inactive between transitions. A request during a transition is dropped, unless the
// new scene is already in: then it comes from that scene and starts once the fade-out is over.
#pragma once

#include "framework/singletons/CachedBehaviour.h"
#include "framework/transitions/StateMachine.h"

#include "anim/Animation.h"
#include "core/TypeName.h"
#include "scene/Runtime.h"
#include "tween/Tween.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Halcor {

class SceneTransitionManager : public CachedBehaviour {
    RW_TYPE_NAME("Halcor.SceneTransitionManager");

public:
    enum class State : std::int32_t { Idle = 0, FadeIn = 1, Loading = 2, FadeOut = 3 };
    friend auto EnumNames(State) {
        static constexpr std::pair<State, std::string_view> names[] = {{State::Idle, "Idle"},
                                                                       {State::FadeIn, "FadeIn"},
                                                                       {State::Loading, "Loading"},
                                                                       {State::FadeOut, "FadeOut"}};
        return std::span(names);
    }

    // The names of the overlay's two clips.
    static inline const std::string StrFadeIn = "FadeIn";
    static inline const std::string StrFadeOut = "FadeOut";

    // Starts a transition to the scene with that build index, or, asked by the scene a running
    // transition brought in, starts it as soon as that transition is over. Throws std::out_of_range for
    // an index the build list does not have (and leaves everything as it was).
    static void LoadScene(int sceneIndex);
    // Starts a transition to the active scene's own index.
    static void ReloadScene();

    // The manager, or null before the first request (or once its object has been destroyed).
    static SceneTransitionManager* Instance() { return _instance.Get(); }
    const StateMachine<State>& Machine() const { return _stateMachine; }
    int SceneIndex() const { return _sceneIndex; }
    // The transition that starts when the running one is over, if the new scene asked for one.
    std::optional<int> NextSceneIndex() const { return _nextSceneIndex; }

protected:
    void OnUpdate() override { _stateMachine.Update(); }
    void OnDestroyed() override;

private:
    static SceneTransitionManager& LazyInit();
    void Init();
    void Load(int sceneIndex);
    void Reload();
    void State_OnFadeInStart();
    void State_OnLoadingUpdate();
    void State_OnFadeOutStart();
    // The new scene has been activated: requests from now on come from it.
    bool SceneIsIn() const;
    static void CheckSceneIndex(int sceneIndex);

    static inline platform::Ref<SceneTransitionManager> _instance;

    float _fadeInAnimSpeed = 0.0f;
    float _fadeOutAnimSpeed = 0.0f;
    int _sceneIndex = 0;
    std::shared_ptr<platform::AsyncOperation> _sceneAsync;
    platform::Ref<platform::Animation> _animaton;
    StateMachine<State> _stateMachine;
    platform::Tween _tween;
    std::optional<int> _nextSceneIndex;
};

}  // namespace Halcor
