/*
 * Listens to the combo manager from creation to destruction and answers each change with a new
 * notice. The combo picks the list of texts, a random entry gives text and colour, and a copy of
 * the template is created under this object and filled in. A missing manager, template, animator
 * or label just skips its part.
 */
#include "game/presentation/ComboNotification.h"

#include "game/flow/ScoreManager.h"

#include "anim/Animator.h"
#include "core/Format.h"
#include "core/Random.h"
#include "framework/util/SceneObjectExtensions.h"
#include "ui/UiText.h"

namespace Rillway {

void ComboNotification::OnCreate() {
    if (ComboManager* manager = _comboManager.Get()) {
        _onComboChanged = Callback<int>::Of(this, &ComboNotification::ComboManager_OnComboChanged);
        manager->OnComboChanged += _onComboChanged;
    }
}

void ComboNotification::OnDestroyed() {
    if (ComboManager* manager = _comboManager.Get()) manager->OnComboChanged -= _onComboChanged;
}

void ComboNotification::ComboManager_OnComboChanged(int combo) {
    // A combo of 0 stands for a miss.
    const std::vector<Config>& configs = combo != 0 ? _successConfigs : _failConfigs;
    // A spawner given no texts for this kind of jump shows nothing for it.
    if (configs.empty()) return;
    const auto pick = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(configs.size())));
    CreateCombo(configs[pick], combo);
}

platform::SceneObject* ComboNotification::CreateCombo(const Config& config, int combo) {
    const platform::SceneObject* templ = _objNotification.Get();
    if (!templ) return nullptr;
    platform::SceneObject& notice = Halcor::SceneObjectExtensions::Create(*templ, &CacheTransform(), false);
    if (auto* animator = notice.GetComponentInChildren<platform::Animator>(true)) {
        animator->SetTrigger(combo < 1 ? "Miss" : "Success");
    }
    if (auto* label = notice.GetComponentInChildren<platform::UiText>(true)) {
        // A miss shows its text alone; a success adds the score for this combo on a second line.
        label->SetText(combo < 1 ? config.StrText()
                                 : platform::FormatComposite(StrComboFormat, config.StrText(), ScoreManager::GetScore(combo)));
        label->SetColor(config.Color());
    }
    return &notice;
}

}  // namespace Rillway
