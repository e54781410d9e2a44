// Where a song's stems are kept: "<title>_<j>.mp3" in the persistent data folder. A title is content
// from the catalogue, so the file name made from it is kept to a plain name in that folder: path
// separators, runs of two or more dots and control characters become "_"; every other title is used
// exactly as it stands.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Lyrant {

class SongCache {
public:
    static inline const std::string Extension = ".mp3";

    // The stem's file name without extension, as the loader is given it ("Sky High_0"), made safe.
    static std::string SafeName(std::string_view fileName);
    // The cache file of that name in the persistent data folder.
    static std::filesystem::path PathOf(std::string_view fileName);
};

}  // namespace Lyrant
