// The song and screen context attached to every ad analytics event, shared by the ad units. Nothing
// in this game fills it, so ad events carry null strings and level 0.
#pragma once

#include "services/core/ServiceMarks.h"

#include "core/TypeName.h"
#include "scene/Object.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Velnora::Orbelkit {

class AdsContext : public platform::Object {
    RW_TYPE_NAME("Velnora.Orbelkit.AdsContext");

public:
    static inline const InjectServiceAttribute InjectService{};

    static constexpr const char* ADS_TYPE_CONTINUE = "continue";
    static constexpr const char* ADS_TYPE_DIAMOND = "getdiamond";
    static constexpr const char* ADS_TYPE_X2DIAMOND = "x2diamond";
    static constexpr const char* ADS_TYPE_UNLOCKSONG = "unlocksong";

    static constexpr const char* SONG_ID = "song_id";
    static constexpr const char* SONG_NAME = "song_name";
    static constexpr const char* SCREEN = "screen";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* TYPE = "type";

    std::optional<std::string> SongId;
    std::optional<std::string> SongName;
    std::optional<std::string> Screen;
    std::int32_t Level = 0;
    std::optional<std::string> Type;
};

}  // namespace Velnora::Orbelkit
