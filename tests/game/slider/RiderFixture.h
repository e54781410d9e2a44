// A rider on the small test slide: the player's components on a root with a body child, in the game
// scene, following the slide's path. Bus traffic is recorded in order.
#pragma once

#include "../track/SlideFixture.h"

#include "game/slider/SliderJumping.h"
#include "game/slider/SliderLastFall.h"
#include "game/slider/SliderLookFoward.h"
#include "game/slider/SliderMovement.h"
#include "game/slider/SliderPlayer.h"
#include "game/slider/SliderTrackingNode.h"

#include "framework/events/Messenger.h"
#include "spline/SplineFollower.h"

#include <string>
#include <vector>

namespace testing_support {

// Tests call LoadRider before they use the accessors below, because the rider exists only in the
// loaded scene.
class RiderFixture : public SlideFixture {
protected:
    // Only prepares: it registers the component types, which the template names as strings, and
    // writes the assets. Nothing is loaded yet, so a derived fixture can still write its own
    // config in SetUp.
    RiderFixture() {
        auto& registry = platform::TypeRegistry::Global();
        registry.Register<platform::SplineFollower>();
        registry.Register<Rillway::SliderMovement>();
        registry.Register<Rillway::SliderTrackingNode>();
        registry.Register<Rillway::SliderJumping>();
        registry.Register<Rillway::SliderLookFoward>();
        registry.Register<Rillway::SliderPlayer>();
        registry.Register<Rillway::SliderLastFall>();
        registry.Register<Rillway::EffectFactory>();
        assets.Write("SingletonAssets/Rillway.EffectFactory", R"({"type": "Rillway.EffectFactory"})");
        assets.Write("Templates/Rider", R"({"root": {"name": "Rider", "components": [
            {"type": "platform.SplineFollower", "follow": true},
            {"type": "Rillway.SliderMovement"},
            {"type": "Rillway.SliderTrackingNode"},
            {"type": "Rillway.SliderJumping", "target": {"object": "Body"}},
            {"type": "Rillway.SliderLookFoward", "target": {"object": "Body"}},
            {"type": "Rillway.SliderPlayer"},
            {"type": "Rillway.SliderLastFall", "target": {"object": "."}}],
            "children": [{"name": "Body"}]}})");
        WriteConfig(2.0f);
        // The text begins with a comma because it continues a list of scene entries. The override
        // supplies the follower's path, which the template leaves out since Path is an object of
        // the scene.
        WriteScene(false, R"(, {"template": "Templates/Rider", "overrides": [
            {"object": "", "type": "platform.SplineFollower", "path": {"object": "Path"}}]})");
    }

    void LoadRider() {
        Load();
        // As at every load in the game: the bus starts empty, and listeners join on their first frame.
        Halcor::Messenger::Cleanup();
        // Comes after Cleanup, which would drop these listeners, and before the first frame, so
        // that messages sent during it are recorded too.
        Listen();
        runtime.RunFrame(1.0 / 60);  // first frames: the rider listens to the bus
    }

    void Listen() {
        using Halcor::GameEvent;
        // The text is captured by value because the callback outlives this call.
        auto note = [this](std::string text) { return [this, text] { events.push_back(text); }; };
        Halcor::Messenger::AddListener(GameEvent::Game_End, Callback<>::From(this, note("end")));
        Halcor::Messenger::AddListener(GameEvent::Player_Landing, Callback<>::From(this, note("landing")));
        Halcor::Messenger::AddListener(GameEvent::Player_HitEnemy, Callback<>::From(this, note("hit")));
        Halcor::Messenger::AddListener(GameEvent::Player_JumpUp, Callback<bool>::From(this, [this](bool good) {
            events.push_back(good ? "jump good" : "jump miss");
        }));
        Halcor::Messenger::AddListener(GameEvent::Game_AddScore, Callback<int>::From(this, [this](int points) {
            events.push_back("score " + std::to_string(points));
        }));
    }

    // Looked up at each call rather than kept, so it stays right after another LoadRider. A rider
    // must be in the scene, since front() needs a non-empty result.
    platform::SceneObject& Rider() { return *Named("Rider").front(); }
    Rillway::SliderPlayer& Player() { return *Rider().GetComponent<Rillway::SliderPlayer>(); }
    Rillway::SliderMovement& Movement() { return *Rider().GetComponent<Rillway::SliderMovement>(); }
    Rillway::SliderTrackingNode& Node() { return *Rider().GetComponent<Rillway::SliderTrackingNode>(); }
    Rillway::SliderJumping& Jumping() { return *Rider().GetComponent<Rillway::SliderJumping>(); }
    platform::SplineFollower& Follower() { return *Rider().GetComponent<platform::SplineFollower>(); }

    // Puts the rider between control points `after` and `after + 1` of the path.
    void PlaceAfterPoint(int after) {
        // `after + 1` must be a valid point too. With percents of 0.2 and 0.4 the rider goes to
        // 0.3.
        double a = Path().GetPointPercent(after);
        double b = Path().GetPointPercent(after + 1);
        Follower().SetPercent((a + b) * 0.5);
        // SetPercent moves the follower; the node has to work out the points around the rider now,
        // as no frame runs in between.
        Node().ForceUpdate();
    }

    // Messages in the order they were sent. LoadRider does not empty it, so tests clear it
    // themselves.
    std::vector<std::string> events;
};

}  // namespace testing_support
