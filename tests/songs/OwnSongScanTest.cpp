// Reading the player's song folders: a good song, and every way a folder is refused (which file, and
// why), including what outside input may throw at it: links out of the folder, huge and odd files,
// malformed song.json, and more folders than are read.
#include "songs/OwnSongScan.h"

#include "support/OwnSongFiles.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using Lyrant::OwnSongScan;
using testing_support::WriteOwnSong;
using testing_support::WriteText;

// Gives each test a temporary root with the player's songs under songs/. That folder does not
// exist until a test writes a song or creates it.
class OwnSongScanTest : public ::testing::Test {
protected:
    fs::path Songs() const { return data.Root() / "songs"; }
    // The one refusal of a scan that holds one folder.
    std::string RefusalOf(const std::string& folder) {
        // Scans anew on every call, so a test can change the files and ask again.
        const OwnSongScan scan = OwnSongScan::Read(Songs());
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function must return a string.
        EXPECT_TRUE(scan.songs.empty());
        for (const auto& refused : scan.refused) {
            if (refused.folder == folder) return refused.reason;
        }
        return "(not refused)";
    }

    testing_support::TempAssets data;
};

TEST_F(OwnSongScanTest, AFolderWithSongJsonAndFiveStemsOfOneLengthIsASong) {
    // Written before a-side, so the order checked below cannot simply be the order of creation.
    WriteOwnSong(data.Root(), "b-side", "Tea Time", "The Kettles");
    WriteOwnSong(data.Root(), "a-side", "  Morning  ", "", 17640);
    // A loose file must give neither a song nor a refusal; both counts below would show it.
    WriteText(Songs() / "notes.txt", "a loose file is no song");
    const OwnSongScan scan = OwnSongScan::Read(Songs());
    // The message is built only when the check fails, so refused[0] is not touched while the list
    // is empty.
    EXPECT_TRUE(scan.refused.empty()) << scan.refused[0].folder << ": " << scan.refused[0].reason;
    ASSERT_EQ(scan.songs.size(), 2u);
    EXPECT_EQ(scan.songs[0].folder, "a-side") << "by folder name";
    EXPECT_EQ(scan.songs[0].title, "Morning") << "blanks around it go";
    EXPECT_EQ(scan.songs[0].artist, "");
    EXPECT_EQ(scan.songs[1].title, "Tea Time");
    EXPECT_EQ(scan.songs[1].artist, "The Kettles");
    // No length was given for this song, so this is WriteOwnSong's default, the same 17640 that
    // a-side asks for by number.
    EXPECT_EQ(scan.songs[1].samples, 17640);
    ASSERT_EQ(scan.songs[1].stems.size(), 5u);
    // Stems are stored by their number, so place 4 holds 4.mp3.
    EXPECT_EQ(scan.songs[1].stems[4], Songs() / "b-side" / "4.mp3");
    // No songs folder at all: no songs, nothing refused.
    EXPECT_TRUE(OwnSongScan::Read(data.Root() / "none").songs.empty());
}

TEST_F(OwnSongScanTest, AStemsExtensionMayBeCapitalButOnlyOneFileMayBeTheStem) {
    const fs::path song = WriteOwnSong(data.Root(), "caps", "Caps", "Lock");
    // Only the extension changes case. The stored path must carry the name as it is on disk, or
    // opening it would fail where case matters.
    fs::rename(song / "2.mp3", song / "2.MP3");
    OwnSongScan scan = OwnSongScan::Read(Songs());
    ASSERT_EQ(scan.songs.size(), 1u);
    EXPECT_EQ(scan.songs[0].stems[2], song / "2.MP3");
    // Needs a file system that tells capitals apart; elsewhere both names mean one file and
    // copy_file throws.
    fs::copy_file(song / "2.MP3", song / "2.mp3");
    EXPECT_EQ(RefusalOf("caps"), "2.MP3 and 2.mp3 are both there: keep one");
}

// Each case breaks one good song in one way.
struct Breakage {
    const char* name;
    // Gets the good song's folder and a second folder outside songs/, which only the link cases
    // use.
    std::function<void(const fs::path& song, const fs::path& outside)> apply;
    // Compared as a whole with the scan's reason, so a change of wording there has to be made here
    // too.
    std::string reason;
};

TEST_F(OwnSongScanTest, EachWayAFolderIsNotASongIsRefusedNamingTheFileAndWhy) {
    // One character past the limit of 100. The case below captures it by reference, so it must
    // live as long as the table.
    const std::string longTitle(101, 'x');
    const Breakage cases[] = {
        {"a stem missing", [](const fs::path& s, const fs::path&) { fs::remove(s / "3.mp3"); },
         "has 4 of its 5 stems: 3.mp3 is missing"},
        {"two stems missing", [](const fs::path& s, const fs::path&) { fs::remove(s / "0.mp3"); fs::remove(s / "4.mp3"); },
         "has 3 of its 5 stems: 0.mp3, 4.mp3 are missing"},
        {"not an mp3", [](const fs::path& s, const fs::path&) { WriteText(s / "2.mp3", std::string(4000, 'z')); },
         "2.mp3 does not decode as mp3"},
        {"an mp3 cut short",
         [](const fs::path& s, const fs::path&) { fs::resize_file(s / "1.mp3", fs::file_size(s / "1.mp3") / 2); },
         "1.mp3 does not decode as mp3"},
        {"an empty stem", [](const fs::path& s, const fs::path&) { fs::resize_file(s / "1.mp3", 0); }, "1.mp3 is empty"},
        {"a huge stem", [](const fs::path& s, const fs::path&) { fs::resize_file(s / "4.mp3", OwnSongScan::MaxStemBytes + 1); },
         "4.mp3 is larger than 64 MiB"},
        {"a stem of another length",
         [](const fs::path& s, const fs::path&) { testing_support::WriteMp3(s / "3.mp3", testing_support::Tone(17641, 330.0, 0.3)); },
         "stems differ in length: 0.mp3 has 17640 samples, 3.mp3 has 17641"},
        {"a stem that is a folder", [](const fs::path& s, const fs::path&) { fs::remove(s / "0.mp3"); fs::create_directory(s / "0.mp3"); },
         "0.mp3 is not a file"},
        {"a stem linked out of the folder",
         [](const fs::path& s, const fs::path& outside) { fs::remove(s / "2.mp3"); fs::create_symlink(outside / "elsewhere.mp3", s / "2.mp3"); },
         "2.mp3 is a link: a song's files must be in its own folder"},
        {"song.json linked out of the folder",
         [](const fs::path& s, const fs::path& outside) { fs::remove(s / "song.json"); fs::create_symlink(outside / "song.json", s / "song.json"); },
         "song.json is a link: a song's files must be in its own folder"},
        {"no song.json", [](const fs::path& s, const fs::path&) { fs::remove(s / "song.json"); }, "song.json is missing"},
        {"song.json not JSON", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": "); },
         "song.json is not valid JSON (at byte 11)"},
        {"song.json a list", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "[\"Title\"]"); },
         "song.json must be an object with a \"title\" and an \"artist\""},
        {"a title that is a number", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": 7}"); },
         "song.json: \"title\" must be text"},
        {"an artist that is a list", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"T\", \"artist\": []}"); },
         "song.json: \"artist\" must be text"},
        {"no title", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"artist\": \"A\"}"); },
         "song.json: \"title\" is missing"},
        {"a blank title", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"   \"}"); },
         "song.json: \"title\" is empty"},
        {"a control character", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"Bell\\u0007\"}"); },
         "song.json: \"title\" holds a control character"},
        {"a line break", [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"Two\\nLines\"}"); },
         "song.json: \"title\" holds a control character"},
        {"a title too long", [&longTitle](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"" + longTitle + "\"}"); },
         "song.json: \"title\" is longer than 100 characters"},
        {"a huge song.json",
         [](const fs::path& s, const fs::path&) { WriteText(s / "song.json", "{\"title\": \"" + std::string(20000, 'x') + "\"}"); },
         "song.json is larger than 16 KiB"},
        {"too many files",
         [](const fs::path& s, const fs::path&) {
             // These 64 files alone would not be more than 64. The five stems and song.json bring
             // the folder to 70, so the limit counts every file and not only the extra ones.
             for (std::size_t i = 0; i < OwnSongScan::MaxFilesPerSong; ++i) WriteText(s / ("cover" + std::to_string(i) + ".png"), "x");
         },
         "holds more than 64 files"},
    };
    for (const Breakage& breakage : cases) {
        // Adds the case's name to any failure below, since all cases share the same assertion.
        SCOPED_TRACE(breakage.name);
        const testing_support::TempAssets outside;
        // The link targets are a valid song.json and a real mp3 of the right length, so the link
        // cases can be refused only for being links and not for what they point to.
        WriteText(outside.Root() / "song.json", "{\"title\": \"Outside\", \"artist\": \"Elsewhere\"}");
        testing_support::WriteMp3(outside.Root() / "elsewhere.mp3", testing_support::Tone(17640, 500.0, 0.3));
        // Takes away the song of the case before, since RefusalOf expects a scan of one folder. On
        // the first round nothing is there, which remove_all accepts.
        fs::remove_all(Songs());
        const fs::path song = WriteOwnSong(data.Root(), "broken", "Broken", "Band");
        breakage.apply(song, outside.Root());
        EXPECT_EQ(RefusalOf("broken"), breakage.reason);
    }
}

TEST_F(OwnSongScanTest, NotUtf8InSongJsonAndInAFolderNameIsRefusedAndShownReplaced) {
    // The name holds a control character and a byte that cannot occur in UTF-8. Each is shown as
    // one question mark in the refusal, so the reported name is not always the name on disk.
    const fs::path song = WriteOwnSong(data.Root(), std::string("bad\x01name\xff"), "T", "A");
    // The byte e9 starts a longer UTF-8 sequence, but a plain quote follows it, so the text is
    // invalid.
    WriteText(song / "song.json", std::string("{\"title\": \"caf\xe9\"}"));
    // nlohmann's parser takes no bytes that are not UTF-8: either refusal names song.json.
    const OwnSongScan scan = OwnSongScan::Read(Songs());
    ASSERT_EQ(scan.refused.size(), 1u);
    EXPECT_EQ(scan.refused[0].folder, "bad?name?");
    // rfind from position 0 is a test for the beginning only; the rest of the message is left
    // open.
    EXPECT_EQ(scan.refused[0].reason.rfind("song.json ", 0), 0u) << scan.refused[0].reason;
}

TEST_F(OwnSongScanTest, ASongFolderLinkedFromElsewhereIsRefused) {
    const testing_support::TempAssets outside;
    // The target is a complete song, so nothing but the link itself can be the reason for the
    // refusal.
    WriteOwnSong(outside.Root(), "real", "Real", "Band");
    // No song was written under this root, so songs/ has to be made before a link can be put in
    // it.
    fs::create_directories(Songs());
    fs::create_directory_symlink(outside.Root() / "songs" / "real", Songs() / "linked");
    EXPECT_EQ(RefusalOf("linked"), "is a link: a song must be a folder of its own in songs/");
}

TEST_F(OwnSongScanTest, MoreFoldersThanAreReadEndWithANoticeAndTheFirstOnesByName) {
    // "0" sorts before "e", so this song is the first by name and must be among the folders read.
    WriteOwnSong(data.Root(), "000 good", "Good", "Band");
    // Counting from 1000 keeps every number at four digits, so order by name is also order by
    // number. With a maximum of 100 this makes 150 empty folders, 151 with the good one.
    for (std::size_t i = 0; i < OwnSongScan::MaxSongs + 50; ++i) fs::create_directories(Songs() / ("empty " + std::to_string(1000 + i)));
    const OwnSongScan scan = OwnSongScan::Read(Songs());
    ASSERT_EQ(scan.songs.size(), 1u);
    // The 100 folders read are the good one and "empty 1000" to "empty 1098". The 51 left over
    // share one notice and get no refusals of their own.
    ASSERT_EQ(scan.refused.size(), OwnSongScan::MaxSongs);  // 99 empty folders and the notice
    EXPECT_EQ(scan.refused[0].folder, "empty 1000");
    // An empty folder lacks its stems too, but song.json is what gets reported.
    EXPECT_EQ(scan.refused[0].reason, "song.json is missing");
    // The notice comes last and has "songs/" where the other entries have a song's folder name.
    EXPECT_EQ(scan.refused.back().folder, "songs/");
    EXPECT_EQ(scan.refused.back().reason, "holds more than 100 song folders: only the first 100 by name are read");
}

}  // namespace
