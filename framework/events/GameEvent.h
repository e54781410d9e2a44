// The game's events, one slot each on the Messenger bus. The comment on each value gives its payload.
#pragma once

#include <cstdint>
#include <string_view>

namespace Halcor {

enum class GameEvent : std::int32_t {
    Game_Start = 0,                // none
    Game_End = 1,                  // none
    Game_AddScore = 2,             // int points
    Game_ReviveBegin = 3,          // none
    Game_Revive = 4,               // none
    Player_JumpUp = 5,             // bool success
    Player_Landing = 6,            // none
    Player_Die = 7,                // none
    Player_HitEnemy = 8,           // none
    Player_LastJumpStart = 9,      // vec3 start position, vec3 velocity
    Player_LastJumpDistance = 10,  // float distance so far
    Player_LastJumpEnd = 11,       // float final distance
    Input_HoldStart = 12,          // none
    Input_HoldEnd = 13,            // none
};

// The number of values GameEvent declares: the size of the bus table.
inline constexpr int GameEventCount = 14;
static_assert(static_cast<int>(GameEvent::Input_HoldEnd) + 1 == GameEventCount);

std::string_view ToString(GameEvent gameEvent);

}  // namespace Halcor
