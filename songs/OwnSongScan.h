// Reads the player's own songs from a folder (the data folder's songs/): one folder per song, holding
// song.json (title and artist) and five stems 0.mp3 to 4.mp3 that decode to the same length. A folder
// that is not such a song is refused with the file and the reason. Everything there is outside input:
// links, huge files and folders, and song.json's every value are checked, and the scan is bounded.
// Nothing in the folder is ever written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Lyrant {

struct OwnSong {
    std::string folder;  // the folder's name, as it is on disk (the key of the song's saved progress)
    std::string title;
    std::string artist;
    std::vector<std::filesystem::path> stems;  // 0 to 4
    std::int64_t samples = 0;                   // every stem's decoded length
};

struct RefusedSong {
    std::string folder;  // shown as text: what is not printable is replaced
    std::string reason;
};

struct OwnSongScan {
    std::vector<OwnSong> songs;  // by folder name
    std::vector<RefusedSong> refused;

    // The bounds of a scan.
    static constexpr std::size_t MaxEntries = 4096;        // entries of songs/ read at all
    static constexpr std::size_t MaxSongs = 100;           // song folders read, by name
    static constexpr std::size_t MaxFilesPerSong = 64;     // entries of one song's folder
    static constexpr std::uintmax_t MaxInfoBytes = 16 * 1024;
    static constexpr std::uintmax_t MaxStemBytes = 64ull * 1024 * 1024;
    static constexpr std::uintmax_t MaxTotalBytes = 1024ull * 1024 * 1024;  // of all the stems read
    static constexpr std::size_t MaxTextLength = 100;      // characters of a title or an artist
    static constexpr std::size_t MaxFolderShown = 60;      // characters of a folder's name shown

    // The stems' file names: "0.mp3" to "4.mp3" (the extension's case does not matter).
    static std::string StemName(int stem);

    // Reads `root`; a missing folder holds no songs. Never throws for what the folder holds.
    static OwnSongScan Read(const std::filesystem::path& root);
};

}  // namespace Lyrant
