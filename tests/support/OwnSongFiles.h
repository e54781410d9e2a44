// Songs of the player's own as a test writes them into a data folder: songs/<folder>/ with song.json
// and the five stems 0.mp3 to 4.mp3, tones made with the project's encoder (their lengths decode exact).
#pragma once

#include "support/Mp3Fixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Writes songs/<folder>/ below `data`: song.json with `title` and `artist`, and `stems` stems of
// `frames` samples each, stem j a tone of its own pitch. Returns the song's folder.
inline std::filesystem::path WriteOwnSong(const std::filesystem::path& data, const std::string& folder, const std::string& title,
                                          const std::string& artist, std::size_t frames = 17640, int stems = 5) {
    const std::filesystem::path song = data / "songs" / folder;
    WriteText(song / "song.json", "{\"title\": \"" + title + "\", \"artist\": \"" + artist + "\"}");
    for (int j = 0; j < stems; ++j) {
        WriteMp3(song / (std::to_string(j) + ".mp3"), Tone(frames, 220.0 * (j + 1), 0.3));
    }
    return song;
}

}  // namespace testing_support
