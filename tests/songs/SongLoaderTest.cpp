/*
 * Drives the song loader through whole loads and looks at what the player would meet: completions,
 * errors, tracks, progress and the files left in the data folder. A load takes stems from the
 * cache or fetches them from the song host, which is either the fixture's folder or, after
 * ServeOverHttp, a local server that can be told to misbehave. Loading needs frames to run, so a
 * test calls Load, then RunLoad or RunFrame, and then checks. Download counts and settings are
 * static and outlive a test, so the fixture measures from a snapshot and puts the settings back.
 */
#include "songs/SongCache.h"
#include "songs/SongLoader.h"
#include "songs/SongTrackLoader.h"

#include "support/HttpFaultServer.h"
#include "support/SongFixture.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "io/SongHost.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Lyrant::SongLoader;
using Lyrant::SongTrackLoader;
using testing_support::HttpFaultServer;
using Fault = HttpFaultServer::Fault;
using Strings = std::vector<std::string>;

// The five cache file names of a title in stem order, "Echo_0.mp3" to "Echo_4.mp3". Tests compare
// this list with the whole data folder, so a leftover part file makes them fail as well.
Strings StemFiles(const std::string& title) {
    Strings names;
    for (int j = 0; j < 5; ++j) names.push_back(title + "_" + std::to_string(j) + ".mp3");
    return names;
}

class SongLoaderTest : public testing_support::SongFixture {
protected:
    SongLoaderTest() {
        // The counts run on from earlier tests in the same process, so the starting values are
        // kept and Delta subtracts them.
        before = SongTrackLoader::Stats();
        // A stalled body is given up within a second, so the slow cases stay quick.
        SongTrackLoader::DownloadSettings() = {};
        SongTrackLoader::DownloadSettings().connectTimeoutSeconds = 5;
        // The throttled server sends at most 16 bytes per 200 ms, about 80 bytes a second, which
        // is well under this limit.
        SongTrackLoader::DownloadSettings().lowSpeedBytesPerSecond = 1000;
        SongTrackLoader::DownloadSettings().lowSpeedSeconds = 1;
    }
    ~SongLoaderTest() override { SongTrackLoader::DownloadSettings() = {}; }

    // The song host becomes the test server, serving every stem of the catalogue.
    void ServeOverHttp() {
        for (const char* folder : {"sky", "tide", "ferry"}) {
            for (int j = 0; j < 5; ++j) {
                // Gives sky's first stem the path /songs/sky/stem0.mp3 and the ETag "sky0". The
                // tags differ between stems, so an If-Range sent for one cannot match another.
                server.Serve("/songs/" + std::string(folder) + "/stem" + std::to_string(j) + ".mp3",
                             testing_support::ReadBytes(HostStem(folder, j)), "\"" + std::string(folder) + std::to_string(j) + "\"");
            }
        }
        platform::SongHost::SetBaseAddress(server.Url("/songs/"));
    }
    // Counts since the fixture was built, not since the last load: after a download and a cached
    // reload it shows 5 downloads and 5 cache hits together.
    SongTrackLoader::Counts Delta() const {
        const auto& now = SongTrackLoader::Stats();
        return {now.cacheHits - before.cacheHits, now.downloads - before.downloads, now.bytes - before.bytes,
                now.errors - before.errors};
    }
    void ExpectCachedAsOnTheHost(const std::string& folder, const std::string& title) const {
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(testing_support::ReadBytes(Cached(title, j)), testing_support::ReadBytes(HostStem(folder, j)))
                << title << " stem " << j;
        }
    }
    std::uint64_t HostBytes(const std::string& folder) const {
        std::uint64_t total = 0;
        for (int j = 0; j < 5; ++j) total += fs::file_size(HostStem(folder, j));
        return total;
    }

    HttpFaultServer server;
    platform::LogCapture log;
    SongTrackLoader::Counts before;
};

TEST_F(SongLoaderTest, FiveCachedStemsCompleteAFrameLaterWithoutAskingTheHost) {
    Cache("sky", "Sky High");
    ServeOverHttp();
    SongLoader::Load(0);
    // Completion waits for a frame even with all stems at hand, so a caller may finish its own
    // setup after Load returns.
    EXPECT_EQ(completions, 0) << "not in the frame of the load";
    EXPECT_FALSE(SongLoader::Loaded());
    RunFrame();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(SongLoader::Loaded());
    EXPECT_TRUE(server.Requests().empty());
    for (int j = 0; j < 5; ++j) {
        ASSERT_NE(SongLoader::GetTrack(j), nullptr);
        EXPECT_EQ(SongLoader::GetTrack(j)->Samples(), static_cast<std::int64_t>(kStemFrames));
        EXPECT_EQ(fs::path(SongLoader::GetTrack(j)->File()).filename(), StemFiles("Sky High")[static_cast<std::size_t>(j)]);
    }
    // An index outside 0 to 4 gives null rather than failing.
    EXPECT_EQ(SongLoader::GetTrack(5), nullptr);
    EXPECT_EQ(SongLoader::GetTrack(-1), nullptr);
    EXPECT_EQ(Delta().cacheHits, 5);
    EXPECT_EQ(Delta().downloads, 0);
    RunFrame();
    EXPECT_EQ(completions, 1) << "one completion per load";
}

TEST_F(SongLoaderTest, StemsAreFetchedOnceIntoTheCacheAndReadFromItAfterwards) {
    ServeOverHttp();
    SongLoader::Load(0);
    RunLoad();
    ASSERT_EQ(completions, 1) << SongLoader::LastError();
    EXPECT_EQ(server.Requests().size(), 5u);
    ExpectCachedAsOnTheHost("sky", "Sky High");
    EXPECT_EQ(Delta().downloads, 5);
    EXPECT_EQ(Delta().cacheHits, 0);
    EXPECT_EQ(Delta().bytes, HostBytes("sky"));
    EXPECT_EQ(SongLoader::GetProgress().fraction, 1.0f);

    // Forgets the first load's five requests, so the empty list below speaks for the second load
    // alone.
    server.ClearRequests();
    SongLoader::Load(0);
    RunLoad();
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(Delta().cacheHits, 5);
    // Still the five of the first load, as Delta adds up over both.
    EXPECT_EQ(Delta().downloads, 5);
}

// Each fault of the host ends the load with one error (not one per stem) and no stem in the cache; a
// retry once the host is well again completes.
TEST_F(SongLoaderTest, AFaultOfTheHostEndsInOneErrorAndNoStemThenARetryCompletes) {
    ServeOverHttp();
    const std::vector<std::pair<Fault, const char*>> faults = {{Fault::NotFound, "404"},
                                                               {Fault::ServerError, "500"},
                                                               {Fault::Truncated, "truncated"},
                                                               {Fault::Reset, "reset"},
                                                               {Fault::Throttled, "throttled"}};
    for (const auto& [fault, name] : faults) {
        SCOPED_TRACE(name);
        // The retry of the previous round left all five stems cached, and the next load would then
        // be served from them without meeting the fault. The parts and their validators go too, so
        // each fault starts from nothing. Removing a file that isn't there is no error.
        for (const auto& file : StemFiles("Sky High")) fs::remove(data.Root() / file);
        for (int j = 0; j < 5; ++j) {
            fs::remove(data.Root() / (StemFiles("Sky High")[static_cast<std::size_t>(j)] + ".part"));
            fs::remove(data.Root() / (StemFiles("Sky High")[static_cast<std::size_t>(j)] + ".part.validator"));
        }
        server.SetFault(fault);
        completions = errors = 0;
        SongLoader::Load(0);
        RunLoad();
        // The condition is never true, so this simply runs for 0.3 seconds, time for a second
        // stem's failure to show up as a second error.
        RunUntil([] { return false; }, 0.3);  // nothing more comes
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(SongLoader::Loaded());
        EXPECT_FALSE(SongLoader::Loading());
        EXPECT_FALSE(SongLoader::LastError().empty());
        for (const auto& file : StemFiles("Sky High")) EXPECT_FALSE(fs::exists(data.Root() / file)) << file;

        server.SetFault(Fault::None);
        // The parts of the failed try are left in place, so this retry must cope with whatever the
        // fault left behind.
        SongLoader::Load(0);
        RunLoad();
        EXPECT_EQ(completions, 1) << SongLoader::LastError();
        EXPECT_TRUE(SongLoader::Loaded());
        EXPECT_TRUE(SongLoader::LastError().empty());
        ExpectCachedAsOnTheHost("sky", "Sky High");
    }
    EXPECT_EQ(DataFiles(), StemFiles("Sky High")) << "no part is left once the stems are in";
}

// The Truncated fault sends the first half of a body and drops the connection. With a 1001-byte
// stem that is 500 bytes, leaving 501 for the second load to ask for.
TEST_F(SongLoaderTest, ACutDownloadGoesOnFromWhereItStoppedWithARangeRequest) {
    ServeOverHttp();
    server.SetFault(Fault::Truncated);
    SongLoader::Load(0);
    RunLoad();
    ASSERT_EQ(errors, 1);
    // Taken before the retry, because the byte count goes on growing through it.
    const std::uint64_t firstBytes = Delta().bytes;
    EXPECT_GT(firstBytes, 0u);
    EXPECT_LT(firstBytes, HostBytes("sky"));

    server.SetFault(Fault::None);
    server.ClearRequests();
    SongLoader::Load(0);
    RunLoad();
    ASSERT_EQ(completions, 1) << SongLoader::LastError();
    ExpectCachedAsOnTheHost("sky", "Sky High");
    int ranged = 0;
    for (const auto& seen : server.Requests()) {
        if (!seen.range.empty()) {
            ++ranged;
            EXPECT_EQ(seen.range.rfind("bytes=", 0), 0u) << seen.range;
            // If-Range makes the server send the whole body when its ETag has changed, so two
            // versions are not joined into one file.
            EXPECT_FALSE(seen.ifRange.empty()) << "only the same version is joined on";
        }
    }
    // Not fixed at five: the load ends at its first error, and a stem may not have received
    // anything by then.
    EXPECT_GT(ranged, 0) << "the stems that had their first half went on from there";
    // Covers both loads: the halves kept from the first and the rest from the second must add up
    // to one full set.
    EXPECT_EQ(Delta().bytes, HostBytes("sky")) << "no byte is fetched twice";
}

TEST_F(SongLoaderTest, FourCachedStemsAndAFailingFifthLeaveTheSongUnloaded) {
    Cache("sky", "Sky High", 4);
    // The host is the fixture's folder here, so moving the file away makes the fifth stem missing.
    fs::rename(HostStem("sky", 4), host.Root() / "aside.mp3");
    SongLoader::Load(0);
    RunLoad();
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(SongLoader::Loaded());
    EXPECT_NE(SongLoader::LastError().find("sky/stem4.mp3"), std::string::npos) << SongLoader::LastError();
    EXPECT_FALSE(fs::exists(Cached("Sky High", 4)));

    fs::rename(host.Root() / "aside.mp3", HostStem("sky", 4));
    SongLoader::Load(0);
    RunLoad();
    EXPECT_EQ(completions, 1);
    // Counted over both loads, so the failed fetch adds nothing to the downloads.
    EXPECT_EQ(Delta().downloads, 1) << "the four others come from the cache";
}

TEST_F(SongLoaderTest, ALoadDuringALoadRestartsTheStemsAndOnlyTheNewOneCompletes) {
    ServeOverHttp();
    SongLoader::Load(0);
    // One frame lets the first load get under way, so the second interrupts work in progress.
    RunFrame();
    SongLoader::Load(1);
    RunLoad();
    // Waits for late results of the dropped song, which would show up as another completion or an
    // error.
    RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(errors, 0);
    ASSERT_NE(SongLoader::LoadingSong(), nullptr);
    EXPECT_EQ(SongLoader::LoadingSong()->Name(), "Low Tide");
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(fs::path(SongLoader::GetTrack(j)->File()).filename(), StemFiles("Low Tide")[static_cast<std::size_t>(j)]);
    }
    ExpectCachedAsOnTheHost("tide", "Low Tide");
}

// The test catalogue has three songs, so 99 becomes 2. A negative argument isn't clamped to 0: -1
// and -7 both stand for the saved selection.
TEST_F(SongLoaderTest, AnIndexIsClampedIntoTheCatalogueAndANegativeOneIsTheSavedSelection) {
    SongLoader::Load(99);
    EXPECT_EQ(SongLoader::LoadingIndex(), 2);
    EXPECT_EQ(SongLoader::LoadingSong()->Name(), "Night Ferry");
    RunLoad();
    EXPECT_EQ(completions, 1);

    Lyrant::DataManager::DataProgress().SetSongIndex(1);
    SongLoader::Load(-1);
    EXPECT_EQ(SongLoader::LoadingSong()->Name(), "Low Tide");
    // Replaces the load of the line before while it is pending, so the two together add one
    // completion, from 1 to 2.
    SongLoader::Load(-7);
    EXPECT_EQ(SongLoader::LoadingIndex(), 1);
    RunLoad();
    EXPECT_EQ(completions, 2);

    // The selection is read anew each time.
    EXPECT_EQ(SongLoader::SongConfig().Name(), "Low Tide");
    Lyrant::DataManager::DataProgress().SetSongIndex(40);
    EXPECT_EQ(SongLoader::SongConfig().Name(), "Night Ferry");
    // A saved index is clamped at both ends: 40 gives the last song and -3 the first. Here a
    // negative number has no special meaning, unlike in Load.
    Lyrant::DataManager::DataProgress().SetSongIndex(-3);
    EXPECT_EQ(SongLoader::SongConfig().Name(), "Sky High");
}

// Cache files are named by title alone, not by artist or link. The second "Echo" therefore finds
// the first one's five stems and plays those, although its own links lead to another folder.
TEST_F(SongLoaderTest, TwoSongsOfOneTitleShareTheirCacheFiles) {
    WriteCatalogue({{"Echo", "First", "sky"}, {"Echo", "Second", "tide"}});
    SongLoader::Load(0);
    RunLoad();
    SongLoader::Load(1);
    RunLoad();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Delta().downloads, 5);
    EXPECT_EQ(Delta().cacheHits, 5);
    EXPECT_EQ(DataFiles(), StemFiles("Echo"));
}

// The host answers in full, but what it sends is not a whole mp3: the check refuses it, and nothing
// is kept, not even a part to resume.
TEST_F(SongLoaderTest, ADownloadThatIsNotAWholeMp3IsRefusedAndLeavesNothing) {
    ServeOverHttp();
    const std::string stem = testing_support::ReadBytes(HostStem("sky", 2));
    // Each body is sent with its true length, so the transfer itself succeeds and the content
    // check has to catch it. The last case is a successful answer with no bytes.
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"noise", HttpFaultServer::Pattern(stem.size())},
        {"an mp3 cut short at its source", stem.substr(0, stem.size() / 2)},
        {"an mp3 with bytes after it", stem + std::string(700, '\x55')},
        {"nothing", std::string()}};
    for (const auto& [name, body] : bodies) {
        SCOPED_TRACE(name);
        for (const auto& file : DataFiles()) fs::remove(data.Root() / file);
        server.Serve("/songs/sky/stem2.mp3", body, "\"" + name + "\"");
        completions = errors = 0;
        SongLoader::Load(0);
        RunLoad();
        RunUntil([] { return false; }, 0.2);
        EXPECT_EQ(errors, 1);
        EXPECT_NE(SongLoader::LastError().find("sky/stem2.mp3"), std::string::npos) << SongLoader::LastError();
        // Looks for the start of the name, so a leftover ".part" or ".part.validator" of this stem
        // fails the test as well as the finished file.
        for (const auto& file : DataFiles()) EXPECT_EQ(file.find("Sky High_2"), std::string::npos) << file;
    }
}

// A stem in the cache that does not open (damaged, cut short by an older build, emptied) is deleted,
// the load fails with its error, and the retry fetches it again.
TEST_F(SongLoaderTest, ACachedStemThatDoesNotOpenIsDeletedAndTheRetryFetchesIt) {
    const std::string stem = testing_support::ReadBytes(HostStem("sky", 3));
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"noise", HttpFaultServer::Pattern(4000)}, {"cut short", stem.substr(0, stem.size() * 2 / 3)}, {"empty", ""}};
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        for (const auto& file : DataFiles()) fs::remove(data.Root() / file);
        Cache("sky", "Sky High");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the load opens the file.
        std::ofstream(Cached("Sky High", 3), std::ios::binary | std::ios::trunc) << bytes;
        completions = errors = 0;
        SongLoader::Load(0);
        RunLoad();
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(fs::exists(Cached("Sky High", 3)));
        // The error names the cached file, not the link on the host, as it was the cached copy
        // that failed.
        EXPECT_NE(SongLoader::LastError().find("Sky High_3.mp3"), std::string::npos) << SongLoader::LastError();

        // With the damaged file gone, the other four stems come from the cache and this one from
        // the host.
        SongLoader::Load(0);
        RunLoad();
        EXPECT_EQ(completions, 1) << SongLoader::LastError();
        ExpectCachedAsOnTheHost("sky", "Sky High");
    }
}

TEST(SongCacheTest, ATitleBecomesAPlainFileNameAndAnOrdinaryOneStaysAsItIs) {
    // Slashes, backslashes and control characters become one underscore each, and so does each dot
    // in a run, while a single dot stays. "../../evil_0" thus gets six underscores for its six
    // leading characters. The name with a NUL inside is built with its length of 10, or it would
    // end at "nul".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Sky High_0", "Sky High_0"},
        {"Mr. Blue Sky_4", "Mr. Blue Sky_4"},
        {"Café Ñandú_1", "Café Ñandú_1"},
        {"AC-DC (Live!)_2", "AC-DC (Live!)_2"},
        {"../../evil_0", "______evil_0"},
        {"a/b\\c_1", "a_b_c_1"},
        {"..._3", "____3"},
        {"Wait.._0", "Wait___0"},
        {std::string("Tab\tNew\nLine\x7f") + "_0", "Tab_New_Line__0"},
        {std::string("nul\0byte_0", 10), "nul_byte_0"},
    };
    for (const auto& [name, safe] : cases) EXPECT_EQ(Lyrant::SongCache::SafeName(name), safe) << name;
}

TEST_F(SongLoaderTest, AnUnsafeTitleWritesItsStemsInsideTheDataFolder) {
    WriteCatalogue({{"../../escaped/x", "Nobody", "sky"}});
    SongLoader::Load(0);
    RunLoad();
    EXPECT_EQ(completions, 1) << SongLoader::LastError();
    EXPECT_EQ(DataFiles(), StemFiles("______escaped_x"));
    // The place the title would reach if it were joined to the data folder unchanged: two levels
    // up, then "escaped".
    EXPECT_FALSE(fs::exists(data.Root().parent_path().parent_path() / "escaped"));
}

TEST_F(SongLoaderTest, ProgressCountsTheBytesOfTheStemsBeingFetched) {
    ServeOverHttp();
    server.SetFault(Fault::Throttled);
    SongTrackLoader::DownloadSettings().lowSpeedBytesPerSecond = 1;  // a trickle is no failure here
    SongLoader::Load(0);
    const std::uint64_t total = HostBytes("sky");
    // Waits until the five stems are in flight, their sizes are known and 160 bytes have come in
    // all. At 16 bytes per write that is ten writes, so the wait is short but the load is far from
    // done.
    RunUntil([total] {
        const SongLoader::Progress progress = SongLoader::GetProgress();
        return progress.downloading == 5 && progress.bytesTotal == total && progress.bytesReceived >= 5 * 32;
    }, 10.0);
    const SongLoader::Progress progress = SongLoader::GetProgress();
    EXPECT_EQ(progress.downloading, 5);
    EXPECT_EQ(progress.bytesTotal, total) << "every stem's size is known while it is fetched";
    EXPECT_GE(progress.bytesReceived, 5u * 32u);
    EXPECT_LT(progress.bytesReceived, total);
    EXPECT_GT(progress.fraction, 0.0f);
    EXPECT_LT(progress.fraction, 0.1f);
    // Progress and the running statistics must agree while the stems are still coming, not just at
    // the end.
    EXPECT_EQ(Delta().bytes, progress.bytesReceived);
    // Ends the load by hand, as the trickle would take far too long to finish.
    SongLoader::Stop();
    EXPECT_EQ(completions + errors, 0) << "a stopped load raises nothing";
    EXPECT_FALSE(SongLoader::Loading());
}

}  // namespace
