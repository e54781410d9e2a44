/*
 * Drives a MusicManager by broadcasting game events and reads back its level and the mute flags,
 * positions and play state of its five stems. A test that needs the song begins with Manager(),
 * which creates the component, runs a frame and finishes the load; Game_Start then sets the stems
 * playing and jumps raise or lower the level. Listeners live in the static Messenger, so the
 * fixture empties it before and after each test.
 */
#include "game/flow/MusicManager.h"

#include "support/SongFixture.h"

#include "audio/AudioSource.h"
#include "core/Log.h"
#include "framework/audio/AudioHelper.h"
#include "framework/events/Messenger.h"

#include <gtest/gtest.h>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;
using Rillway::MusicManager;
using Flags = std::vector<bool>;

class MusicManagerTest : public testing_support::SongFixture {
protected:
    MusicManagerTest() {
        Messenger::Cleanup();
        Cache("sky", "Sky High");
        Cache("tide", "Low Tide");
    }
    ~MusicManagerTest() override { Messenger::Cleanup(); }

    // A manager in the scene after its first frame, with the saved song loaded.
    MusicManager& Manager() {
        auto& manager = runtime.CreateObject("Music").AddComponent<MusicManager>();
        // Subscribed ahead of the first frame, so a level event raised while the manager starts up
        // would be recorded too.
        manager.OnTrackLevelChanged += Callback<int>::From(this, [this](int level) { levels.push_back(level); });
        // The frame has to come before RunLoad(), and both are needed: with the frame alone the
        // stems are still null at Game_Start, as the last test shows.
        RunFrame();
        RunLoad();
        return manager;
    }
    // 'G' broadcasts a good jump and another character a miss, so "GGG" sends true three times and
    // an empty string sends nothing.
    static void Jumps(const std::string& jumps) {
        for (char jump : jumps) Messenger::Broadcast(GameEvent::Player_JumpUp, jump == 'G');
    }
    // A null stem counts as unheard. The flag comes from Mute() alone, so a paused stem that isn't
    // muted still counts as audible.
    static Flags Audible(const MusicManager& manager) {
        Flags audible;
        for (int i = 0; i < 5; ++i) audible.push_back(manager.SoundTrack(i) && !manager.SoundTrack(i)->Mute());
        return audible;
    }
    // Reads the stems without a null check, so it may be called only once the song is loaded and
    // the stems exist.
    static std::vector<std::int64_t> Positions(const MusicManager& manager) {
        std::vector<std::int64_t> positions;
        for (int i = 0; i < 5; ++i) positions.push_back(manager.SoundTrack(i)->TimeSamples());
        return positions;
    }
    // An empty list gives true, and positions[0] is then never read because all_of doesn't call
    // the predicate.
    static bool AllSame(const std::vector<std::int64_t>& positions) {
        return std::all_of(positions.begin(), positions.end(), [&](std::int64_t p) { return p == positions[0]; });
    }

    std::vector<int> levels;
};

TEST_F(MusicManagerTest, AGameSceneOpenedWithoutThePopupLoadsTheSavedSong) {
    // Must be saved before Manager() runs, since the load inside it picks the song by this index.
    Lyrant::DataManager::DataProgress().SetSongIndex(1);
    MusicManager& manager = Manager();
    EXPECT_TRUE(Lyrant::SongLoader::Loaded());
    EXPECT_EQ(Lyrant::SongLoader::LoadingSong()->Name(), "Low Tide");
    EXPECT_FALSE(manager.Playing()) << "silent until the game starts";

    // With the song loaded, a new game scene asks for nothing.
    const int hits = Lyrant::SongTrackLoader::Stats().cacheHits;
    runtime.CreateObject("Music 2").AddComponent<MusicManager>();
    RunFrame();
    EXPECT_FALSE(Lyrant::SongLoader::Loading());
    // Loading() would also be false after a load that had already finished from the cache; the
    // unchanged hit count rules that out.
    EXPECT_EQ(Lyrant::SongTrackLoader::Stats().cacheHits, hits);
}

TEST_F(MusicManagerTest, GoodJumpsOpenTheStemsAndMissesThinThemOut) {
    // The level stays within 0 to 5 while there are five stems, and stem i is heard when i <=
    // level. Level 0 therefore leaves one stem, level 3 leaves four, and levels 4 and 5 sound the
    // same, which is why the first "M" after the top changes the level but not the flags.
    struct Case {
        std::string jumps;
        int level;
        Flags audible;
    };
    // Each row goes on from the one before it: the level is never reset within a game.
    const std::vector<Case> steps = {
        {"", 0, {true, false, false, false, false}},
        {"MM", 0, {true, false, false, false, false}},
        {"GGG", 3, {true, true, true, true, false}},
        {"M", 2, {true, true, true, false, false}},
        {"GGG", 5, {true, true, true, true, true}},
        {"G", 5, {true, true, true, true, true}},
        {"M", 4, {true, true, true, true, true}},
        {"M", 3, {true, true, true, true, false}},
    };
    MusicManager& manager = Manager();
    Messenger::Broadcast(GameEvent::Game_Start);
    ASSERT_TRUE(manager.Playing());
    for (const Case& step : steps) {
        Jumps(step.jumps);
        EXPECT_EQ(manager.TrackLevel(), step.level) << "after " << step.jumps;
        EXPECT_EQ(Audible(manager), step.audible) << "after " << step.jumps;
    }
    // The two misses at 0 and the extra good jump at 5 leave no entry, so twelve jumps give nine
    // events.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 2, 3, 4, 5, 4, 3})) << "one event per change of level, none when clamped";
}

TEST_F(MusicManagerTest, TheFiveStemsStartOnOneSampleLoopAndStayTogetherThroughMutes) {
    MusicManager& manager = Manager();
    Messenger::Broadcast(GameEvent::Game_Start);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(manager.SoundTrack(i), nullptr);
        EXPECT_TRUE(manager.SoundTrack(i)->Loop());
        EXPECT_EQ(manager.SoundTrack(i)->Clip(), Lyrant::SongLoader::GetTrack(i));
    }
    for (int frame = 0; frame < 40; ++frame) {
        // Frames divisible by 3 send a good jump, and 7, 14, 28 and 35 send a miss. The last stem
        // is thereby unmuted at frame 12, muted at 14 and unmuted again at 15, so a stem that lost
        // time while muted would show up in the comparison.
        Jumps(frame % 3 == 0 ? "G" : (frame % 7 == 0 ? "M" : ""));
        RunFrame();
        ASSERT_TRUE(AllSame(Positions(manager))) << "frame " << frame;
    }
    // 40 frames of 1/60 s are past the 0.4 s stems: they looped.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(manager.SoundTrack(i)->IsPlaying());
    EXPECT_LT(Positions(manager)[0], static_cast<std::int64_t>(kStemFrames));
}

TEST_F(MusicManagerTest, TheEndPausesTheStemsAndARevivePlaysOnWithTheSameStemsHeard) {
    MusicManager& manager = Manager();
    Messenger::Broadcast(GameEvent::Game_Start);
    Jumps("GG");
    RunFrame();
    RunFrame();
    const Flags heard = Audible(manager);
    Messenger::Broadcast(GameEvent::Game_End);
    RunFrame();
    // Taken after the end has had a frame to act; later readings must equal it exactly, even after
    // a second Game_End.
    const auto paused = Positions(manager);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(manager.SoundTrack(i)->IsPaused());
    RunFrame();
    Messenger::Broadcast(GameEvent::Game_End);  // a second end changes nothing
    RunFrame();
    EXPECT_EQ(Positions(manager), paused);

    Messenger::Broadcast(GameEvent::Game_Revive);
    RunFrame();
    EXPECT_EQ(Audible(manager), heard);
    EXPECT_EQ(manager.TrackLevel(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(manager.SoundTrack(i)->IsPlaying());
    // A stem restarted from zero would fail here. The few frames played stay well short of the 0.4
    // s loop, so the position can't have wrapped to a smaller value.
    EXPECT_GT(Positions(manager)[0], paused[0]);
    EXPECT_TRUE(AllSame(Positions(manager)));
}

TEST_F(MusicManagerTest, GoingAwayStopsTheStemsAndTheListening) {
    MusicManager& manager = Manager();
    Messenger::Broadcast(GameEvent::Game_Start);
    RunFrame();
    std::vector<platform::AudioSource*> sources;
    // Collected before Destroy(), because the manager can't be asked afterwards; the sources
    // belong to the pool and outlive it.
    for (int i = 0; i < 5; ++i) sources.push_back(manager.SoundTrack(i));
    runtime.Destroy(manager.Owner());
    RunFrame();
    for (platform::AudioSource* source : sources) EXPECT_FALSE(source->IsPlaying()) << "back in the music channel's pool";
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Player_JumpUp));
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_Start));
}

// The popup opens the game only once the song is in; a game scene opened another way may start before:
// the stems without a clip stay silent, and the rest works as ever.
TEST_F(MusicManagerTest, AGameStartedBeforeTheSongLoadedPlaysWhatItHas) {
    // Created before the manager so that the warning falls within the capture.
    platform::LogCapture log;
    auto& manager = runtime.CreateObject("Music").AddComponent<MusicManager>();
    RunFrame();
    Messenger::Broadcast(GameEvent::Game_Start);
    EXPECT_TRUE(manager.Playing());
    // RunLoad() was never called, so no clip has arrived. Jumps must still move the level, and the
    // end and revive below must cope with five null stems.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(manager.SoundTrack(i), nullptr);
    Jumps("GG");
    EXPECT_EQ(manager.TrackLevel(), 2);
    Messenger::Broadcast(GameEvent::Game_End);
    Messenger::Broadcast(GameEvent::Game_Revive);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "stay silent"));
}

}  // namespace
