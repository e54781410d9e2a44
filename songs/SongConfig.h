// One song of the catalogue: its number (from 1), title, artist, the links of its five stems on the
// song host, and how it is unlocked. Records live in the catalogue asset; the constructor builds one
// from a combined "Title_Artist" name as a prepared table spells it ("SkyHigh_DJMaker"). A song of
// the player's own (a folder of the data folder's songs/) is a record too: its links are its stem files.
#pragma once

#include "assets/FieldCodec.h"
#include "assets/FieldChecks.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Lyrant {

enum class UnlockType : std::int32_t { Free = 0, Ads = 1 };

inline auto EnumNames(UnlockType) {
    static constexpr std::pair<UnlockType, std::string_view> names[] = {{UnlockType::Free, "Free"},
                                                                        {UnlockType::Ads, "Ads"}};
    return std::span(names);
}

class SongConfig {
public:
    // The stems a song has; the loader needs a link for each.
    static constexpr int StemCount = 5;

    SongConfig() = default;
    // Splits `fullName` at its underscores: part 0 is the title, part 1 the artist (later parts are
    // ignored), each with a blank put before every capital that follows a letter or digit. A name
    // without an artist part throws std::invalid_argument naming it.
    SongConfig(int index, const std::string& fullName, std::vector<std::string> links);
    // A song of the player's own, from the folder `folder` of songs/: `stemFiles` are the paths of its
    // five stems, which are played from where they are.
    static SongConfig OwnSong(int index, std::string title, std::string artist, std::string folder,
                              std::vector<std::string> stemFiles);

    int Index() const { return _index; }
    const std::string& Name() const { return _name; }
    const std::string& Author() const { return _author; }
    const std::vector<std::string>& Links() const { return _links; }
    UnlockType UnlockMethod() const { return _unlockType; }
    // The folder name of a song of the player's own; empty for the catalogue's songs.
    const std::string& Folder() const { return _folder; }
    bool IsOwn() const { return !_folder.empty(); }

    // "SkyHigh" → "Sky High", "ABC" → "A B C": a blank before every A to Z that follows a word character.
    static std::string SpaceOutWords(std::string_view text);

    static void Describe(platform::StructFields<SongConfig>& fields) {
        fields.Field("index", &SongConfig::_index)
            .Field("name", &SongConfig::_name)
            .Field("author", &SongConfig::_author)
            .Field("links", &SongConfig::_links)
            .Field("unlockType", &SongConfig::_unlockType);
    }
    // A record the loader can use: a number from 1, a title, and a plain relative link for every stem.
    void CheckFields(platform::FieldChecks& checks) const;

private:
    std::int32_t _index = 0;
    std::string _name;
    std::string _author;
    std::vector<std::string> _links;
    UnlockType _unlockType = UnlockType::Free;
    std::string _folder;  // not in the catalogue asset: only the player's own songs have one
};

}  // namespace Lyrant
