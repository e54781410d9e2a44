// The handle of a sequence: tweens, callbacks and intervals placed on one timeline that plays,
// loops, reverses and dies as a whole. Build it right after creation, before it begins.
#pragma once

#include "tween/Tween.h"

#include <functional>

namespace platform {
namespace detail {
class SequenceCore;
}

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    // Made by the tween engine (TweenEngine::NewSequence, Tweens::Sequence).
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenControls(std::move(core)) {}

    // Any sequence handle is also a plain tween handle (to keep, or to nest in another sequence).
    operator Tween() const { return Tween(_core); }

    // A tween joins only while neither it nor the sequence has begun, and never two sequences; its
    // delay then becomes part of its place, and from then on the sequence plays it.

    // At the end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of the last tween, callback or interval added.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start; the sequence grows if needed.
    Sequence& Insert(float seconds, const Tween& tween);
    // Time with nothing in it, at the end or at the start (which pushes everything later).
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    // Called when the playhead passes its time, in either direction.
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    detail::SequenceCore* Timeline() const;
};

}  // namespace platform
