/*
 * Plans a distance from the song's length and the player's speeds, then lays pieces end to end
 * until that distance is passed. SpawnTracks owns the running start point and the list of control
 * points; AppendTrack adds one piece to both and to the static list of point types, so entry i of
 * the types belongs to control point i. The spline path gets the points last, once the end piece
 * and landing ground are in place. Templates that are missing stop the build with an exception.
 */
#include "game/track/TrackGenerator.h"

#include "game/track/CameraSimpleCulling.h"
#include "game/track/Catalogues.h"
#include "game/track/CloudSpawner.h"
#include "game/track/GameConfig.h"

#include "songs/SongLoader.h"

#include "audio/AudioClip.h"
#include "core/Random.h"
#include "framework/util/ArrayExtensions.h"
#include "render/MeshRenderer.h"
#include "scene/Runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Rillway {
namespace {

// Throws when the scene has no culling, so its Instance must already be set when OnCreate builds
// the slide.
CameraSimpleCulling& Culling() {
    CameraSimpleCulling* culling = CameraSimpleCulling::Instance();
    if (!culling) {
        platform::Runtime& runtime = platform::Runtime::Current();
        throw platform::AssetError(runtime.DocumentOf(runtime.ActiveScene()), "",
                                   "the scene has no Rillway.CameraSimpleCulling to register slide objects with");
    }
    return *culling;
}

std::string PieceFile(const TrackData& data) { return data.File().empty() ? "a slide piece made in code" : data.File(); }

}  // namespace

float TrackGenerator::SongDuration() const {
    if (_isTest) return 5.0f;
    // An override of 30 s comes back as 100; the test slide's 5 s above is the one result that
    // skips this floor.
    if (_songSecondsOverride) return std::max(*_songSecondsOverride, MinTrackDuration);
    if (Lyrant::SongLoader::Loaded()) {
        if (platform::AudioClip* groove = Lyrant::SongLoader::GetTrack(0)) return std::max(groove->Length(), MinTrackDuration);
    }
    return MinTrackDuration;
}

void TrackGenerator::OnCreate() {
    Singleton<TrackGenerator>::OnCreate();
    // The list is static and outlives this object, and AppendTrack only adds to it: without the
    // reset, an earlier slide's types would come first and shift every index.
    _trackPointTypes = {};
    SpawnTracks(SongDuration());
}

void TrackGenerator::SpawnTracks(float songDuration) {
    const SliderMovementConfig& movement = GameConfig::PlayerMovementConfig();
    // The mean of the low speed and the boosted high speed, times the song: speeds 10 and 20 with
    // power speed 10 over 100 s give (10 + 30) * 0.5 * 100 = 2000 units.
    const float totalDistance = (movement.Speed().x + (movement.Speed().y + movement.PowerSpeed())) * 0.5f * songDuration;
    _totalDistance = totalDistance;
    _builtDuration = songDuration;
    // Written as a negated test so that a NaN distance, which fails every comparison, is rejected
    // too.
    if (!(totalDistance <= MaxTrackDistance)) {
        throw platform::AssetError(GameConfig::AssetFile(), "playerMovementConfig.speed",
                                   fmt::format("a song of {:g} s at these speeds makes a slide of {:g} units, longer "
                                               "than the {:g} a slide may be",
                                               songDuration, totalDistance, MaxTrackDistance));
    }

    // Clouds are optional. They get 100 units more than planned, as the slide itself can run past
    // the plan.
    if (auto* clouds = CacheSceneObject().GetComponent<CloudSpawner>()) clouds->Construct(totalDistance + 100.0f);

    std::vector<platform::ControlPoint> controlPoints;
    platform::vec3 startPos{0.0f};
    int trackIndex = 0;
    // The piece that crosses the planned distance is kept whole. Pieces that do not advance z
    // would loop forever but for the limits below.
    while (startPos.z < totalDistance) {
        // The + 1 reserves a place for the end piece: at most 9999 pieces come from this loop and
        // the end piece is the 10000th.
        if (trackIndex + 1 >= MaxTrackPieces || controlPoints.size() > MaxTrackControlPoints) {
            throw platform::AssetError(GameConfig::AssetFile(), "trackBumps",
                                       fmt::format("{} pieces with {} control points reach only z {:g} of the slide's "
                                                   "{:g}: the pieces are too short for a slide of at most {} pieces "
                                                   "and {} control points",
                                                   trackIndex, controlPoints.size(), startPos.z, totalDistance,
                                                   MaxTrackPieces, MaxTrackControlPoints));
        }
        // Pieces 10, 20, 30 and so on are Fun. Index 0 also divides by 10, so it is excluded by
        // hand and the slide opens with a Bump piece.
        TrackType type = trackIndex >= 1 && trackIndex % 10 == 0 ? TrackType::Fun : TrackType::Bump;
        AppendTrack(type, trackIndex, controlPoints, startPos);
        ++trackIndex;
    }
    AppendTrack(TrackType::End, trackIndex, controlPoints, startPos);
    _pieceCount = trackIndex + 1;

    platform::Runtime& runtime = platform::Runtime::Current();
    if (platform::SceneObject* groundTemplate = BlueprintFactory::LastJumpGround()) {
        // startPos is now the far end of the end piece. Only its x and z are kept; the ground goes
        // to height 0 wherever the slide ended.
        platform::SceneObject& ground = runtime.Instantiate(*groundTemplate, startPos, platform::IdentityRotation());
        platform::vec3 position = ground.GetTransform().Position();
        ground.GetTransform().SetPosition({position.x, 0.0f, position.z});
        _lastJumpGround = &ground;
    } else {
        throw platform::AssetError(BlueprintFactory::AssetFile(), "lastJumpGround", "expected a template, got null");
    }

    if (!_splinePath) throw std::runtime_error("the track generator has no spline path to give the slide to");
    // World space, because AppendTrack has already shifted each point by its piece's start. The
    // list is moved from and must not be used afterwards.
    _splinePath->SetPoints(std::move(controlPoints), platform::Space::World);  // builds the sample table
}

void TrackGenerator::AppendTrack(TrackType trackType, int trackIndex, std::vector<platform::ControlPoint>& controlPoints,
                                 platform::vec3& startPos) {
    // Adds one piece at startPos and moves startPos to its end, so calls must come in path order
    // and share the same list and start point.
    TrackData* data = GameConfig::GetRandomTrackData(trackType);
    if (!data) throw std::invalid_argument("no slide piece of that type");
    const auto& points = data->ControlPoints();
    if (points.size() < 2) {
        throw platform::AssetError(PieceFile(*data), "controlPoints",
                                   fmt::format("a slide piece needs at least two control points, got {}", points.size()));
    }

    const std::size_t last = points.size() - 1;
    // A later piece's first point stands for the joint already added by the piece before, so it is
    // skipped: pieces of 5 and 4 points give 5 + 3 = 8.
    for (std::size_t i = trackIndex == 0 ? 0 : 1; i < points.size(); ++i) {
        platform::ControlPoint point = points[i];
        point.position += startPos;
        // The tangents are positions in the piece's space, not directions, so they shift along
        // with the point.
        point.tangent += startPos;
        point.tangent2 += startPos;
        controlPoints.push_back(point);

        TrackPointType type = TrackPointType::Normal;
        // Only inner points of a Bump piece are marked, odd ones as Bump and even ones as
        // BumpPeak: five points become Normal, Bump, BumpPeak, Bump, Normal.
        if (data->Type() == TrackType::Bump && i != 0 && i != last) {
            type = i % 2 == 1 ? TrackPointType::Bump : TrackPointType::BumpPeak;
        }
        _trackPointTypes.push_back(type);
    }

    platform::Runtime& runtime = platform::Runtime::Current();
    const float length = data->Length();

    platform::SceneObject& piece = runtime.CreateObject("Track");
    piece.GetTransform().SetPosition(startPos);
    auto& renderer = piece.AddComponent<platform::MeshRenderer>();
    renderer.SetMesh(data->Mesh());
    renderer.SetMaterial(MaterialFactory::Track());
    Culling().Add(piece.GetTransform(), {0.0f, length});

    for (const TrackData::DecorPoint& decor : data->DecorPoints()) {
        // Any size other than Big, Small included, draws from the medium pool.
        const auto& pool = decor.Type() == DecorType::Big ? BlueprintFactory::DecorBigs() : BlueprintFactory::DecorMediums();
        platform::SceneObject* decorTemplate = pool.empty() ? nullptr : Halcor::ArrayExtensions::GetRandom(pool).Get();
        if (!decorTemplate) {
            throw platform::AssetError(BlueprintFactory::AssetFile(),
                                       decor.Type() == DecorType::Big ? "decorBigs" : "decorMediums",
                                       "expected templates, got an empty list or null");
        }
        platform::SceneObject& object = runtime.Instantiate(*decorTemplate);
        object.GetTransform().SetPosition(startPos + decor.Position());
        object.GetTransform().Rotate(platform::kVecUp, platform::Random::Range(0.0f, 180.0f), platform::Space::Self);
        Culling().Add(object.GetTransform(), {1.0f, 1.0f});
    }

    if (platform::SceneObject* groundTemplate = BlueprintFactory::TrackGround()) {
        platform::SceneObject& ground = runtime.Instantiate(*groundTemplate);
        platform::Transform& transform = ground.GetTransform();
        // The strip is centred on the piece and stretched along its local y: a piece from z 40
        // with length 20 puts it at z 50 with y scale 20, replacing the template's own.
        transform.SetPosition(startPos + platform::vec3(0.0f, 0.0f, length * 0.5f));
        platform::vec3 scale = transform.LocalScale();
        transform.SetLocalScale({scale.x, length, scale.z});
    } else {
        throw platform::AssetError(BlueprintFactory::AssetFile(), "trackGround", "expected a template, got null");
    }

    // Moves by the last control point rather than by length, so changes in x and height carry over
    // to the next piece.
    startPos += points.back().position;
}

}  // namespace Rillway
