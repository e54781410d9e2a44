// A coin on the slide or along the last jump: touching it scores and it vanishes with a sparkle.
#pragma once

#include "game/slider/IPlayerCollidable.h"

#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"

namespace Rillway {

class CoinScript : public Halcor::CachedBehaviour, public IPlayerCollidable {
    RW_TYPE_NAME("Rillway.CoinScript");

public:
    void OnPlayerTriggerEnter(SliderPlayer& sliderPlayer) override;

private:
    bool _collected = false;
};

}  // namespace Rillway
