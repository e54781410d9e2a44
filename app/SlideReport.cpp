/*
 * Takes a snapshot of the built track from the generator, its spline and the spawners now in the
 * runtime.
 */
#include "SlideReport.h"

#include "game/track/CloudSpawner.h"
#include "game/track/TrackCoinSpawner.h"
#include "game/track/TrackEnemySpawner.h"
#include "game/track/TrackGenerator.h"

#include "scene/Runtime.h"

#include <algorithm>

void ReportSlide(nlohmann::json& report) {
    Rillway::TrackGenerator* generator = Rillway::TrackGenerator::Instance();
    if (!generator) return;
    auto& runtime = platform::Runtime::Current();
    const auto& types = Rillway::TrackGenerator::TrackPointTypes();
    // May be null; the length and the control points are then reported as 0.
    platform::SplinePath* path = generator->SplinePath();
    // The argument is a null pointer used only for its type, which picks the spawner class. Counts
    // are summed over the spawners found: two with 3 and 5 give 8.
    auto spawned = [&runtime](auto* typeTag) {
        int total = 0;
        using Spawner = std::remove_pointer_t<decltype(typeTag)>;
        for (Spawner* spawner : runtime.FindObjectsOfType<Spawner>()) total += spawner->SpawnedCount();
        return total;
    };
    report["slide"] = {
        {"distance", generator->TotalDistance()},
        {"songSeconds", generator->BuiltDuration()},
        {"length", path ? path->CalculateLength() : 0.0f},
        {"pieces", generator->PieceCount()},
        {"controlPoints", path ? path->PointCount() : 0},
        {"pointTypes", types.size()},
        {"peaks", std::count(types.begin(), types.end(), Rillway::TrackPointType::BumpPeak)},
        {"coins", spawned(static_cast<Rillway::TrackCoinSpawner*>(nullptr))},
        {"rivals", spawned(static_cast<Rillway::TrackEnemySpawner*>(nullptr))},
        {"clouds", spawned(static_cast<Rillway::CloudSpawner*>(nullptr))},
    };
}
