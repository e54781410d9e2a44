// A runtime to drive tweens frame by frame, and a journal for the order of callbacks.
#pragma once

#include "scene/Runtime.h"
#include "tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tween_test {

// A quarter second: every multiple of it is exact in binary, so times land exactly on ends.
constexpr double kStep = 0.25;

class TweenFixture : public ::testing::Test {
protected:
    void Frames(int count, double step = kStep) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(step);
    }
    // A linear float tween from the current `value` to `end`.
    platform::Tween FloatTo(float end, float duration) {
        return platform::Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(platform::Ease::Linear);
    }
    std::function<void()> Note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }
    platform::TweenEngine& Engine() { return runtime.Extension<platform::TweenEngine>(); }

    platform::Runtime runtime;
    float value = 0.0f;
    std::vector<std::string> journal;
};

}  // namespace tween_test
