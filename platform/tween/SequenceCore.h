// The timeline of a sequence: tweens and callbacks placed at times, played in time order when moving
// forward and in reverse order when moving backward; intervals only take time.
#pragma once

#include "tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // Each returns false, with a warning, when the sequence can no longer change (it has begun, is
    // dead or sits in another sequence) or the tween cannot join (it is empty, dead, has begun, or
    // already sits in a sequence).
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double at, std::function<void()> callback);

    void Release() override;

protected:
    void Render(int loop, double localTime, bool forward, bool fireCallbacks) override;
    void BeforeStart() override { _localTime = -1.0; }
    bool RendersEveryPass() const override { return true; }
    void KillChildren() override;

private:
    struct Item {
        double start = 0.0;
        double duration = 0.0;
        std::shared_ptr<TweenCore> tween;  // or else
        std::function<void()> callback;
    };

    bool CanChange(const char* what) const;
    bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
    void Place(Item item);
    // Moves the playhead of this pass from _localTime to `to`.
    void Pass(double to, bool forward, bool fireCallbacks);

    std::vector<Item> _items;  // by start time; equal starts keep the order they were added in
    double _lastPlaced = 0.0;  // where the last tween, callback or interval went: Join's place
    double _localTime = -1.0;  // below zero: before the start of the pass
};

}  // namespace platform::detail
