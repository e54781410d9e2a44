// The demo songs the build made: what the song catalogue and the layered music rely on.
#include <mpg123.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The tests here check the generated manifest against the files beside it, then decode each stem
// to measure its real length. The fixture parses songs.json anew for every test, and stem paths in
// it are relative to this folder. The first test needs only the manifest and the file sizes; the
// second runs every stem through mpg123, so it is the slower one.
const fs::path kSongs = RILLWAY_SONGS_DIR;

// Closes the stream before freeing the handle. The unique_ptr calls this on every return path, but
// not for a null handle.
struct Mpg123Close {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

// Decodes the whole stem in gapless mode and counts its samples.
long long DecodedSamples(const fs::path& file, long& rate, int& channels) {
    mpg123_init();
    int error = 0;
    std::unique_ptr<mpg123_handle, Mpg123Close> handle(mpg123_new(nullptr, &error));
    // Gapless mode drops the silence the encoder adds at both ends; without it the count would
    // come out longer than the song.
    mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    if (mpg123_open(handle.get(), file.c_str()) != MPG123_OK) return -1;
    int encoding = 0;
    if (mpg123_getformat(handle.get(), &rate, &channels, &encoding) != MPG123_OK) return -1;
    std::vector<unsigned char> buffer(1 << 16);
    long long bytes = 0;
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), buffer.size(), &done);
        // Counted before the result is looked at, because a read can deliver bytes together with
        // the end or a format notice.
        bytes += static_cast<long long>(done);
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return -1;
    }
    // Gives samples per channel: 88200 bytes of 16-bit mono are 88200 / (1 * 2) = 44100 samples,
    // one second at 44100 Hz.
    return bytes / (channels * mpg123_encsize(encoding));
}

class DemoSongsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kSongs / "songs.json");
        // A fatal failure in SetUp keeps the test body from running, so no test sees an empty
        // manifest.
        ASSERT_TRUE(in) << "no manifest in " << kSongs << ": the build makes it (target songs)";
        manifest = nlohmann::json::parse(in);
    }
    nlohmann::json manifest;
};

TEST_F(DemoSongsTest, TheManifestListsSixOrMoreVariedSongsOfFiveStems) {
    const auto& songs = manifest.at("songs");
    ASSERT_GE(songs.size(), 6u);
    EXPECT_EQ(manifest.at("sampleRate"), 44100);
    std::set<std::string> ids, keys;
    std::set<double> tempos;
    for (const auto& song : songs) {
        SCOPED_TRACE(song.at("id").get<std::string>());
        ids.insert(song.at("id").get<std::string>());
        keys.insert(song.at("key").get<std::string>());
        tempos.insert(song.at("bpm").get<double>());
        EXPECT_FALSE(song.at("title").get<std::string>().empty());
        EXPECT_FALSE(song.at("artist").get<std::string>().empty());
        const double seconds = song.at("seconds");
        EXPECT_GE(seconds, 100.0);
        EXPECT_LE(seconds, 150.0);
        // Adding 0.5 before the cut rounds to the nearest sample: 120.5 s gives 5314050, even if
        // the product falls a hair short.
        EXPECT_EQ(song.at("samples").get<long long>(), static_cast<long long>(seconds * 44100.0 + 0.5));
        const auto& stems = song.at("stems");
        // Fatal, because the checks on stems[0] and stems[4] below need all five entries.
        ASSERT_EQ(stems.size(), 5u);
        for (const auto& stem : stems) {
            const fs::path file = kSongs / stem.at("file").get<std::string>();
            ASSERT_TRUE(fs::is_regular_file(file)) << file;
            EXPECT_EQ(fs::file_size(file), stem.at("bytes").get<std::uintmax_t>()) << file;
            // About a megabyte a stem.
            EXPECT_GT(stem.at("bytes").get<std::uintmax_t>(), 600000u);
            EXPECT_LT(stem.at("bytes").get<std::uintmax_t>(), 1400000u);
        }
        EXPECT_EQ(stems[0].at("part"), "groove");
        EXPECT_EQ(stems[4].at("part"), "melody");
    }
    // A set drops repeats, so equal sizes mean that no id occurs twice. Keys and tempos may repeat
    // as long as six different ones remain.
    EXPECT_EQ(ids.size(), songs.size());
    EXPECT_GE(keys.size(), 6u);
    EXPECT_GE(tempos.size(), 6u);
}

TEST_F(DemoSongsTest, EveryStemOfASongDecodesToTheSongsLengthToTheSample) {
    for (const auto& song : manifest.at("songs")) {
        const long long samples = song.at("samples");
        for (const auto& stem : song.at("stems")) {
            const fs::path file = kSongs / stem.at("file").get<std::string>();
            long rate = 0;
            int channels = 0;
            // A stem that cannot be decoded returns -1, which never matches a song's length, so it
            // fails here with its file name.
            EXPECT_EQ(DecodedSamples(file, rate, channels), samples) << file;
            EXPECT_EQ(stem.at("samples").get<long long>(), samples) << file;
            EXPECT_EQ(rate, 44100) << file;
            EXPECT_EQ(channels, 1) << file;
        }
    }
}

}  // namespace
