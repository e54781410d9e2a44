// A tween of one value: it reads the start through a getter when it begins (or takes a given start)
// and writes every step through a setter, along its easing curve.
#pragma once

#include "tween/TweenCore.h"
#include "tween/TweenValue.h"

#include <functional>
#include <optional>

namespace platform::detail {

template <TweenValue T>
class ValueTween final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Without `start` the getter gives the start value when the tween begins.
    ValueTween(Getter getter, Setter setter, std::optional<T> start, const T& end, double duration, Ease ease)
        : TweenCore(duration, ease),
          _getter(std::move(getter)),
          _setter(std::move(setter)),
          _givenStart(std::move(start)),
          _end(end) {}

    void Release() override {
        TweenCore::Release();
        _getter = nullptr;
        _setter = nullptr;
    }

protected:
    void Begin() override { _start = _givenStart ? *_givenStart : _getter(); }

    void Render(int loop, double localTime, bool forward, bool) override {
        const double duration = PassDuration();
        const float t = duration > 0.0 ? static_cast<float>(localTime / duration) : (forward ? 1.0f : 0.0f);
        const float eased = EaseAt(GetEase(), t);
        if (GetLoopType() == LoopType::Incremental && loop > 0) {
            _setter(TweenBlend<T>::Mix(TweenBlend<T>::Shift(_start, _start, _end, loop),
                                       TweenBlend<T>::Shift(_end, _start, _end, loop), eased));
        } else {
            _setter(TweenBlend<T>::Mix(_start, _end, eased));
        }
    }

private:
    Getter _getter;
    Setter _setter;
    std::optional<T> _givenStart;
    T _start{};
    T _end;
};

}  // namespace platform::detail
