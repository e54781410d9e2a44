// A runtime stepped in quarter seconds, clips made in code, and an object tree to animate.
#pragma once

#include "anim/Animation.h"
#include "anim/AnimationClip.h"
#include "scene/Behaviour.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace anim_test {

using namespace platform;

// Quarter seconds are exact in binary, so playback lands exactly on keys and ends.
constexpr double kStep = 0.25;

inline Keyframe Key(float time, KeyValue value, KeyMode mode = KeyMode::Linear) {
    return Keyframe{time, value, mode};
}

// A behaviour that runs what a test gives it in its update and after-update hooks.
class Hooks : public Behaviour {
public:
    std::function<void()> update;
    std::function<void()> lateUpdate;

protected:
    void OnUpdate() override {
        if (update) update();
    }
    void OnLateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

class AnimationFixture : public ::testing::Test {
protected:
    void Frames(int count, double step = kStep) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(step);
    }

    AnimationClip& MakeClip(std::string name, WrapMode mode, std::vector<AnimationCurve> curves,
                            float length = 0.0f) {
        clips.push_back(std::make_unique<AnimationClip>(std::move(name), length, mode, std::move(curves)));
        return *clips.back();
    }
    // x of "Body" from 0 to 4 over one second.
    AnimationClip& Slide(std::string name, WrapMode mode) {
        return MakeClip(std::move(name), mode,
                        {AnimationCurve("Body", "localPosition.x", {Key(0.0f, {0.0f}), Key(1.0f, {4.0f})})});
    }

    // A root with a child "Body" and an animation player on the root.
    Animation& MakePlayer(std::vector<AnimationClip*> with, bool playAutomatically = false) {
        SceneObject& root = runtime.CreateObject("Root");
        body = &runtime.CreateObject("Body", &root.GetTransform());
        // Set up while off, as a document would be, so that playing automatically finds the clips.
        root.SetActive(false);
        Animation& animation = root.AddComponent<Animation>();
        animation.SetPlayAutomatically(playAutomatically);
        for (AnimationClip* clip : with) animation.AddClip(*clip);
        root.SetActive(true);
        return animation;
    }

    float BodyX() const { return body->GetTransform().LocalPosition().x; }

    std::vector<std::unique_ptr<AnimationClip>> clips;  // outlive the runtime
    Runtime runtime;
    SceneObject* body = nullptr;
};

}  // namespace anim_test
