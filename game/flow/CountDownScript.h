// The countdown before a revived ride goes on, on the countdown popup: its pictures (3, 2, 1) one after
// another in one image, each bouncing up to full size and, but for the last, shrinking away again,
// on scaled time. The sequence's end closes the popup.
#pragma once

#include "assets/FieldChecks.h"
#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "render/Sprite.h"
#include "scene/Behaviour.h"
#include "framework/popups/PopupBehaviour.h"
#include "tween/Sequence.h"
#include "ui/Image.h"

#include <vector>

namespace Rillway {

class CountDownScript : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.CountDownScript");

public:
    // Bounds of the template's values, so that no countdown can keep a revived ride waiting for long.
    static constexpr int MaxPictures = 10;
    static constexpr float MaxStepSeconds = 10.0f;

    void PopupBehaviour_OnShow();
    // Builds the countdown's sequence anew (killing a previous one); it plays at the next tween update.
    void Construct();
    void OnSequenceComplete();

    const platform::Sequence& GetSequence() const { return _sequence; }
    // Seconds the sequence lasts: n × (grow delay + growing + stay) + (n − 1) × shrinking.
    float SequenceDuration() const;

    static void Describe(platform::StructFields<CountDownScript>& fields) {
        fields.Field("image", &CountDownScript::_image)
            .Field("sprCountDowns", &CountDownScript::_sprCountDowns)
            .Field("scaleUpDelay", &CountDownScript::_scaleUpDelay)
            .Field("scaleUpDuration", &CountDownScript::_scaleUpDuration)
            .Field("scaleDownDelay", &CountDownScript::_scaleDownDelay)
            .Field("scaleDownDuration", &CountDownScript::_scaleDownDuration);
    }
    void CheckFields(platform::FieldChecks& checks) const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    // Picture i in the image, at its native size.
    void SetPicture(std::size_t i);

    platform::Ref<platform::Image> _image;
    std::vector<platform::Ref<platform::Sprite>> _sprCountDowns;
    float _scaleUpDelay = 0.0f;
    float _scaleUpDuration = 0.0f;
    float _scaleDownDelay = 0.0f;
    float _scaleDownDuration = 0.0f;
    platform::Sequence _sequence;
    platform::Ref<Halcor::PopupBehaviour> _popup;
};

}  // namespace Rillway
