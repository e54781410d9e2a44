// The game's tuning: riding and jumping, rivals, the pools of slide pieces, scores and delays. One data
// asset (SingletonAssets/Rillway.GameConfig); callers read it through the static properties.
#pragma once

#include "game/slider/SliderConfigs.h"
#include "game/track/TrackData.h"
#include "game/track/TrackTypes.h"

#include "framework/singletons/SingletonAsset.h"

#include <vector>

namespace Rillway {

// Each static getter goes through Required() to the single asset and reads the private field
// behind it. Getters that return a reference point into that asset, while the numbers and the
// piece lists come back as copies. A new setting needs a field, a getter, an entry in Describe
// and, if its range matters, a check in CheckFields.
class GameConfig : public Halcor::SingletonAsset<GameConfig> {
    RW_TYPE_NAME("Rillway.GameConfig");

public:
    // One level's list of track types. It has its own Describe and CheckFields so that it can be
    // stored and checked as an element of the levelConfigs list.
    class LevelConfig {
    public:
        const std::vector<TrackType>& TrachTypes() const { return _trackTypes; }
        static void Describe(platform::StructFields<LevelConfig>& fields) {
            fields.Field("trackTypes", &LevelConfig::_trackTypes);
        }
        // A level without any track type is refused. The enclosing config reaches this check
        // through its Nested call for each level.
        void CheckFields(platform::FieldChecks& checks) const { checks.NotEmpty("trackTypes", _trackTypes.size()); }

    private:
        std::vector<TrackType> _trackTypes;
    };

    // Level
    static const std::vector<LevelConfig>& LevelConfigs() { return Required()._levelConfigs; }
    // Player
    static const SliderMovementConfig& PlayerMovementConfig() { return Required()._playerMovementConfig; }
    static const SliderJumpingConfig& PlayerJumpConfig() { return Required()._playerJumpConfig; }
    static float PlayerJumpSuccessRange() { return Required()._playerJumpSuccessRange; }
    static float PlayerJumpSuccessPowerAdd() { return Required()._playerJumpSuccessPowerAdd; }
    static float PlayerJumpFailPowerMinus() { return Required()._playerJumpFailPowerMinus; }
    // A range with the low end in x and the high end in y.
    static const platform::vec2& PlayerLastJumpPower() { return Required()._playerLastJumpPower; }
    static float PlayerMinLandingFailForce() { return Required()._playerMinLandingFailForce; }
    // Enemy
    static const SliderMovementConfig& EnemyMovementConfig() { return Required()._enemyMovementConfig; }
    static const platform::vec2& EnemyHitX() { return Required()._enemyHitX; }
    static const platform::vec2& EnemyHitY() { return Required()._enemyHitY; }
    static const platform::vec2& EnemyHitZ() { return Required()._enemyHitZ; }
    static const platform::vec2& EnemyHitForce() { return Required()._enemyHitForce; }
    // Track
    static std::vector<TrackData*> SlideNormals() { return Pool(Required()._trackBumps); }
    // Builds a new vector on each call, as do the other two piece lists, so a loop should fetch it
    // once and keep it.
    static std::vector<TrackData*> SlideFuns() { return Pool(Required()._trackFuns); }
    static std::vector<TrackData*> SlideEnd() { return Pool(Required()._trackEnds); }
    // Last jump
    static float LastJumpScoreDistanceScale() { return Required()._lastJumpScoreDistanceScale; }
    // Score
    static int ScoreJump() { return Required()._scoreJump; }
    static int ScoreJumpMultiple() { return Required()._scoreJumpMultiple; }
    static int ScoreCollectCoin() { return Required()._scoreCollectCoin; }
    static int ScoreHitEnemy() { return Required()._scoreHitEnemy; }
    // Timing
    static float LoseGameDelay() { return Required()._loseGameDelay; }
    static float WinGameDelay() { return Required()._winGameDelay; }
    static float ReviveDelay() { return Required()._reviveDelay; }

    // One piece of the given type's pool, drawn from the shared random source; null for a value that is
    // not a track type. An empty pool is an error.
    static TrackData* GetRandomTrackData(TrackType trackType);

    static void Describe(platform::StructFields<GameConfig>& fields);
    // The ranges of the tuning, checked when the asset loads.
    void CheckFields(platform::FieldChecks& checks) const;
    // The largest points one scored event may give.
    static inline const int MaxScoreValue = 1000000;

private:
    // Shared by the three piece lists above. The order of the pool is kept.
    static std::vector<TrackData*> Pool(const std::vector<platform::Ref<TrackData>>& pool);

    // Must hold at least one level.
    std::vector<LevelConfig> _levelConfigs;
    SliderMovementConfig _playerMovementConfig;
    SliderJumpingConfig _playerJumpConfig;
    // From 0 to 1000.
    float _playerJumpSuccessRange = 0.0f;
    // From 0 to 1, added to the power.
    float _playerJumpSuccessPowerAdd = 0.0f;
    // From -1 to 0. The sign is part of the value.
    float _playerJumpFailPowerMinus = 0.0f;
    // The zero default does not pass CheckFields, which wants x above 0, so the asset has to
    // supply this range.
    platform::vec2 _playerLastJumpPower{0.0f};
    float _playerMinLandingFailForce = 0.0f;
    SliderMovementConfig _enemyMovementConfig;
    platform::vec2 _enemyHitX{0.0f};
    platform::vec2 _enemyHitY{0.0f};
    platform::vec2 _enemyHitZ{0.0f};
    // x is the weakest force and must not be negative; y is the strongest.
    platform::vec2 _enemyHitForce{0.0f};
    // Drawn from for TrackType::Bump and listed by SlideNormals. Like the two pools below, it
    // needs at least one piece and no null entries.
    std::vector<platform::Ref<TrackData>> _trackBumps;
    std::vector<platform::Ref<TrackData>> _trackFuns;
    std::vector<platform::Ref<TrackData>> _trackEnds;
    // A fraction from 0 to 1.
    float _lastJumpScoreDistanceScale = 0.0f;
    // This and the three scores below must lie from 0 to MaxScoreValue.
    int _scoreJump = 0;
    int _scoreJumpMultiple = 0;
    int _scoreCollectCoin = 0;
    int _scoreHitEnemy = 0;
    // The three delays may be zero but not negative. Their defaults apply when nothing else is
    // loaded into them.
    float _loseGameDelay = 1.0f;
    float _winGameDelay = 3.0f;
    float _reviveDelay = 1.0f;
};

}  // namespace Rillway
