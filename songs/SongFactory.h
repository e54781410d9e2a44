// The song catalogue (SingletonAssets/Lyrant.SongFactory): the songs the game offers, in the order the
// menu lists them. Every record is checked when the asset loads: a number from 1 that no other record
// has, a title, and a link on the song host for each of the five stems.
#pragma once

#include "songs/SongConfig.h"

#include "framework/singletons/SingletonAsset.h"

#include <vector>

namespace Lyrant {

class SongFactory : public Halcor::SingletonAsset<SongFactory> {
    RW_TYPE_NAME("Lyrant.SongFactory");

public:
    // The records in catalogue order; a missing asset is a content error naming its file.
    static const std::vector<SongConfig>& SongConfigs() { return Required()._songConfigs; }

    static void Describe(platform::StructFields<SongFactory>& fields) {
        fields.Field("songConfigs", &SongFactory::_songConfigs);
    }
    void CheckFields(platform::FieldChecks& checks) const;

private:
    std::vector<SongConfig> _songConfigs;
};

}  // namespace Lyrant
