/*
 * Checks that colliders touch where their real shapes overlap, that solids hold a falling body
 * while triggers let it through, and that physics components read their fields from a template
 * document. The contact tests build pairs of objects from Shape descriptions, run frames so that
 * physics steps, and count the contacts each object's log recorded. The document test uses no
 * fixture: it registers the types, loads a template into a runtime of its own and reads the values
 * back.
 */
#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "platform/physics/PhysicsFixture.h"
#include "support/TempAssets.h"

using physics_test::PhysicsFixture;
using platform::BoxCollider;
using platform::CapsuleAxis;
using platform::CapsuleCollider;
using platform::Collider;
using platform::SceneObject;
using platform::SphereCollider;
using platform::vec3;

namespace {

// One collider on an object of its own.
struct Shape {
    enum Kind { Sphere, Box, Capsule } kind;
    vec3 dims;  // sphere: radius in x; box: size; capsule: radius, height
    vec3 position;
    // Shapes are triggers unless a case says otherwise, because the contact log used here records
    // trigger contacts.
    bool trigger = true;
    CapsuleAxis axis = CapsuleAxis::Y;
    vec3 center{0.0f};
    vec3 scale{1.0f};
    vec3 euler{0.0f};
};

class ColliderTest : public PhysicsFixture {
protected:
    // The switch adds the collider and sets the dimensions of its kind; what the kinds share is
    // set afterwards through the base pointer. Each object gets a contact log, so both sides of a
    // pair can be checked.
    SceneObject& Make(const char* name, const Shape& shape) {
        SceneObject& object = Object(name, shape.position);
        object.GetTransform().SetLocalScale(shape.scale);
        object.GetTransform().SetEulerAngles(shape.euler);
        Collider* collider = nullptr;
        switch (shape.kind) {
            case Shape::Sphere: {
                auto& sphere = object.AddComponent<SphereCollider>();
                sphere.SetRadius(shape.dims.x);
                collider = &sphere;
                break;
            }
            case Shape::Box: {
                auto& box = object.AddComponent<BoxCollider>();
                box.SetSize(shape.dims);
                collider = &box;
                break;
            }
            case Shape::Capsule: {
                auto& capsule = object.AddComponent<CapsuleCollider>();
                capsule.SetRadius(shape.dims.x);
                capsule.SetHeight(shape.dims.y);
                capsule.SetAxis(shape.axis);
                collider = &capsule;
                break;
            }
        }
        collider->SetCenter(shape.center);
        collider->SetIsTrigger(shape.trigger);
        object.AddComponent<physics_test::ContactLog>();
        return object;
    }
};

Shape Ball(float radius, vec3 position) {
    return {Shape::Sphere, {radius, 0, 0}, position};
}

TEST_F(ColliderTest, ShapesTouchOnlyWhereTheyReallyOverlap) {
    struct Case {
        const char* name;
        Shape a;
        Shape b;
        bool touch;
    };
    // The solid ball reaches x 1 and the solid box starts at x 0.5, so they overlap. The last two
    // cases share this geometry: with a trigger ball the overlap is logged, with two solids it is
    // not.
    Shape solidBall = Ball(1.0f, {0, 0, 0});
    solidBall.trigger = false;
    Shape solidBox{Shape::Box, {2, 2, 2}, {1.5f, 0, 0}};
    solidBox.trigger = false;
    Shape zCapsule{Shape::Capsule, {0.5f, 3, 0}, {0, 0, 0}};
    zCapsule.axis = CapsuleAxis::Z;
    // The centre puts this ball at z 3. A ball at z 3.8 is 0.8 away, within the 1.0 of both radii;
    // one at z 6 would touch only if the centre were added twice.
    Shape offset = Ball(0.5f, {0, 0, 0});
    offset.center = {0, 0, 3};
    // Scale 4 turns the radius into 2, so a ball of 0.5 at x 2.3 lies within the reach of 2.5.
    // Unscaled, the reach would be 1.
    Shape scaled = Ball(0.5f, {0, 0, 0});
    scaled.scale = {4, 4, 4};
    // Turned 90 degrees about y, the bar reaches z 2, past the near side of the ball at 1.3.
    // Unturned it ends at z 0.25.
    Shape turnedBar{Shape::Box, {4, 0.5f, 0.5f}, {0, 0, 0}};
    turnedBar.euler = {0, 90, 0};
    // The height includes the round ends: 3 high with radius 0.5 leaves a core from y -1 to 1. The
    // ball at (0.8, 1.8) is about 1.13 from the tip of that core, more than the 1.0 of both radii.
    const Shape capsule{Shape::Capsule, {0.5f, 3, 0}, {0, 0, 0}};
    // The box's corner is at (1, 1), about 1.13 from a ball centred at (1.8, 1.8), so a radius of
    // 1 does not reach it.
    const Shape box{Shape::Box, {2, 2, 2}, {0, 0, 0}};
    const Shape bar{Shape::Box, {4, 0.5f, 0.5f}, {0, 0, 0}};

    // In the diagonal cases and off the capsule's end the bounding boxes overlap, the shapes do not.
    const Case cases[] = {
        {"spheres overlapping", Ball(1, {0, 0, 0}), Ball(1, {1.5f, 0, 0}), true},
        {"spheres diagonal", Ball(1, {0, 0, 0}), Ball(1, {1.6f, 1.6f, 0}), false},
        {"sphere on a box face", box, Ball(1, {1.8f, 0, 0}), true},
        {"sphere off a box corner", box, Ball(1, {1.8f, 1.8f, 0}), false},
        {"sphere a hair off a box face", box, Ball(1, {2.01f, 0, 0}), false},
        {"sphere beside a capsule's side", capsule, Ball(0.5f, {0.9f, 1, 0}), true},
        {"sphere off a capsule's end", capsule, Ball(0.5f, {0.8f, 1.8f, 0}), false},
        {"sphere a hair off a capsule's side", capsule, Ball(0.5f, {1.01f, 0, 0}), false},
        {"capsule lying along z", zCapsule, Ball(0.5f, {0, 0, 1.8f}), true},
        {"capsule standing along y", capsule, Ball(0.5f, {0, 0, 1.8f}), false},
        {"turned box", turnedBar, Ball(0.5f, {0, 0, 1.8f}), true},
        {"box not turned", bar, Ball(0.5f, {0, 0, 1.8f}), false},
        {"the centre moves the shape", offset, Ball(0.5f, {0, 0, 3.8f}), true},
        {"the centre counts once", offset, Ball(0.5f, {0, 0, 6.0f}), false},
        {"the object's scale grows the shape", scaled, Ball(0.5f, {2.3f, 0, 0}), true},
        {"a trigger meets a solid", Ball(1, {0, 0, 0}), solidBox, true},
        {"two solids make no trigger contact", solidBall, solidBox, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& a = Make("A", c.a);
        SceneObject& b = Make("B", c.b);
        Frames(2);  // at least one step
        EXPECT_EQ(Log(a).others.size(), c.touch ? 1u : 0u);
        EXPECT_EQ(Log(b).others.size(), c.touch ? 1u : 0u);
        // Both go at once, so the next pair, placed around the same origin, meets nothing left
        // over.
        runtime.DestroyImmediate(a);
        runtime.DestroyImmediate(b);
    }
}

TEST_F(ColliderTest, DynamicBodyRestsOnASolidAndFallsThroughATrigger) {
    for (bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger ground" : "solid ground");
        Shape ground{Shape::Box, {10, 1, 10}, {0, 0, 0}};
        ground.trigger = trigger;
        SceneObject& floor = Make("Ground", ground);
        SceneObject& ball = Object("Ball", {0.0f, 3.0f, 0.0f});
        // The ball is built without Make, whose default would turn it into a trigger as well.
        ball.AddComponent<SphereCollider>().SetRadius(0.5f);
        auto& body = ball.AddComponent<platform::Rigidbody>();
        Seconds(3.0);
        if (trigger) {
            EXPECT_LT(ball.GetTransform().Position().y, -5.0f);
        } else {
            // The ground is 1 high around y 0, so its top is at 0.5, and a ball of radius 0.5
            // rests with its centre at 1.0.
            EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f) << "on top of the ground";
            EXPECT_NEAR(body.Velocity().y, 0.0f, 0.1f);
        }
        runtime.DestroyImmediate(floor);
        runtime.DestroyImmediate(ball);
    }
}

TEST(ColliderDocumentTest, BodiesAndCollidersReadTheirFieldsFromDocuments) {
    auto& registry = platform::TypeRegistry::Global();
    // The document names its components by type strings, so the types are registered before the
    // template is loaded.
    registry.Register<platform::Rigidbody>();
    registry.Register<SphereCollider>();
    registry.Register<BoxCollider>();
    registry.Register<CapsuleCollider>();
    testing_support::TempAssets assets;
    assets.Write("Templates/Rival", R"({
      "root": {
        "name": "Rival",
        "components": [
          {"type": "platform.Rigidbody", "mass": 3, "isKinematic": true, "useGravity": false, "drag": 0.5,
           "angularDrag": 0.25, "freezeRotation": true},
          {"type": "platform.SphereCollider", "radius": 0.75, "center": [0, 1, 0], "isTrigger": true},
          {"type": "platform.BoxCollider", "size": [1, 2, 3]},
          {"type": "platform.CapsuleCollider", "radius": 0.25, "height": 1.5, "axis": "Z"}
        ]
      }
    })");
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    platform::AssetDatabase& database = platform::AssetDatabase::Of(runtime);
    SceneObject& rival = runtime.Instantiate(database.LoadTemplate("Templates/Rival")->Root());

    const auto& body = *rival.GetComponent<platform::Rigidbody>();
    // The fractions in the document, such as 0.75 and 0.25, are exact in binary, so they can be
    // compared without a tolerance.
    EXPECT_EQ(body.Mass(), 3.0f);
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_FALSE(body.UseGravity());
    EXPECT_EQ(body.Drag(), 0.5f);
    EXPECT_EQ(body.AngularDrag(), 0.25f);
    EXPECT_TRUE(body.FreezeRotation());
    const auto& sphere = *rival.GetComponent<SphereCollider>();
    EXPECT_EQ(sphere.Radius(), 0.75f);
    EXPECT_EQ(sphere.Center(), vec3(0, 1, 0));
    EXPECT_TRUE(sphere.IsTrigger());
    EXPECT_EQ(rival.GetComponent<BoxCollider>()->Size(), vec3(1, 2, 3));
    const auto& capsule = *rival.GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.Radius(), 0.25f);
    EXPECT_EQ(capsule.Height(), 1.5f);
    EXPECT_EQ(capsule.Axis(), CapsuleAxis::Z);
    // The document gives the capsule no isTrigger, so this checks the default: a collider is
    // solid.
    EXPECT_FALSE(capsule.IsTrigger());
}

}  // namespace
