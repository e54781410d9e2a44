// A runtime for HUD tests: a 1080 × 1920 screen, the UI, scoring and HUD types registered, a tuning
// asset with ScoreJump 10 and ScoreJumpMultiple 5, star sprites, and templates written and spawned
// by the tests.
#pragma once

#include "game/flow/ComboManager.h"
#include "game/flow/ScoreManager.h"
#include "game/presentation/BlinkTextScript.h"
#include "game/presentation/ButtonScale.h"
#include "game/presentation/ComboNotification.h"
#include "game/presentation/ComboUI.h"
#include "game/presentation/LastJumpDistanceUI.h"
#include "game/presentation/ScoreUI.h"
#include "game/presentation/StarBarUI.h"
#include "game/track/Catalogues.h"
#include "game/track/GameConfig.h"

#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "support/GameConfigDocument.h"
#include "framework/behaviours/AutoDestructObject.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/events/Messenger.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/ShapeSprite.h"
#include "ui/UiGroup.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <string>

namespace hud_testing {

using namespace platform;

// Base of the HUD tests. A test writes a template through Spawn or SpawnHud, takes its components
// with Find and moves time on with Frame or Seconds. Nothing advances between those calls, so what
// a test sees before the next frame happened inside its own calls.
class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        // The screen, the time scale and the messenger are reached through static calls and
        // outlive a single test, so they are put into a known state before each one.
        Screen::SetSize(1080, 1920);
        Screen::ResetSafeArea();
        Time::SetTimeScale(1.0f);
        Halcor::Messenger::Cleanup();
        // The registry is global too and this runs again for each test, so registering a type
        // twice has to be harmless. A type must be registered before a template that names it is
        // loaded.
        auto& registry = TypeRegistry::Global();
        registry.Register<RectTransform>();
        registry.Register<Canvas>();
        registry.Register<Image>();
        registry.Register<UiText>();
        registry.Register<UiGroup>();
        registry.Register<Button>();
        registry.Register<Animator>();
        registry.Register<AnimatorController>();
        registry.Register<AnimationClip>();
        registry.Register<ShapeSprite>();
        registry.Register<Halcor::AutoTransform>();
        registry.Register<Halcor::AutoDestructObject>();
        registry.Register<Rillway::GameConfig>();
        registry.Register<Rillway::SpriteFactory>();
        registry.Register<Rillway::ComboManager>();
        registry.Register<Rillway::ComboCounter>();
        registry.Register<Rillway::ScoreManager>();
        registry.Register<Rillway::ScoreUI>();
        registry.Register<Rillway::StarBarUI>();
        registry.Register<Rillway::ComboNotification>();
        registry.Register<Rillway::ComboUI>();
        registry.Register<Rillway::LastJumpDistanceUI>();
        registry.Register<Rillway::BlinkTextScript>();
        registry.Register<Rillway::ButtonScale>();

        // Expected numbers elsewhere are built on these two values: the combo notification test
        // expects 10, 15 and 20 points for three successes in a row.
        assets.Write("SingletonAssets/Rillway.GameConfig",
                     testing_support::GameConfigDocument(R"({"scoreJump": 10, "scoreJumpMultiple": 5})"));
        registry.Register<Rillway::TrackData>();
        // This writes Tracks/Bump7, Tracks/Fun and Tracks/End. The type is wrapped in a
        // std::string because comparing two char pointers would compare addresses, not text.
        for (const char* type : {"Bump", "Fun", "End"}) {
            assets.Write(std::string("Tracks/") + (type == std::string("Bump") ? "Bump7" : type),
                         testing_support::TwoPointPiece(type));
        }
        assets.Write("Sprites/StarOn", R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 16, "color": "#ffd000"})");
        assets.Write("Sprites/StarOff", R"({"type": "platform.ShapeSprite", "shape": "Star", "width": 16, "color": "#404040"})");
        // Lit and dark stars use two separate sprite assets, so a test can tell them apart by the
        // sprite object alone.
        assets.Write("SingletonAssets/Rillway.SpriteFactory", R"({"type": "Rillway.SpriteFactory",
            "starOn": {"asset": "Sprites/StarOn"}, "starOff": {"asset": "Sprites/StarOff"}})");
    }
    // A test may leave the time scale changed, as the value bar fixture does with 0. Putting it
    // back keeps that from reaching tests that do not use this fixture.
    ~HudFixture() override { Time::SetTimeScale(1.0f); }

    // Writes a template {"root": root} at `path` and spawns it at the top level.
    SceneObject& Spawn(const std::string& path, const std::string& root) {
        // The path is given without an extension. `root` must be one complete JSON object, since
        // it is pasted in as text.
        assets.Write(path, R"({"root": )" + root + "}");
        return runtime.Instantiate(platform::AssetDatabase::Of(runtime).LoadTemplate(path)->Root());
    }
    // A canvas root named "Hud" around `children` (a JSON list of nodes).
    SceneObject& SpawnHud(const std::string& path, const std::string& children) {
        // The reference resolution equals the screen size set in the constructor, so sizes in a
        // template can be compared with plain numbers.
        return Spawn(path, R"({"name": "Hud", "components": [{"type": "platform.RectTransform"},
            {"type": "platform.Canvas", "referenceResolution": [1080, 1920]}], "children": )" + children + "}");
    }
    // The path is relative to `root` and leaves out its name: "Bar/Fill" under the Hud. A failed
    // lookup reports the path it was given.
    template <typename T>
    static T& Find(SceneObject& root, const char* path) {
        Transform* found = root.GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        T* component = found ? found->Owner().GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
    void Frame(double seconds = 1.0 / 60.0) { runtime.RunFrame(seconds); }
    // The half added before the cast rounds to the nearest count of frames. A quotient that lands
    // a hair under 10 would otherwise lose a frame.
    void Seconds(double seconds, double step = 0.05) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) runtime.RunFrame(step);
    }

    // Declared before the runtime, which is built on this folder. Members are destroyed in
    // reverse, so the folder also outlives the runtime that reads from it. The constructor's body
    // writes its files after the database has been opened.
    testing_support::TempAssets assets;
    Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

}  // namespace hud_testing
