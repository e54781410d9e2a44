/*
 * Checks how playback time is folded into a clip and how clips load from JSON documents. The first
 * test calls WrapClipTime directly with plain numbers and needs no runtime. The others write
 * documents into a temporary asset folder, load them through the AssetDatabase of a runtime built
 * over that folder, and inspect either the resulting clip or the text of the AssetError.
 * AnimationClip has to be registered before the first load, which the fixture's constructor sees
 * to.
 */
#include "anim/AnimationClip.h"
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

TEST(WrapClipTimeTest, EachWrapModeMapsPlaybackTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time;
        bool backwards;
        float expected;
        bool ended;
    };
    const Case cases[] = {
        {WrapMode::Once, 0.5f, false, 0.5f, false},
        {WrapMode::Once, 2.0f, false, 2.0f, true},
        {WrapMode::Once, 3.5f, false, 2.0f, true},
        {WrapMode::Once, 1.0f, true, 1.0f, false},
        {WrapMode::Once, -0.1f, true, 0.0f, true},
        {WrapMode::Loop, 2.5f, false, 0.5f, false},
        {WrapMode::Loop, -0.5f, true, 1.5f, false},
        {WrapMode::Loop, 4.0f, false, 0.0f, false},
        {WrapMode::PingPong, 1.5f, false, 1.5f, false},
        {WrapMode::PingPong, 2.5f, false, 1.5f, false},
        {WrapMode::PingPong, 4.5f, false, 0.5f, false},
        {WrapMode::ClampForever, 9.0f, false, 2.0f, false},
        {WrapMode::ClampForever, -1.0f, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        ClipTime at = WrapClipTime(c.time, 2.0f, c.mode, c.backwards);
        EXPECT_FLOAT_EQ(at.time, c.expected) << static_cast<int>(c.mode) << " at " << c.time;
        EXPECT_EQ(at.ended, c.ended) << static_cast<int>(c.mode) << " at " << c.time;
    }
    // Length zero is tested apart because wrapping by it would mean dividing by zero; the result
    // has to be 0, not NaN. Played once, such a clip has ended already at time 0.
    EXPECT_EQ(WrapClipTime(1.0f, 0.0f, WrapMode::Loop, false).time, 0.0f)
        << "an empty clip holds its one pose";
    EXPECT_TRUE(WrapClipTime(0.0f, 0.0f, WrapMode::Once, false).ended);
}

class AnimationClipAssetTest : public ::testing::Test {
protected:
    AnimationClipAssetTest() { TypeRegistry::Global().Register<AnimationClip>(); }

    // Returns the message of the failed load, or "no error" if the load succeeds, a text that
    // contains none of the expected messages and so fails the test. The path is reused, so each
    // call has to see the document just written and not the failure before it. Exceptions other
    // than AssetError pass through.
    std::string ErrorOf(std::string_view document) {
        assets.Write("Anim/Bad", document);
        try {
            platform::AssetDatabase::Of(runtime).Load("Anim/Bad");
        } catch (const AssetError& error) {
            return error.what();
        }
        return "no error";
    }

    // Declared before the runtime, whose initializer reads assets.Root(). Members are destroyed in
    // reverse, so the runtime also goes before the folder.
    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(AnimationClipAssetTest, ReadsCurvesAndTakesItsLengthFromTheLastKey) {
    assets.Write("Anim/Bob", R"({
        "type": "platform.AnimationClip", "name": "Bob", "wrapMode": "PingPong",
        "curves": [
          {"path": "Torso", "property": "localPosition.y", "keys": [
            {"time": 0, "value": 0.8, "mode": "Smooth"}, {"time": 0.6, "value": [0.9]}]},
          {"path": "", "property": "localEulerAngles", "keys": [
            {"time": 0, "value": [0, 0, -5], "ease": "OutQuad"}, {"time": 1.2, "value": [0, 0, 5], "mode": "Constant"}]}
        ]})");
    auto* clip = platform::AssetDatabase::Of(runtime).Load<AnimationClip>("Anim/Bob");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Bob");
    EXPECT_EQ(clip->GetWrapMode(), WrapMode::PingPong);
    EXPECT_FLOAT_EQ(clip->Length(), 1.2f);
    ASSERT_EQ(clip->Curves().size(), 2u);
    const AnimationCurve& bob = clip->Curves()[0];
    EXPECT_EQ(bob.Path(), "Torso");
    EXPECT_EQ(bob.Channels().first, 1);
    EXPECT_EQ(bob.Keys()[0].mode, KeyMode::Smooth);
    EXPECT_EQ(clip->Curves()[1].Keys()[0].ease, Ease::OutQuad);

    assets.Write("Anim/Long", R"({"type": "platform.AnimationClip", "name": "Long", "length": 3,
        "curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})");
    EXPECT_FLOAT_EQ(platform::AssetDatabase::Of(runtime).Load<AnimationClip>("Anim/Long")->Length(), 3.0f)
        << "a given length stands";
}

// Each document breaks one rule, and the message is matched as a part of the whole text, so
// whatever the loader puts around it does not matter.
TEST_F(AnimationClipAssetTest, ABadCurveFailsAtLoadNamingTheField) {
    struct Case {
        const char* document;
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "platform.AnimationClip", "curves": [{"property": "glow", "keys": [{"value": 1}]}]})",
         "curves[0]: unknown property \"glow\""},
        {R"({"type": "platform.AnimationClip", "curves": [{"property": "localScale", "keys": [{"value": [1, 2]}]}]})",
         "the property takes 3"},
        {R"({"type": "platform.AnimationClip", "curves": [{"property": "alpha",
             "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]})",
         "in order of time"},
        {R"({"type": "platform.AnimationClip", "curves": [{"property": "alpha", "keys": [{"value": [1, 2, 3, 4, 5]}]}]})",
         "curves[0].keys[0].value: expected a number or an array of one to four numbers"},
        {R"({"type": "platform.AnimationClip", "curves": [{"property": "alpha", "keys": [{"value": 1, "mode": "Bouncy"}]}]})",
         "unknown value \"Bouncy\""},
        {R"({"type": "platform.AnimationClip", "wrap": "Loop"})", "wrap: unknown field"},
    };
    for (const Case& c : cases) {
        // The streamed ErrorOf is evaluated only when the check fails, so a passing case loads its
        // document once.
        EXPECT_NE(ErrorOf(c.document).find(c.message), std::string::npos) << ErrorOf(c.document);
    }
}

}  // namespace
