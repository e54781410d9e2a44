#include "game/slider/CoinScript.h"

#include "game/track/Catalogues.h"
#include "game/track/GameConfig.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"

namespace Rillway {

void CoinScript::OnPlayerTriggerEnter(SliderPlayer& /*sliderPlayer*/) {
    // A coin is gone at the end of the frame; a second contact within that frame must not score again.
    if (_collected) return;
    _collected = true;
    Halcor::Messenger::Broadcast(Halcor::GameEvent::Game_AddScore, GameConfig::ScoreCollectCoin());
    platform::Runtime& runtime = platform::Runtime::Current();
    if (platform::SceneObject* effect = EffectFactory::CollectCoin()) {
        const platform::Transform& from = effect->GetTransform();
        runtime.Instantiate(*effect, from.Position() + CacheTransform().Position(), from.Rotation());
    }
    runtime.Destroy(CacheSceneObject());
}

}  // namespace Rillway
