/*
 * Turns a stem's name into a path directly in the data folder.
 */
#include "songs/SongCache.h"

#include "io/DataFolder.h"

namespace Lyrant {

std::string SongCache::SafeName(std::string_view fileName) {
    std::string safe(fileName);
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const auto c = static_cast<unsigned char>(safe[i]);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) {
            safe[i] = '_';
        } else if (c == '.' && ((i + 1 < safe.size() && safe[i + 1] == '.') || (i > 0 && fileName[i - 1] == '.'))) {
            // The look back reads fileName because safe[i - 1] may already be "_" by then: "a..b"
            // becomes "a__b", while "a.b" keeps its dot.
            safe[i] = '_';
        }
    }
    return safe;
}

std::filesystem::path SongCache::PathOf(std::string_view fileName) {
    return platform::DataFolder::Path() / (SafeName(fileName) + Extension);
}

}  // namespace Lyrant
