/*
 * Checks a number label that counts from one value to another, after a delay if asked, and can
 * play one clip while rising and another while falling. The fixture spawns two such bars, Coins
 * without an animation player and Gems with one, and stops scaled time. The tests start counts,
 * step frames and read the label or the scale that the clips move.
 */
#include "HudFixture.h"

#include "game/presentation/ValueBar.h"

#include "anim/Animation.h"

#include <algorithm>
#include <vector>

namespace {

using namespace hud_testing;

class ValueBarTest : public HudFixture {
protected:
    ValueBarTest() {
        // The base fixture does not register these two types, and the template below names both.
        TypeRegistry::Global().Register<Rillway::ValueBar>();
        TypeRegistry::Global().Register<Animation>();
        // Gems counts with an animation player whose clips grow and shrink it over 0.2 s of real time.
        assets.Write("Anim/Plus", R"({"type": "platform.AnimationClip", "name": "Plus", "curves": [
            {"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 1.5}]}]})");
        assets.Write("Anim/Minus", R"({"type": "platform.AnimationClip", "name": "Minus", "curves": [
            {"path": "", "property": "localScale.x", "keys": [{"time": 0, "value": 1}, {"time": 0.2, "value": 0.5}]}]})");
        hud = &SpawnHud("Templates/CoinsHud", R"([
            {"name": "Coins", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"},
                {"type": "Rillway.ValueBar", "txtValue": {"object": "Coins"}}]},
            {"name": "Gems", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"},
                {"type": "platform.Animation", "clips": [{"asset": "Anim/Plus"}, {"asset": "Anim/Minus"}],
                 "playAutomatically": false, "unscaledTime": true},
                {"type": "Rillway.ValueBar", "txtValue": {"object": "Gems"}, "animation": {"object": "Gems"}}]}])");
        // No frame has run yet, so a test's first call reaches a bar before its first update.
        bar = &Find<Rillway::ValueBar>(*hud, "Coins");
        label = &Find<UiText>(*hud, "Coins");
        gems = &Find<Rillway::ValueBar>(*hud, "Gems");
        animation = &Find<Animation>(*hud, "Gems");
        Time::SetTimeScale(0.0f);  // counting runs on real time
    }
    int Shown() const { return std::stoi(label->Text()); }
    // Returns the numbers of this call alone, one for each frame of 0.05 seconds.
    std::vector<int> Watch(double seconds) {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) {
            Frame(0.05);
            shown.push_back(Shown());
        }
        return shown;
    }

    SceneObject* hud = nullptr;
    // Both clips start at 1. Plus rises to 1.5 and Minus falls to 0.5, so the side of 1 tells
    // which one has been playing.
    float GemsScale() const { return gems->Owner().GetTransform().LocalScale().x; }

    Rillway::ValueBar* bar = nullptr;  // without an animation player
    UiText* label = nullptr;
    Rillway::ValueBar* gems = nullptr;
    Animation* animation = nullptr;
};

TEST_F(ValueBarTest, AddedValueCountsAfterItsDelayInWholeSteps) {
    bar->Construct(5);
    EXPECT_EQ(label->Text(), "5");
    bar->AddValue(10, 0.5f, 1.0f);
    EXPECT_EQ(bar->Value(), 15) << "the value is there at once";
    // Nine frames make 0.45 seconds, one frame short of the delay of 0.5.
    for (int shown : Watch(0.45)) EXPECT_EQ(shown, 5) << "the label waits for the delay";
    const std::vector<int> up = Watch(1.2);
    EXPECT_EQ(up.back(), 15);
    for (std::size_t i = 1; i < up.size(); ++i) EXPECT_GE(up[i], up[i - 1]);
    EXPECT_GT(up.size(), 3u);
    // The third of these frames is at 0.6 seconds, which is 0.1 into a count of one second.
    EXPECT_LT(up[2], 15) << "counted, not jumped";

    // 15 - 20 = -5, so neither the value nor the label stops at zero.
    bar->AddValue(-20, 0.0f, 0.5f);
    const std::vector<int> down = Watch(0.7);
    EXPECT_EQ(down.back(), -5);
    for (std::size_t i = 1; i < down.size(); ++i) EXPECT_LE(down[i], down[i - 1]);
}

TEST_F(ValueBarTest, ANewCountReplacesTheRunningOneAndNothingOutlivesTheLabel) {
    bar->EaseValue(0, 100, 1.0f);
    Watch(0.5);
    // The first count still has half a second to go. If it kept running, it would write its own
    // numbers over the 8 during the next 0.3 seconds.
    bar->EaseValue(7, 8, 0.1f);
    Seconds(0.3);
    EXPECT_EQ(label->Text(), "8") << "the first count no longer writes";
    bar->AddValue(50, 0.5f, 0.5f);
    // The label is destroyed while the count still waits for its delay. The 1.5 seconds that
    // follow cover the delay and the count, so a leftover step would run into the missing label.
    runtime.DestroyImmediate(*hud);
    EXPECT_NO_THROW(Seconds(1.5));
}

TEST_F(ValueBarTest, CountingUpPlaysPlusAndDownMinusAndTheClipRunsThroughTheCount) {
    gems->EaseValue(0, 100, 1.0f);
    std::vector<float> scales;
    // 19 frames make 0.95 seconds, so the count of one second is still going when the clip is
    // checked after the loop.
    for (int i = 0; i < 19; ++i) {
        Frame(0.05);
        EXPECT_FALSE(animation->IsPlaying("Minus"));
        scales.push_back(GemsScale());
    }
    EXPECT_TRUE(animation->IsPlaying("Plus"));
    // Restarting the clip at each step would hold the scale near its first key, and it would never
    // get close to 1.5.
    EXPECT_GT(scales[2], scales[1]) << "a clip already playing is not started over at every step";
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.4f) << "it gets to its end";
    EXPECT_LT(scales.back(), 1.4f) << "and starts again while the count goes on";

    gems->EaseValue(100, 40, 0.5f);
    Frame(0.05);
    EXPECT_TRUE(animation->IsPlaying("Minus"));
    EXPECT_FALSE(animation->IsPlaying("Plus")) << "the other clip stops";
    // The clip's first key is 1, so it takes another frame before the scale can be seen below
    // that.
    Frame(0.05);
    EXPECT_LT(GemsScale(), 1.0f);
    Seconds(0.6);
    EXPECT_EQ(gems->Owner().GetComponent<UiText>()->Text(), "40");

    // Stopped first, so a clip found playing afterwards could only have been started by the next
    // count.
    animation->Stop();
    gems->EaseValue(40, 40, 0.2f);
    Seconds(0.3);
    EXPECT_FALSE(animation->IsPlaying()) << "a count that goes nowhere is neither up nor down";
}

}  // namespace
