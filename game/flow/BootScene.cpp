/*
 * Checks the configured scene index on creation, then hands it to the scene transition on the
 * first frame.
 */
#include "game/flow/BootScene.h"

#include "framework/transitions/SceneTransitionManager.h"
#include "scene/Runtime.h"

#include <fmt/format.h>

namespace Rillway {

void BootScene::OnCreate() {
    platform::Runtime& runtime = platform::Runtime::Current();
    const int count = static_cast<int>(runtime.BuildList().size());
    // Valid indices run from 0 to count - 1: with two scenes, 2 is refused.
    if (_nextScene < 0 || _nextScene >= count) {
        FailField("nextScene", fmt::format("there is no scene {} in the build list of {}", _nextScene, count), TypeName);
    }
    // Loading itself would repeat this load on every first frame.
    if (_nextScene == Owner().GetScene().BuildIndex()) {
        FailField("nextScene", fmt::format("{} is this scene itself", _nextScene), TypeName);
    }
}

void BootScene::OnFirstFrame() { Halcor::SceneTransitionManager::LoadScene(_nextScene); }

}  // namespace Rillway
