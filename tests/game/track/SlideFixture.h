// A tiny slide world of the tests' own: a configuration, three kinds of piece, the catalogue and a
// game scene, written to a temporary resources folder.
#pragma once

#include "game/track/CameraSimpleCulling.h"
#include "game/track/Catalogues.h"
#include "game/track/CloudSpawner.h"
#include "game/track/GameConfig.h"
#include "game/track/TrackCoinSpawner.h"
#include "game/track/TrackEnemySpawner.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarkers.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "spline/SplinePath.h"
#include "support/GameConfigDocument.h"
#include "support/TempAssets.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// A straight piece along +z of `points` evenly spaced control points over `length` units.
inline std::string StraightPiece(const char* trackType, int points, float length, float drop = 0.0f) {
    std::string control;
    for (int i = 0; i < points; ++i) {
        // There are points - 1 gaps between the points, so at least two are needed; a single one
        // would divide by zero. Seven points over 10 units lie 10/6, about 1.67, apart, the last
        // exactly at 10.
        float z = length * static_cast<float>(i) / static_cast<float>(points - 1);
        float y = -drop * static_cast<float>(i) / static_cast<float>(points - 1);
        // A third of the gap places the handles of neighbouring points evenly between them, so a
        // level piece is straight with evenly spread samples. For seven points over 10 units a
        // handle is about 0.56 long.
        float handle = length / static_cast<float>(points - 1) / 3.0f;
        if (!control.empty()) control += ",";
        // Handles are written as positions, not as offsets, and share their point's y. A piece
        // with a drop is therefore level at each control point and falls in between, which lets it
        // join a level piece without a kink.
        control += fmt::format(R"({{"position": [0, {1}, {0}], "tangent": [0, {1}, {2}], "tangent2": [0, {1}, {3}]}})",
                               z, y, z - handle, z + handle);
    }
    return fmt::format(R"({{"type": "Rillway.TrackData", "trackType": "{}", "controlPoints": [{}],
                          "decorPoints": [{{"position": [5, 0, 1], "type": "Big"}}]}})",
                       trackType, control);
}

// The constructor writes a complete set of documents but loads no scene, so a test can still
// replace any of them, for instance through WriteConfig or WriteScene, before it calls Load.
class SlideFixture : public ::testing::Test {
protected:
    SlideFixture() {
        // Documents name their types by string, so these have to be registered before anything is
        // loaded. The registry is global, unlike the folder and the runtime, which each test gets
        // anew.
        auto& registry = platform::TypeRegistry::Global();
        registry.Register<Rillway::GameConfig>();
        registry.Register<Rillway::TrackData>();
        registry.Register<Rillway::BlueprintFactory>();
        registry.Register<Rillway::MaterialFactory>();
        registry.Register<Rillway::TrackGenerator>();
        registry.Register<Rillway::CameraSimpleCulling>();
        registry.Register<Rillway::CloudSpawner>();
        registry.Register<Rillway::TrackCoinSpawner>();
        registry.Register<Rillway::TrackEnemySpawner>();
        registry.Register<Rillway::LastJumpGround>();
        registry.Register<platform::SplinePath>();
        registry.Register<platform::Material>();
        registry.Register<platform::MeshRenderer>();

        // The override is static and would carry over from an earlier test in the same process, so
        // it is cleared here.
        Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
        WriteConfig(2.0f);
        assets.Write("Tracks/Bump7", StraightPiece("Bump", 7, 10.0f));
        assets.Write("Tracks/Fun", StraightPiece("Fun", 3, 10.0f));
        // With a drop of 2 its three points lie at z 0, 2.5 and 5 and at y 0, -1 and -2.
        assets.Write("Tracks/End", StraightPiece("End", 3, 5.0f, 2.0f));
        assets.Write("Materials/Track", R"({"type": "platform.Material"})");
        assets.Write("SingletonAssets/Rillway.MaterialFactory", R"({"type": "Rillway.MaterialFactory", "track": {"asset": "Materials/Track"}})");
        // One bare object serves as track ground, as both sizes of decor and as the cloud, so
        // tests can find what was spawned by the name Thing.
        assets.Write("Templates/Thing", R"({"root": {"name": "Thing"}})");
        assets.Write("Templates/Ground", R"({"root": {"name": "Ground", "components": [{"type": "Rillway.LastJumpGround"}]}})");
        assets.Write("SingletonAssets/Rillway.BlueprintFactory", R"({"type": "Rillway.BlueprintFactory",
            "lastJumpGround": {"asset": "Templates/Ground"}, "trackGround": {"asset": "Templates/Thing"},
            "decorMediums": [{"asset": "Templates/Thing"}], "decorBigs": [{"asset": "Templates/Thing"}]})");
        // Makes the game scene number 0 in the list, the index that Load asks for.
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Game"]})");
        WriteScene(false);
    }

    // Speeds of 2 units per second: a song of S seconds gives a slide of 2 S units.
    void WriteConfig(float speed) {
        // Minimum and maximum are the same, so a speed drawn from the range has only one possible
        // value.
        assets.Write("SingletonAssets/Rillway.GameConfig",
                     GameConfigDocument(fmt::format(R"({{"playerMovementConfig": {{"speed": [{0}, {0}]}}}})", speed)));
    }

    // The texts are pasted into the JSON as they are. extraObjects follows the last object of the
    // list, so it must begin with a comma when it isn't empty, and cloudGap must be a whole [min,
    // max] array.
    void WriteScene(bool isTest, const std::string& extraObjects = "", const std::string& cloudGap = "[10, 20]") {
        assets.Write("Scenes/Game", fmt::format(R"({{"objects": [
            {{"name": "Path", "components": [{{"type": "platform.SplinePath"}}]}},
            {{"name": "Rig", "components": [{{"type": "Rillway.CameraSimpleCulling", "visibleRange": [-10, 60]}}]}},
            {{"name": "Generator", "components": [
                {{"type": "Rillway.TrackGenerator", "splinePath": {{"object": "Path"}}, "isTest": {}}},
                {{"type": "Rillway.CloudSpawner", "objClouds": [{{"asset": "Templates/Thing"}}],
                  "xRange": [-1, 1], "yRange": [5, 6], "zRange": {}}}]}}{}]}})",
                                                isTest ? "true" : "false", cloudGap, extraObjects));
    }

    void Load() { runtime.LoadSceneNow(0); }

    // This and Path dereference what the loaded scene provides, so they may be called only after
    // Load.
    Rillway::TrackGenerator& Generator() { return *Rillway::TrackGenerator::Instance(); }
    platform::SplinePath& Path() { return *Generator().SplinePath(); }
    // Top-level objects of the game scene with that name, shown or hidden.
    std::vector<platform::SceneObject*> Named(const std::string& name) {
        // Pointers are collected in the order of the scene's roots and stay owned by the scene;
        // the list is empty when no name matches.
        std::vector<platform::SceneObject*> found;
        for (auto* object : runtime.ActiveScene().RootObjects()) {
            if (object->Name() == name) found.push_back(object);
        }
        return found;
    }

    // Declared before the runtime, which is built from its root folder, and therefore also
    // destroyed after it.
    TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

}  // namespace testing_support
