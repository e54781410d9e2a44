// Easing curves: the standard shapes that map a tween's linear progress in [0, 1] to eased
// progress, and their names as asset documents spell them.
#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress at linear progress t. t is clamped to [0, 1]; the ends map exactly to 0 and 1, so a
// tween lands exactly on its values. Back and Elastic curves leave [0, 1] in between.
float EaseAt(Ease ease, float t);

// Every curve with its name ("OutQuad"), for asset fields and logs.
std::span<const std::pair<Ease, std::string_view>> EnumNames(Ease);

}  // namespace platform
