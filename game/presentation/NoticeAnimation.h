// Plays a jump notice once it is on screen: the AutoTransforms on it and below pop it in, it drifts up
// after the trigger "Success" or down after "Miss" (the last trigger fired on its animator), and its UI
// group fades out on real time, ahead of the removal its template schedules.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/singletons/CachedBehaviour.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Rillway {

class NoticeAnimation : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Rillway.NoticeAnimation");

public:
    // True when the notice's animator was last fired with "Miss".
    bool IsMiss() const { return _miss; }

    static void Describe(platform::StructFields<NoticeAnimation>& fields) {
        fields.Field("rise", &NoticeAnimation::_rise)
            .Field("sink", &NoticeAnimation::_sink)
            .Field("moveDuration", &NoticeAnimation::_moveDuration)
            .Field("moveEase", &NoticeAnimation::_moveEase)
            .Field("fadeDelay", &NoticeAnimation::_fadeDelay)
            .Field("fadeDuration", &NoticeAnimation::_fadeDuration);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    float _rise = 80.0f;  // canvas units up after a success
    float _sink = 40.0f;  // canvas units down after a miss
    float _moveDuration = 1.0f;
    platform::Ease _moveEase = platform::Ease::OutCubic;
    float _fadeDelay = 0.6f;
    float _fadeDuration = 0.3f;
    bool _miss = false;
    platform::Tween _move;
    platform::Tween _fade;
};

}  // namespace Rillway
