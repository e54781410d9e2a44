// The base of every button behaviour: it takes the UI button of its own object at creation and turns
// each click into a call of the overridable Button_OnClick, which raises OnButtonClick.
#pragma once

#include "core/Event.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "framework/singletons/CachedBehaviour.h"
#include "scene/Object.h"
#include "ui/Button.h"

namespace Halcor {

class ButtonBase : public CachedBehaviour {
    RW_TYPE_NAME("Halcor.ButtonBase");

public:
    Callback<> OnButtonClick;

    // Raises OnButtonClick. Derived buttons call this first, then do their own work.
    virtual void Button_OnClick();

protected:
    // Fails when the object carries no UI button.
    void OnCreate() override;
    void OnDestroyed() override;

    platform::Ref<platform::Button> _button;

private:
    platform::Event<>::Token _clickToken = 0;
};

}  // namespace Halcor
