#include "game/flow/BootScene.h"

#include "framework/transitions/SceneTransitionManager.h"

namespace Rillway {

void BootScene::OnFirstFrame() { Halcor::SceneTransitionManager::LoadScene(_nextScene); }

}  // namespace Rillway
