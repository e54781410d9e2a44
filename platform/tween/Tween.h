// The handle of one tween, delayed call or sequence, as behaviours keep it in a field. Copies name
// the same tween; an empty or dead handle is harmless.
#pragma once

#include "tween/TweenControls.h"

namespace platform {

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Same tween (or both empty).
    bool operator==(const Tween& other) const { return _core == other._core; }
};

}  // namespace platform
