/*
 * Keeps a sequence's items sorted by start time and moves a playhead over them. Tweens and
 * callbacks enter through Place, while intervals only change the pass length and the starts.
 * TweenCore drives playback through Render, which bends the time by the ease and lets Pass seek
 * the children and run the callbacks. Building is refused once playback has begun.
 */
#include "tween/SequenceCore.h"

#include "core/Log.h"

#include <algorithm>

namespace platform::detail {

SequenceCore::SequenceCore() : TweenCore(0.0, Ease::Linear) {}

bool SequenceCore::CanChange(const char* what) const {
    if (!IsKilled() && !HasBegun() && !IsNested()) return true;
    Log::Warning("tween", "{} ignored: the sequence has begun, is dead or sits in another sequence", what);
    return false;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween) const {
    if (tween && tween.get() != this && !tween->IsKilled() && !tween->HasBegun() && !tween->IsNested())
        return true;
    Log::Warning("tween",
                 "a tween that is empty, dead, has begun or sits in a sequence cannot join a sequence");
    return false;
}

// The pass length only grows here. It is updated first because the insertion below moves the item
// away.
void SequenceCore::Place(Item item) {
    SetPassDuration(std::max(PassDuration(), item.start + item.duration));
    auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                               [](double start, const Item& other) { return start < other.start; });
    _items.insert(at, std::move(item));
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanChange("adding to a sequence") || !Accepts(tween)) return false;
    at = std::max(0.0, at);
    const double delay = tween->Delay();
    // Adoption comes before TotalDuration is read, since it cuts an endless tween to one pass and
    // so makes its length finite. Inserting a 3 second tween with delay 0.5 at 2 fills 2.5 to 5.5,
    // while Join still uses 2.
    tween->AdoptInto(*this);
    _lastPlaced = at;
    Place({at + delay, tween->TotalDuration(), tween, {}});
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Insert(PassDuration(), tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Insert(_lastPlaced, tween);
}

bool SequenceCore::AppendInterval(double seconds) {
    if (!CanChange("an interval")) return false;
    // Taken before the pass grows, so Join lands at the start of the interval: after 3 seconds
    // plus an interval of 1, Join uses 3 and Append uses 4.
    _lastPlaced = PassDuration();
    SetPassDuration(PassDuration() + std::max(0.0, seconds));
    return true;
}

bool SequenceCore::PrependInterval(double seconds) {
    if (!CanChange("an interval")) return false;
    seconds = std::max(0.0, seconds);
    // One shift for every item keeps the list sorted.
    for (Item& item : _items) item.start += seconds;
    _lastPlaced = 0.0;
    SetPassDuration(PassDuration() + seconds);
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(PassDuration(), std::move(callback));
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanChange("a callback") || !callback) return false;
    at = std::max(0.0, at);
    _lastPlaced = at;
    Place({at, 0.0, nullptr, std::move(callback)});
    return true;
}

void SequenceCore::Render(int, double localTime, bool forward, bool fireCallbacks) {
    // A sequence's ease bends its whole timeline; Back and Elastic curves may then run it backwards.
    double to = localTime;
    const double duration = PassDuration();
    if (duration > 0.0 && GetEase() != Ease::Linear) {
        // With duration 4 and InQuad, local time 2 becomes 4 * 0.25 = 1.
        to = duration * EaseAt(GetEase(), static_cast<float>(localTime / duration));
    }
    if (_localTime < 0.0 && !forward) return;  // nothing of this pass is shown yet
    const bool movingForward = to > _localTime || (to == _localTime && forward);
    Pass(to, movingForward, fireCallbacks);
}

// Forward steps fire callbacks in (from, to], backward ones in [to, from), so a callback where the
// playhead stops does not fire again as it moves on. Starting at -1 lets one at time 0 fire.
void SequenceCore::Pass(double to, bool forward, bool fireCallbacks) {
    const double from = _localTime;
    if (forward) {
        for (const Item& item : _items) {
            if (item.start > to) break;
            if (item.tween) {
                if (item.start + item.duration < from) continue;  // ended before this step
                // The clamp puts a tween that the step jumped over at its end: one placed from 1
                // to 2 gets time 1 when the playhead lands on 5.
                item.tween->SeekAsChild(std::clamp(to - item.start, 0.0, item.duration), true, fireCallbacks);
            } else if (fireCallbacks && item.start > from) {
                item.callback();
            }
            // A child or callback may have killed the sequence; the rest of the step is then
            // dropped.
            if (IsKilled()) return;
        }
    } else {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
            const Item& item = *it;
            if (item.start > from) continue;  // not reached yet
            if (item.tween) {
                // Not a break: an item that starts earlier may last longer. Going back to 5 skips
                // a tween from 1 to 2 but must still seek one from 0 to 10.
                if (item.start + item.duration < to) continue;  // stays at its end
                item.tween->SeekAsChild(std::clamp(to - item.start, 0.0, item.duration), false,
                                        fireCallbacks);
            } else if (fireCallbacks && item.start >= to && item.start < from) {
                item.callback();
            }
            if (IsKilled()) return;
        }
    }
    _localTime = to;
}

void SequenceCore::KillChildren() {
    for (const Item& item : _items) {
        // Kill would do nothing here, because it ignores a tween that has a parent.
        if (item.tween) item.tween->KillQuietly();
    }
}

void SequenceCore::Release() {
    TweenCore::Release();
    for (const Item& item : _items) {
        if (item.tween) item.tween->Release();
    }
    // Drops the callbacks too, and with them any handle they captured that would keep this core
    // alive.
    _items.clear();
}

}  // namespace platform::detail
