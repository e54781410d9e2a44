// Good jumps in a row: the combo rises with each good jump and a miss resets it. A ComboCounter is the
// same count with a time limit on each step, for the combo display.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/events/Callback.h"
#include "scene/Behaviour.h"

namespace Rillway {

class ComboManager : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ComboManager");

public:
    int Combo() const { return _combo; }
    // Raised with the new combo after every jump, a miss at 0 included.
    Callback<int> OnComboChanged;

    void GameEvent_PlayerJumpUp(bool success);

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    int _combo = 0;
    Callback<bool> _onJumpUp;
    bool _listening = false;
};

class ComboCounter : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.ComboCounter");

public:
    void Construct(float duration) {
        _duration = duration;
        _time = 0.0f;
    }
    void AddCombo();
    void ResetCombo();
    int Combo() const { return _combo; }

    // Every frame while a combo runs: the combo and the share of its step's time that is left.
    Callback<int, float> OnComboProgressChanged;
    Callback<int> OnComboChanged;

    static void Describe(platform::StructFields<ComboCounter>& fields) {
        fields.Field("duration", &ComboCounter::_duration);
    }

protected:
    void OnUpdate() override;

private:
    float _duration = 1.0f;
    float _time = 0.0f;
    int _combo = 0;
};

}  // namespace Rillway
