// The combo timer: the running combo's number and a fill that empties as its step's time runs out,
// shown only while a combo runs.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "game/flow/ComboManager.h"
#include "scene/Behaviour.h"
#include "ui/Image.h"
#include "ui/UiText.h"

namespace Rillway {

class ComboUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ComboUI");

public:
    void ComboCounter_OnComboChanged(int combo);
    void ComboCounter_OnComboProgressChanged(int combo, float progress);

    static void Describe(platform::StructFields<ComboUI>& fields) {
        fields.Field("comboCounter", &ComboUI::_comboCounter)
            .Field("txtCombo", &ComboUI::_txtCombo)
            .Field("imgProgress", &ComboUI::_imgProgress);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override { Owner().SetActive(false); }
    void OnDestroyed() override;

private:
    platform::Ref<ComboCounter> _comboCounter;
    platform::Ref<platform::UiText> _txtCombo;
    platform::Ref<platform::Image> _imgProgress;
    Callback<int> _onComboChanged;
    Callback<int, float> _onProgressChanged;
};

}  // namespace Rillway
