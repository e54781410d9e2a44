/*
 * Each click raises OnButtonClick through the base first, so its listeners run before the scene
 * change is requested.
 */
#include "framework/behaviours/ButtonLoadScene.h"

#include "framework/transitions/SceneTransitionManager.h"

namespace Halcor {

void ButtonLoadScene::Button_OnClick() {
    ButtonBase::Button_OnClick();
    SceneTransitionManager::LoadScene(_sceneIndex);
}

void ButtonReloadScene::Button_OnClick() {
    ButtonBase::Button_OnClick();
    SceneTransitionManager::ReloadScene();
}

}  // namespace Halcor
