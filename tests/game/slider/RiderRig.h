// A rider built in code the way the rider template lays it out: a root with the path follower, the
// movement, the tracking node, the jump and the look-forward (in that order), a body child, and a wind
// effect child with an emitter of its own. Also straight-segment paths to ride on.
#pragma once

#include "game/slider/SliderJumping.h"
#include "game/slider/SliderLookFoward.h"
#include "game/slider/SliderMovement.h"
#include "game/slider/SliderTrackingNode.h"

#include "assets/FieldCodec.h"
#include "render/ParticleSystem.h"
#include "scene/Runtime.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace slider_testing {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kDt = 1.0f / 60.0f;

// Control points joined by straight segments (handles a third of the way to the neighbours).
inline std::vector<platform::ControlPoint> Polyline(std::initializer_list<platform::vec3> cornerList) {
    std::vector<platform::vec3> corners(cornerList);
    std::vector<platform::ControlPoint> points;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        platform::ControlPoint point;
        point.type = platform::ControlPoint::Kind::Broken;
        point.position = corners[i];
        const platform::vec3 towardsNext = i + 1 < corners.size() ? (corners[i + 1] - corners[i]) / 3.0f
                                                                  : (corners[i] - corners[i - 1]) / 3.0f;
        const platform::vec3 towardsPrevious = i > 0 ? (corners[i - 1] - corners[i]) / 3.0f : -towardsNext;
        point.tangent = corners[i] + towardsPrevious;
        point.tangent2 = corners[i] + towardsNext;
        points.push_back(point);
    }
    return points;
}

inline platform::SplinePath& MakePath(platform::Runtime& runtime,
                                      std::initializer_list<platform::vec3> corners) {
    auto& path = runtime.CreateObject("Path").AddComponent<platform::SplinePath>();
    path.SetPoints(Polyline(corners), platform::Space::World);
    return path;
}

// Sets a component's document fields, resolving {"object": name} among `objects`.
template <typename T>
void ReadFields(T& component, const platform::Json& fields,
                const std::vector<platform::SceneObject*>& objects) {
    platform::ReadContext context("rider", nullptr);
    context.resolveObject = [&objects](std::string_view name) -> platform::SceneObject* {
        for (platform::SceneObject* object : objects) {
            if (object->Name() == name) return object;
        }
        return nullptr;
    };
    platform::StructFields<T>::Of().ReadObject(fields, component, context);
}

struct Rider {
    platform::SceneObject& root;
    platform::Transform& body;
    platform::ParticleSystem& wind;
    platform::ParticleSystem& streaks;  // the wind's child emitter
    platform::SplineFollower& follower;
    Rillway::SliderMovement& movement;
    Rillway::SliderTrackingNode& tracking;
    Rillway::SliderJumping& jumping;
    Rillway::SliderLookFoward& look;
};

// The rider is put together while inactive, so that its components find each other at creation as they
// do when the template is cloned. The follower rides `path` at speed 0 until told otherwise.
inline Rider MakeRider(platform::Runtime& runtime, platform::SplinePath& path) {
    platform::SceneObject& root = runtime.CreateObject("Rider");
    root.SetActive(false);
    platform::SceneObject& body = runtime.CreateObject("Body", &root.GetTransform());
    platform::SceneObject& windObject = runtime.CreateObject("Wind", &root.GetTransform());
    platform::SceneObject& streaksObject = runtime.CreateObject("Streaks", &windObject.GetTransform());
    auto& wind = windObject.AddComponent<platform::ParticleSystem>();
    auto& streaks = streaksObject.AddComponent<platform::ParticleSystem>();

    auto& follower = root.AddComponent<platform::SplineFollower>();
    follower.SetPath(&path);
    auto& movement = root.AddComponent<Rillway::SliderMovement>();
    auto& tracking = root.AddComponent<Rillway::SliderTrackingNode>();
    auto& jumping = root.AddComponent<Rillway::SliderJumping>();
    auto& look = root.AddComponent<Rillway::SliderLookFoward>();
    const std::vector<platform::SceneObject*> objects{&body, &windObject};
    ReadFields(movement, {{"fxWind", {{"object", "Wind"}}}}, objects);
    ReadFields(jumping, {{"target", {{"object", "Body"}}}}, objects);
    ReadFields(look, {{"target", {{"object", "Body"}}}}, objects);

    root.SetActive(true);
    return Rider{root, body.GetTransform(), wind, streaks, follower, movement, tracking, jumping, look};
}

inline void RunFrames(platform::Runtime& runtime, int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
}

}  // namespace slider_testing
