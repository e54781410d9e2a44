/*
 * Registers the tuning fields under their names, checks their loaded values, and turns the three
 * pools of slide pieces into plain pointers or one random pick. Describe binds each name to a
 * member, and CheckFields reports under those same names, with an index added for list entries and
 * some range ends. The pool functions hand on what each reference yields without a null test of
 * their own, so they lean on CheckFields having refused empty entries.
 */
#include "game/track/GameConfig.h"

#include "framework/util/ArrayExtensions.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace Rillway {

// A name changed here must also change in CheckFields, or an error would point to a field the
// asset does not have.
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

void GameConfig::CheckFields(platform::FieldChecks& checks) const {
    checks.NotEmpty("levelConfigs", _levelConfigs.size());
    for (std::size_t i = 0; i < _levelConfigs.size(); ++i) {
        // The index goes into the reported name, so a fault in the third level is shown under
        // levelConfigs[2].
        checks.Nested("levelConfigs[" + std::to_string(i) + "]", _levelConfigs[i]);
    }
    checks.Nested("playerMovementConfig", _playerMovementConfig);
    checks.Nested("playerJumpConfig", _playerJumpConfig);
    checks.NotNegative("playerJumpSuccessRange", _playerJumpSuccessRange);
    checks.AtMost("playerJumpSuccessRange", _playerJumpSuccessRange, 1000.0f);
    // Power runs from 0 to 1: a good jump adds to it, a missed one takes from it.
    checks.Within("playerJumpSuccessPowerAdd", _playerJumpSuccessPowerAdd, 0.0f, 1.0f);
    // The penalty is stored as a negative number, such as -0.2, so it has to be added to the
    // power. Subtracting it would reward a missed jump.
    checks.Within("playerJumpFailPowerMinus", _playerJumpFailPowerMinus, -1.0f, 0.0f);
    // The low end is held above zero and the high end below the cap. The order check between them
    // carries both limits over to the whole range.
    checks.Positive("playerLastJumpPower[0]", _playerLastJumpPower.x);
    checks.Ordered("playerLastJumpPower", _playerLastJumpPower);
    checks.AtMost("playerLastJumpPower[1]", _playerLastJumpPower.y, kStrongestTunedForce);
    checks.NotNegative("playerMinLandingFailForce", _playerMinLandingFailForce);
    checks.Nested("enemyMovementConfig", _enemyMovementConfig);
    checks.Ordered("enemyHitY", _enemyHitY);
    checks.Ordered("enemyHitZ", _enemyHitZ);
    // Only the low end needs the sign check, since the order check on the next line covers the
    // high end.
    checks.NotNegative("enemyHitForce[0]", _enemyHitForce.x);
    checks.Ordered("enemyHitForce", _enemyHitForce);
    // The table holds pointers to the pools, so the vectors are not copied and one loop applies
    // the same rules to all three.
    const std::pair<const char*, const std::vector<platform::Ref<TrackData>>*> pools[] = {
        {"trackBumps", &_trackBumps}, {"trackFuns", &_trackFuns}, {"trackEnds", &_trackEnds}};
    for (const auto& [field, pool] : pools) {
        checks.NotEmpty(field, pool->size());
        for (std::size_t i = 0; i < pool->size(); ++i) {
            // A null entry is refused here because a random draw could otherwise return null for a
            // valid track type, which callers could not tell from an unknown one.
            checks.Require(!(*pool)[i].Empty(), std::string(field) + "[" + std::to_string(i) + "]",
                           "expected a slide piece, got null");
        }
    }
    checks.Within("lastJumpScoreDistanceScale", _lastJumpScoreDistanceScale, 0.0f, 1.0f);
    for (auto [field, value] : {std::pair{"scoreJump", _scoreJump}, std::pair{"scoreJumpMultiple", _scoreJumpMultiple},
                                std::pair{"scoreCollectCoin", _scoreCollectCoin}, std::pair{"scoreHitEnemy", _scoreHitEnemy}}) {
        // Both ends are allowed: 0 and 1000000 pass, -1 and 1000001 do not.
        checks.Require(value >= 0 && value <= MaxScoreValue, field,
                       fmt::format("must be from 0 to {}, got {}", MaxScoreValue, value));
    }
    for (auto [field, value] : {std::pair{"loseGameDelay", _loseGameDelay}, std::pair{"winGameDelay", _winGameDelay},
                                std::pair{"reviveDelay", _reviveDelay}}) {
        checks.NotNegative(field, value);
    }
}

// Copies the pointers in pool order into a new vector, so changing the result leaves the asset's
// own pool as it was.
std::vector<TrackData*> GameConfig::Pool(const std::vector<platform::Ref<TrackData>>& pool) {
    std::vector<TrackData*> pieces;
    pieces.reserve(pool.size());
    for (const auto& piece : pool) pieces.push_back(piece.Get());
    return pieces;
}

TrackData* GameConfig::GetRandomTrackData(TrackType trackType) {
    const GameConfig& config = Required();
    // A pointer selects the pool without copying it. It is set in each case that reaches the draw,
    // because the default case returns first.
    const std::vector<platform::Ref<TrackData>>* pool = nullptr;
    switch (trackType) {
        case TrackType::Bump: pool = &config._trackBumps; break;
        case TrackType::Fun: pool = &config._trackFuns; break;
        case TrackType::End: pool = &config._trackEnds; break;
        // Leaves before the draw, so an unknown type does not use up a number from the shared
        // random source.
        default: return nullptr;
    }
    return Halcor::ArrayExtensions::GetRandom(*pool).Get();
}

}  // namespace Rillway
