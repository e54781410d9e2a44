/*
 * Mirrors a combo counter in a text and a fill image through two callbacks, subscribed at creation
 * and removed on destruction. Without a counter it does nothing.
 */
#include "game/presentation/ComboUI.h"

#include "scene/SceneObject.h"

#include <string>

namespace Rillway {

void ComboUI::OnCreate() {
    ComboCounter* counter = _comboCounter.Get();
    if (!counter) return;
    _onComboChanged = Callback<int>::Of(this, &ComboUI::ComboCounter_OnComboChanged);
    _onProgressChanged = Callback<int, float>::Of(this, &ComboUI::ComboCounter_OnComboProgressChanged);
    counter->OnComboChanged += _onComboChanged;
    counter->OnComboProgressChanged += _onProgressChanged;
}

void ComboUI::OnDestroyed() {
    ComboCounter* counter = _comboCounter.Get();
    if (!counter) return;
    counter->OnComboChanged -= _onComboChanged;
    counter->OnComboProgressChanged -= _onProgressChanged;
}

void ComboUI::ComboCounter_OnComboChanged(int combo) {
    if (platform::UiText* text = _txtCombo.Get()) text->SetText(std::to_string(combo));
    // Hides this whole object at 0. The subscription lasts until destruction, so the next combo
    // still arrives here and shows it again.
    Owner().SetActive(combo > 0);
}

void ComboUI::ComboCounter_OnComboProgressChanged(int, float progress) {
    if (platform::Image* fill = _imgProgress.Get()) fill->SetFillAmount(progress);
}

}  // namespace Rillway
