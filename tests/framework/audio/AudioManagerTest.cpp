// The two audio channels: one manager made at first use, its six sources, the music pool growing to
// five stems that start on one sample, channel volumes that reach every source, and sources handed
// out again once they no longer play.
#include "framework/audio/AudioHelper.h"

#include "assets/AssetDatabase.h"
#include "audio/AudioSystem.h"
#include "scene/Runtime.h"
#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Halcor::AudioHelper;
using platform::AudioClip;
using platform::AudioSource;

class AudioManagerTest : public ::testing::Test {
protected:
    // One build-list scene is enough for index 0 to be loadable here and again inside a test. The
    // clips differ in length, 44100 samples against 1000, so that within three frames the short
    // one has ended while the long one still plays.
    AudioManagerTest() {
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Empty"]})");
        assets.Write("Scenes/Empty", R"({"scene": "Empty", "objects": []})");
        runtime.LoadSceneNow(0);
        clip = AudioClip::FromFile(testing_support::WriteMp3(assets.Root() / "stem.mp3", testing_support::Noise(44100, 0.1)));
        shortClip = AudioClip::FromFile(testing_support::WriteMp3(assets.Root() / "short.mp3", testing_support::Noise(1000, 0.1)));
    }
    void Frame() { runtime.RunFrame(1.0 / 60.0); }
    // Matches by object name rather than asking the helper, so a duplicate manager would show up
    // as a second entry.
    std::vector<platform::SceneObject*> Managers() const {
        std::vector<platform::SceneObject*> found;
        runtime.ForEachActiveObject([&found](platform::SceneObject& object) {
            if (object.Name() == "Halcor.AudioManager") found.push_back(&object);
            return true;
        });
        return found;
    }

    // Declared before the runtime, which takes its asset database from this folder's root during
    // construction.
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    std::unique_ptr<AudioClip> clip;
    std::unique_ptr<AudioClip> shortClip;
};

TEST_F(AudioManagerTest, TheFirstCallMakesOneSurvivingManagerWithSixSources) {
    // Has to come before the first Instance() call, since that call is what creates the manager.
    EXPECT_FALSE(AudioHelper::HasInstance());
    Halcor::AudioManager& manager = AudioHelper::Instance();
    ASSERT_EQ(Managers().size(), 1u);
    platform::SceneObject& object = manager.Owner();
    EXPECT_EQ(object.GetTransform().ChildCount(), 6);
    // Three sources per channel, each on its own unnamed child object, add up to the six children
    // counted above.
    for (int i = 0; i < 6; ++i) {
        auto& child = object.GetTransform().GetChild(i)->Owner();
        EXPECT_EQ(child.GetComponents<AudioSource>().size(), 1u);
        EXPECT_EQ(child.Name(), "");
    }
    EXPECT_EQ(manager.SoundPool().Pool().size(), 3u);
    EXPECT_EQ(manager.MusicPool().Pool().size(), 3u);
    EXPECT_EQ(manager.SoundVolume(), 1.0f);
    EXPECT_EQ(manager.MusicVolume(), 1.0f);

    // Two further scene loads: the same address and a count of one show that the manager was
    // neither destroyed nor made a second time.
    runtime.LoadSceneNow(0);
    runtime.LoadSceneNow(0);
    EXPECT_EQ(&AudioHelper::Instance(), &manager);
    EXPECT_EQ(Managers().size(), 1u);
}

TEST_F(AudioManagerTest, FiveStemsOnThreeSourcesGrowThePoolAndAllPlayTogetherAtTheChannelVolume) {
    // Set before any stem exists, so the two sources added later must pick up 0 by themselves.
    AudioHelper::SetMusicVolume(0.0f);
    std::vector<AudioSource*> stems;
    for (int i = 0; i < 5; ++i) stems.push_back(&AudioHelper::PlayMusic(clip.get()));
    auto& pool = AudioHelper::Instance().MusicPool().Pool();
    ASSERT_EQ(pool.size(), 5u);
    // The three sources made up front first, then the two added at the front.
    EXPECT_EQ(stems[3], pool[1].Get());
    // Each growth inserts at index 0: the fourth stem gives [s3, a, b, c], the fifth [s4, s3, a,
    // b, c], which moves s3 to index 1.
    EXPECT_EQ(stems[4], pool[0].Get());
    for (AudioSource* stem : stems) {
        EXPECT_TRUE(stem->IsPlaying());
        EXPECT_EQ(stem->Volume(), 0.0f);
    }
    Frame();
    for (AudioSource* stem : stems) EXPECT_EQ(stem->TimeSamples(), stems[0]->TimeSamples());
    // Without this, five stems all stuck at sample 0 would pass the equality check above.
    EXPECT_GT(stems[0]->TimeSamples(), 0);

    AudioHelper::SetMusicVolume(1.0f);
    for (const auto& source : pool) EXPECT_EQ(source->Volume(), 1.0f);
    EXPECT_EQ(AudioHelper::Instance().SoundPool().Pool()[0]->Volume(), 1.0f) << "the other channel is its own";
}

TEST_F(AudioManagerTest, VolumesAreClampedAndEverySourceOfTheChannelFollows) {
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (auto [asked, kept] : cases) {
        AudioHelper::SetSoundVolume(asked);
        EXPECT_EQ(AudioHelper::Instance().SoundVolume(), kept) << asked;
        for (const auto& source : AudioHelper::Instance().SoundPool().Pool()) EXPECT_EQ(source->Volume(), kept);
    }
    // A source the pool adds after the volume was set plays at it too.
    AudioHelper::SetSoundVolume(0.0f);
    // Three plays take the sources made up front, and the fourth finds them busy and adds one.
    for (int i = 0; i < 4; ++i) AudioHelper::PlaySound(clip.get());
    ASSERT_EQ(AudioHelper::Instance().SoundPool().Pool().size(), 4u);
    for (const auto& source : AudioHelper::Instance().SoundPool().Pool()) EXPECT_EQ(source->Volume(), 0.0f);
}

TEST_F(AudioManagerTest, SourcesThatNoLongerPlayAreHandedOutAgainButASwitchedOffOneNever) {
    AudioSource& oneShot = AudioHelper::PlaySound(shortClip.get());
    AudioSource& paused = AudioHelper::PlaySound(clip.get());
    AudioSource& stopped = AudioHelper::PlaySound(clip.get());
    // Set only so that the check further down can tell whether handing the source out again
    // touches its loop flag.
    paused.SetLoop(true);
    for (int i = 0; i < 3; ++i) Frame();  // the short clip ends
    EXPECT_FALSE(oneShot.IsPlaying());
    paused.Pause();
    stopped.Stop();
    // A set ignores the order of the hand-outs, yet still needs three distinct sources to equal
    // the expected one.
    std::set<AudioSource*> again;
    for (int i = 0; i < 3; ++i) again.insert(&AudioHelper::PlaySound(clip.get()));
    EXPECT_EQ(again, (std::set<AudioSource*>{&oneShot, &paused, &stopped}));
    EXPECT_EQ(AudioHelper::Instance().SoundPool().Pool().size(), 3u) << "no growth";
    EXPECT_TRUE(paused.Loop()) << "nothing else of a source is reset";

    // A switched-off source is never handed out, even when it does not play.
    for (AudioSource* source : again) source->Stop();
    // Disabled after being stopped, so only the switch can keep it back. Two of the three sources
    // remain free, and the third play therefore grows the pool to four.
    stopped.SetEnabled(false);
    std::set<AudioSource*> handed;
    for (int i = 0; i < 3; ++i) handed.insert(&AudioHelper::PlaySound(shortClip.get()));
    EXPECT_FALSE(handed.contains(&stopped)) << "a switched-off source is busy for good";
    EXPECT_EQ(AudioHelper::Instance().SoundPool().Pool().size(), 4u);
}

}  // namespace
