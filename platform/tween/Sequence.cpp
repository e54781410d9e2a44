/*
 * Forwards the building calls of a sequence handle to the timeline core it shares. Each call does
 * nothing on an empty or dead handle and returns the handle for chaining. The core's refusal of an
 * item shows only as its logged warning, not in the return value.
 */
#include "tween/Sequence.h"

#include "tween/SequenceCore.h"

namespace platform {

// The cast is unchecked: the handle must hold a SequenceCore. An empty handle yields null, hence
// the IsActive tests before each use.
detail::SequenceCore* Sequence::Timeline() const {
    return static_cast<detail::SequenceCore*>(_core.get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (IsActive()) Timeline()->Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (IsActive()) Timeline()->Join(tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (IsActive()) Timeline()->Insert(seconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (IsActive()) Timeline()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (IsActive()) Timeline()->PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (IsActive()) Timeline()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (IsActive()) Timeline()->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace platform
