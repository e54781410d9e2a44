// One part of how a popup enters and leaves: a component on the popup's object that prepares the
// popup's look for the start of the opening and gives one tween of the opening. The popup plays the
// joined tweens backwards to close.
#pragma once

#include "framework/singletons/CachedBehaviour.h"
#include "tween/Tween.h"

namespace Halcor {

class PopupBehaviour;

class PopupTransition : public CachedBehaviour {
public:
    // Called by the popup at its creation; an empty tween when this transition has nothing to play.
    virtual platform::Tween ConstructTransition(PopupBehaviour& popup) = 0;
};

}  // namespace Halcor
