// What the player's rider can touch: rivals and coins react when its trigger meets theirs.
#pragma once

namespace Rillway {

class SliderPlayer;

class IPlayerCollidable {
public:
    virtual ~IPlayerCollidable() = default;
    virtual void OnPlayerTriggerEnter(SliderPlayer& sliderPlayer) = 0;
};

}  // namespace Rillway
