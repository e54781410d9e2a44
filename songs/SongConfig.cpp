/*
 * Builds song records from a combined name or from the parts of a player's own song, and checks
 * their fields. A combined name is cut at its underscores first, and each part is then spaced out
 * by itself.
 */
#include "songs/SongConfig.h"

#include "io/SongHost.h"

#include <stdexcept>

namespace Lyrant {
namespace {

// A word character as the title rule sees it: an ASCII letter, digit or underscore, or any byte of a
// character beyond ASCII (the letters of other alphabets).
bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

}  // namespace

std::string SongConfig::SpaceOutWords(std::string_view text) {
    std::string spaced;
    spaced.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The first byte has nothing before it, and a capital after a blank gets no second one:
        // "Sky High" stays as it is, "SkyHigh2U" becomes "Sky High2 U".
        if (c >= 'A' && c <= 'Z' && i > 0 && IsWordByte(static_cast<unsigned char>(text[i - 1]))) spaced += ' ';
        spaced += text[i];
    }
    return spaced;
}

SongConfig::SongConfig(int index, const std::string& fullName, std::vector<std::string> links)
    : _index(index), _links(std::move(links)) {
    const std::size_t first = fullName.find('_');
    if (first == std::string::npos) {
        throw std::invalid_argument("the song name \"" + fullName + "\" has no artist: it is written Title_Artist");
    }
    const std::size_t second = fullName.find('_', first + 1);
    // For "SkyHigh_DJMaker_X", first is 7 and second is 15, so the artist is the 7 bytes from 8,
    // spaced to "D J Maker". Spacing the whole name at once would put a blank before that "D" too,
    // as "_" counts as a word byte.
    _name = SpaceOutWords(std::string_view(fullName).substr(0, first));
    _author = SpaceOutWords(std::string_view(fullName).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
}

SongConfig SongConfig::OwnSong(int index, std::string title, std::string artist, std::string folder,
                               std::vector<std::string> stemFiles) {
    // The unlock type keeps its default, Free, so the row of an own song does not ask for a video.
    SongConfig song;
    song._index = index;
    song._name = std::move(title);
    song._author = std::move(artist);
    song._links = std::move(stemFiles);
    song._folder = std::move(folder);
    return song;
}

void SongConfig::CheckFields(platform::FieldChecks& checks) const {
    checks.Require(_index >= 1, "index", "a song's number counts from 1, got " + std::to_string(_index));
    checks.Require(!_name.empty(), "name", "a song needs a title");
    checks.Require(_links.size() >= StemCount, "links",
                   "a song needs a link for each of its " + std::to_string(StemCount) + " stems, got " +
                       std::to_string(_links.size()));
    for (std::size_t j = 0; j < _links.size(); ++j) {
        try {
            // An exception from CheckLink becomes a failed check, so that the message is tied to a
            // place such as links[2].
            platform::SongHost::CheckLink(_links[j]);
        } catch (const std::invalid_argument& error) {
            checks.Require(false, "links[" + std::to_string(j) + "]", error.what());
        }
    }
}

}  // namespace Lyrant
