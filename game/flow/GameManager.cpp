/*
 * Holds the game at time scale 0 until the tutorial popup reports that it has closed, then
 * releases it.
 */
#include "game/flow/GameManager.h"

#include "game/track/Catalogues.h"

#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "framework/popups/PopupHelper.h"
#include "scene/Time.h"

namespace Rillway {

using Halcor::GameEvent;
using Halcor::Messenger;

void GameManager::OnFirstFrame() {
    platform::Time::SetTimeScale(0.0f);
    Halcor::PopupBehaviour& popup = Halcor::PopupHelper::Create(BlueprintFactory::PopupTutorial());
    // Here this callback alone restores the time scale; without it the game would stay frozen.
    popup.OnClosed += Callback<>::Of(this, &GameManager::PopupTutorial_OnClosed);
}

void GameManager::PopupTutorial_OnClosed() {
    // Time flows before the broadcast, so that Game_Start's listeners start with it.
    platform::Time::SetTimeScale(1.0f);
    // Set before the broadcast, so a listener that asks Started() already gets true.
    _started = true;
    Messenger::Broadcast(GameEvent::Game_Start);
}

}  // namespace Rillway
