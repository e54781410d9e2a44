// Builds the whole slide once, when the game scene is created: random pieces strung along +z for the
// song's length, each with its mesh, decorations and ground strip, a type for every control point, the
// landing ground of the last jump, and finally the scene's spline path.
#pragma once

#include "game/track/TrackData.h"
#include "game/track/TrackTypes.h"

#include "framework/singletons/Singleton.h"
#include "spline/SplinePath.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Rillway {

class TrackGenerator : public Halcor::Singleton<TrackGenerator> {
    RW_TYPE_NAME("Rillway.TrackGenerator");

public:
    // The shortest song, in seconds, that a slide is built for.
    static inline const float MinTrackDuration = 100.0f;
    // The longest slide the generator builds (units along z), and the most pieces and control points it
    // strings together: a tuning or a song that asks for more is an error, never a build without end.
    static inline const float MaxTrackDistance = 250000.0f;
    static inline const int MaxTrackPieces = 10000;
    static inline const std::size_t MaxTrackControlPoints = 100000;

    // One type per control point of the finished path, in path order.
    static const std::vector<TrackPointType>& TrackPointTypes() { return _trackPointTypes; }

    // A stand-in for the loaded song's length, for tests and the command line: the slide is built as if a
    // song of that many seconds were loaded, whatever song is.
    static void SetSongSecondsOverride(std::optional<float> seconds) { _songSecondsOverride = seconds; }

    void SpawnTracks(float songDuration);
    void AppendTrack(TrackType trackType, int trackIndex, std::vector<platform::ControlPoint>& controlPoints,
                     platform::vec3& startPos);

    platform::Transform* LastJumpGroundTransform() const {
        return _lastJumpGround ? &_lastJumpGround->GetTransform() : nullptr;
    }
    platform::SplinePath* SplinePath() const { return _splinePath.Get(); }
    // What the last build made: its planned distance and the number of pieces (the end piece included).
    float TotalDistance() const { return _totalDistance; }
    // The song length, in seconds, that the last build was made for.
    float BuiltDuration() const { return _builtDuration; }
    int PieceCount() const { return _pieceCount; }
    // The song length the slide is built for: 5 s for a test slide, else the stand-in, else the loaded
    // song's first stem, never less than MinTrackDuration.
    float SongDuration() const;

    static void Describe(platform::StructFields<TrackGenerator>& fields) {
        fields.Field("splinePath", &TrackGenerator::_splinePath).Field("isTest", &TrackGenerator::_isTest);
    }

protected:
    void OnCreate() override;

private:
    static inline std::vector<TrackPointType> _trackPointTypes;
    static inline std::optional<float> _songSecondsOverride;

    platform::Ref<platform::SplinePath> _splinePath;
    bool _isTest = false;
    platform::Ref<platform::SceneObject> _lastJumpGround;
    float _totalDistance = 0.0f;
    float _builtDuration = 0.0f;
    int _pieceCount = 0;
};

}  // namespace Rillway
