#include "game/track/GameConfig.h"

#include "framework/util/ArrayExtensions.h"

namespace Rillway {

void GameConfig::Describe(platform::StructFields<GameConfig>& fields) {
    fields.Field("levelConfigs", &GameConfig::_levelConfigs)
        .Field("playerMovementConfig", &GameConfig::_playerMovementConfig)
        .Field("playerJumpConfig", &GameConfig::_playerJumpConfig)
        .Field("playerJumpSuccessRange", &GameConfig::_playerJumpSuccessRange)
        .Field("playerJumpSuccessPowerAdd", &GameConfig::_playerJumpSuccessPowerAdd)
        .Field("playerJumpFailPowerMinus", &GameConfig::_playerJumpFailPowerMinus)
        .Field("playerLastJumpPower", &GameConfig::_playerLastJumpPower)
        .Field("playerMinLandingFailForce", &GameConfig::_playerMinLandingFailForce)
        .Field("enemyMovementConfig", &GameConfig::_enemyMovementConfig)
        .Field("enemyHitX", &GameConfig::_enemyHitX)
        .Field("enemyHitY", &GameConfig::_enemyHitY)
        .Field("enemyHitZ", &GameConfig::_enemyHitZ)
        .Field("enemyHitForce", &GameConfig::_enemyHitForce)
        .Field("trackBumps", &GameConfig::_trackBumps)
        .Field("trackFuns", &GameConfig::_trackFuns)
        .Field("trackEnds", &GameConfig::_trackEnds)
        .Field("lastJumpScoreDistanceScale", &GameConfig::_lastJumpScoreDistanceScale)
        .Field("scoreJump", &GameConfig::_scoreJump)
        .Field("scoreJumpMultiple", &GameConfig::_scoreJumpMultiple)
        .Field("scoreCollectCoin", &GameConfig::_scoreCollectCoin)
        .Field("scoreHitEnemy", &GameConfig::_scoreHitEnemy)
        .Field("loseGameDelay", &GameConfig::_loseGameDelay)
        .Field("winGameDelay", &GameConfig::_winGameDelay)
        .Field("reviveDelay", &GameConfig::_reviveDelay);
}

std::vector<TrackData*> GameConfig::Pool(const std::vector<platform::Ref<TrackData>>& pool) {
    std::vector<TrackData*> pieces;
    pieces.reserve(pool.size());
    for (const auto& piece : pool) pieces.push_back(piece.Get());
    return pieces;
}

TrackData* GameConfig::GetRandomTrackData(TrackType trackType) {
    const GameConfig& config = Required();
    const std::vector<platform::Ref<TrackData>>* pool = nullptr;
    switch (trackType) {
        case TrackType::Bump: pool = &config._trackBumps; break;
        case TrackType::Fun: pool = &config._trackFuns; break;
        case TrackType::End: pool = &config._trackEnds; break;
        default: return nullptr;
    }
    return Halcor::ArrayExtensions::GetRandom(*pool).Get();
}

}  // namespace Rillway
