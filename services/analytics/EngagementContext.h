// The song and play context that the engagement events carry. Every string starts null and every
// number 0; nothing in this game fills it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Velnora::Orbelkit {

struct EngagementContext {
    std::optional<std::string> SongId;        // "song_id"
    std::optional<std::string> SongName;      // "song_name"
    std::optional<std::string> SongType;      // "type_song"
    std::optional<std::string> Level;         // "level"
    std::optional<std::string> ItemSource;    // "item_source"
    std::optional<std::string> Unlock;        // "unlock"
    std::int32_t Progress = 0;                // "progress"
    std::int32_t Score = 0;                   // "score"
    std::int32_t PlayTime = 0;                // "playtime"
    std::int32_t NoteMidi = 0;                // "note_midi"
    std::int32_t PlayTimeMidi = 0;            // "playtime_midi"
    std::int32_t Currency = 0;                // "currency"
    std::optional<std::string> CurrencyType;  // "type_currency"
    std::optional<std::string> Challenge;     // "challenge"
    std::optional<std::string> Obstacle;      // "obstacle"
    std::optional<std::string> AbleToContinue;  // "AbleToContinue"
    std::int32_t NumAccumulate = 0;           // "num_accumulate"
    std::int32_t ResponseTime = 0;            // "response_time"
};

}  // namespace Velnora::Orbelkit
