/*
 * Checks song records at three levels: one config built straight from a full name, small
 * catalogues written to temporary assets, and the shipped catalogue. The catalogue tests share a
 * fixture that registers the factory type, and both bring up a runtime over an asset root before
 * asking the factory for its configs, which are then read through that runtime. Bad records are
 * judged by the start of the error text, so the wording and the field path are part of what is
 * held fixed here.
 */
#include "songs/SongConfig.h"
#include "songs/SongFactory.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "assets/TypeRegistry.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using Lyrant::SongConfig;
using Lyrant::SongFactory;
using Lyrant::UnlockType;

// The name is split at underscores: the first part is the title, the second the artist, and
// further parts are dropped. Within a part a space goes before a capital that follows another
// character, unless a space is already there.
TEST(SongConfigTest, AFullNameGivesATitleAndAnArtistWithTheirWordsSpacedOut) {
    struct Case {
        std::string fullName, name, author;
    };
    // A digit opens no new word but a capital after it does, so "B2B" becomes "B2 B". Accented
    // capitals count as capitals too, which a byte-by-byte ASCII test would miss.
    const std::vector<Case> cases = {
        {"SkyHigh_DJMaker", "Sky High", "D J Maker"},
        {"ABC_x", "A B C", "x"},
        {"Sky High_Already Spaced", "Sky High", "Already Spaced"},
        {"Track2Go_B2B", "Track2 Go", "B2 B"},
        {"Title_Artist_Ignored_Too", "Title", "Artist"},
        {"Lonely_", "Lonely", ""},
        {"_Nameless", "", "Nameless"},
        {"ÉtéBleu_ÀLaMer", "Été Bleu", "À La Mer"},
        {"lower_case", "lower", "case"},
    };
    const std::vector<std::string> links = {"a/0.mp3", "a/1.mp3", "a/2.mp3", "a/3.mp3", "a/4.mp3"};
    for (const Case& c : cases) {
        const SongConfig config(3, c.fullName, links);
        EXPECT_EQ(config.Name(), c.name) << c.fullName;
        EXPECT_EQ(config.Author(), c.author) << c.fullName;
        EXPECT_EQ(config.Index(), 3);
        EXPECT_EQ(config.Links(), links);
        EXPECT_EQ(config.UnlockMethod(), UnlockType::Free);
    }
    // An empty half is accepted ("Lonely_" above), but a name with no underscore at all has no
    // artist part and throws.
    EXPECT_THROW(SongConfig(1, "NoArtist", links), std::invalid_argument);
}

class SongFactoryTest : public ::testing::Test {
protected:
    SongFactoryTest() { platform::TypeRegistry::Global().Register<SongFactory>(); }

    // The error a catalogue of these records gives, or "" when it loads.
    std::string ErrorOf(const std::string& records) {
        testing_support::TempAssets assets;
        // The records are pasted between the brackets as they are, so an empty string gives an
        // empty list and several records need their own commas.
        assets.Write("SingletonAssets/Lyrant.SongFactory", R"({"type": "Lyrant.SongFactory", "songConfigs": [)" + records + "]}");
        // Built after the file is written and destroyed before the temporary folder, so the assets
        // exist for as long as the runtime does.
        platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
        try {
            // The result is dropped: the call is made for the error it may throw. Other exception
            // types are not caught and fail the test.
            SongFactory::SongConfigs();
            return "";
        } catch (const platform::AssetError& error) {
            return error.what();
        }
    }
    // `links` is the inside of the JSON array, quotes and commas included, so a test can pass too
    // few links or a bad one. Doubled braces are fmt's way to print a single brace.
    static std::string Record(int index, const std::string& links = R"("s/0.mp3", "s/1.mp3", "s/2.mp3", "s/3.mp3", "s/4.mp3")") {
        return fmt::format(R"({{"index": {}, "name": "Song {}", "author": "Band", "links": [{}]}})", index, index, links);
    }
};

TEST_F(SongFactoryTest, ARecordTheLoaderCannotUseFailsTheCatalogueNamingItsField) {
    // The control case: two sound records load, so the errors below come from what each case
    // changes.
    EXPECT_EQ(ErrorOf(Record(1) + "," + Record(2)), "");
    const std::string file = "SingletonAssets/Lyrant.SongFactory.json: ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "songConfigs: cannot be empty"},
        {Record(1, R"("s/0.mp3", "s/1.mp3", "s/2.mp3", "s/3.mp3")"), "songConfigs[0].links: a song needs a link for each of its 5 stems, got 4"},
        {Record(1) + "," + Record(0), "songConfigs[1].index: a song's number counts from 1, got 0"},
        {Record(2) + "," + Record(2), "songConfigs[1].index: the number 2 is already another song's"},
        {Record(1, R"("s/0.mp3", "../1.mp3", "s/2.mp3", "s/3.mp3", "s/4.mp3")"), "songConfigs[0].links[1]: song link \"../1.mp3\" is not a plain relative path"},
        {Record(1, R"("s/0.mp3", "s/1.mp3", "http://elsewhere/2.mp3", "s/3.mp3", "s/4.mp3")"), "songConfigs[0].links[2]: song link"},
        {R"({"index": 1, "name": "", "links": ["a", "b", "c", "d", "e"]})", "songConfigs[0].name: a song needs a title"},
        {R"({"index": 1, "name": "x", "links": ["a", "b", "c", "d", "e"], "unlockType": "Coins"})", "songConfigs[0].unlockType: unknown value \"Coins\""},
    };
    for (const auto& [records, expected] : cases) {
        const std::string error = ErrorOf(records);
        // rfind from position 0 is a "starts with" test, which lets an expected text stop early,
        // as the "song link" one does.
        EXPECT_EQ(error.rfind(file + expected, 0), 0u) << "got: " << error << "\nwanted: " << file + expected;
    }
}

// The shipped catalogue is the demo songs' manifest, record for record, with links the song host
// resolves to the files the build made.
TEST_F(SongFactoryTest, TheShippedCatalogueListsTheDemoSongs) {
#ifndef RILLWAY_SONGS_BUILT
    GTEST_SKIP() << "the build made no demo songs";
#endif
    std::ifstream in(std::filesystem::path(RILLWAY_SONGS_DIR) / "songs.json");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    const auto& configs = SongFactory::SongConfigs();
    // Stops the test on a mismatch, since the loop indexes the manifest by the catalogue's
    // positions.
    ASSERT_EQ(configs.size(), manifest["songs"].size());
    int byVideo = 0;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        const auto& song = manifest["songs"][i];
        EXPECT_EQ(configs[i].Index(), static_cast<int>(i) + 1);
        EXPECT_EQ(configs[i].Name(), song["title"].get<std::string>());
        EXPECT_EQ(configs[i].Author(), song["artist"].get<std::string>());
        ASSERT_EQ(configs[i].Links().size(), 5u);
        for (std::size_t j = 0; j < 5; ++j) {
            EXPECT_EQ(configs[i].Links()[j], song["stems"][j]["file"].get<std::string>());
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(RILLWAY_SONGS_DIR) / configs[i].Links()[j]));
        }
        // The comparison adds 1 or 0, so byVideo ends as the number of songs with the Ads method.
        byVideo += configs[i].UnlockMethod() == UnlockType::Ads;
    }
    EXPECT_EQ(configs.front().UnlockMethod(), UnlockType::Free) << "the first song plays at once";
    EXPECT_GE(byVideo, 1) << "some songs are unlocked by a rewarded video";
    EXPECT_LT(byVideo, static_cast<int>(configs.size()));
}

}  // namespace
