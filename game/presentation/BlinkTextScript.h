// A label that blinks for ever: it fades in from transparent, waits, fades out, waits, and starts again,
// on real time so that it blinks also while the game is paused.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "tween/Ease.h"
#include "tween/Sequence.h"

namespace Rillway {

class BlinkTextScript : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.BlinkTextScript");

public:
    const platform::Sequence& Blink() const { return _sequence; }

    static void Describe(platform::StructFields<BlinkTextScript>& fields) {
        fields.Field("fadeInDelay", &BlinkTextScript::_fadeInDelay)
            .Field("fadeInDuration", &BlinkTextScript::_fadeInDuration)
            .Field("fadeOutDelay", &BlinkTextScript::_fadeOutDelay)
            .Field("fadeOutDuration", &BlinkTextScript::_fadeOutDuration)
            .Field("ease", &BlinkTextScript::_ease);
    }

protected:
    void OnCreate() override;
    void OnDestroyed() override { _sequence.Kill(); }

private:
    float _fadeInDelay = 0.0f;
    float _fadeInDuration = 0.5f;
    float _fadeOutDelay = 0.5f;
    float _fadeOutDuration = 0.5f;
    platform::Ease _ease = platform::Ease::Linear;
    platform::Sequence _sequence;
};

}  // namespace Rillway
