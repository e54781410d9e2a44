#include "game/slider/CoinScript.h"

#include "game/track/Catalogues.h"
#include "game/track/Effects.h"
#include "game/track/GameConfig.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"

namespace Rillway {

void CoinScript::OnPlayerTriggerEnter(SliderPlayer& /*sliderPlayer*/) {
    // A coin is gone at the end of the frame; a second contact within that frame must not score again.
    if (_collected) return;
    _collected = true;
    Halcor::Messenger::Broadcast(Halcor::GameEvent::Game_AddScore, GameConfig::ScoreCollectCoin());
    SpawnEffect(EffectFactory::CollectCoin(), CacheTransform().Position());
    platform::Runtime::Current().Destroy(CacheSceneObject());
}

}  // namespace Rillway
