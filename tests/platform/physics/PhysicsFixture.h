// A runtime to drive physics frame by frame, a behaviour that writes down its trigger contacts and
// one that counts physics steps, and helpers that place objects with colliders.
#pragma once

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

using platform::vec3;

class ContactLog : public platform::Behaviour {
public:
    std::vector<const platform::Collider*> others;
    std::function<void(platform::Collider&)> onContact;

    // The names of the objects of the colliders touched, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto* other : others) names.push_back(other->Owner().Name());
        return names;
    }

protected:
    void OnTriggerContact(platform::Collider& other) override {
        others.push_back(&other);
        if (onContact) onContact(other);
    }
};

class StepCounter : public platform::Behaviour {
public:
    int steps = 0;
    std::function<void()> onStep;

protected:
    void OnPhysicsStep() override {
        ++steps;
        if (onStep) onStep();
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    platform::SceneObject& Object(const std::string& name, const vec3& position) {
        platform::SceneObject& object = runtime.CreateObject(name);
        object.GetTransform().SetPosition(position);
        return object;
    }
    // An object with a sphere collider (a trigger unless said otherwise) and a contact log.
    platform::SceneObject& Sphere(const std::string& name, const vec3& position, float radius = 0.5f,
                                  bool trigger = true) {
        platform::SceneObject& object = Object(name, position);
        auto& sphere = object.AddComponent<platform::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        object.AddComponent<ContactLog>();
        return object;
    }
    static ContactLog& Log(platform::SceneObject& object) { return *object.GetComponent<ContactLog>(); }
    platform::PhysicsWorld& World() { return runtime.Extension<platform::PhysicsWorld>(); }

    platform::Runtime runtime;
};

}  // namespace physics_test
