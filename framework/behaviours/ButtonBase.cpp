#include "framework/behaviours/ButtonBase.h"

#include "scene/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Halcor {

void ButtonBase::OnCreate() {
    _button = CacheSceneObject().GetComponent<platform::Button>();
    if (!_button) throw std::logic_error("a button behaviour needs a UI button on its object: " + Name());
    // Virtual: a click reaches the most derived override.
    _clickToken = _button->onClick.Subscribe([this] { Button_OnClick(); });
}

void ButtonBase::OnDestroyed() {
    // The button may outlive this behaviour when the behaviour alone is removed.
    if (_button) _button->onClick.Unsubscribe(_clickToken);
}

void ButtonBase::Button_OnClick() { OnButtonClick(); }

}  // namespace Halcor
