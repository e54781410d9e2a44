/*
 * Checks which pairs of colliders report a contact, how often, and in what order. The objects
 * carry a ContactLog; a test moves transforms or lets a body move, runs frames, then reads the
 * logs, often on both sides of the pair. A pair is expected to report once for each meeting and
 * again only after it has been apart. Contacts come from fixed steps of 0.02 s while a frame lasts
 * 1/60 s, so a test that changes something by hand runs at least two frames before it reads a log.
 */
#include "platform/physics/PhysicsFixture.h"

#include <functional>
#include <string>
#include <vector>

using physics_test::ContactLog;
using physics_test::PhysicsFixture;
using platform::Collider;
using platform::Rigidbody;
using platform::SceneObject;
using platform::vec3;
using Strings = std::vector<std::string>;

namespace {

class TriggerContactTest : public PhysicsFixture {
protected:
    // Moves `object` along z from `from` to `to` by `stride` a frame.
    void Sweep(SceneObject& object, float from, float to, float stride = 0.25f) {
        // The sign lets one condition serve both ways: from 10 to 0 it is -1 and the loop runs
        // while z >= 0. The end is included if a stride lands on it, so 0 to 10 by 0.25 takes 41
        // frames, while 0 to 25 by 0.45 ends near 24.75. The stride must be positive, or z would
        // never pass the end.
        const float direction = to > from ? 1.0f : -1.0f;
        for (float z = from; direction * (to - z) >= 0.0f; z += direction * stride) {
            object.GetTransform().SetPosition({0.0f, 0.0f, z});
            Frames(1);
        }
    }
};

TEST_F(TriggerContactTest, OneContactPerPairUntilItHasBeenApart) {
    SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 5.0f});
    SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});

    // Both radii are 0.5, so the pair overlaps while the rider's z lies between 4 and 6, some
    // seven frames, and still only one entry is expected on each side.
    Sweep(rider, 0.0f, 10.0f);  // overlapping over several steps on the way
    EXPECT_EQ(Log(rider).Names(), Strings{"Coin"});
    EXPECT_EQ(Log(coin).Names(), Strings{"Rider"});
    EXPECT_EQ(Log(rider).others.front(), coin.GetComponent<Collider>()) << "the other object's collider";
    EXPECT_EQ(Log(coin).others.front(), rider.GetComponent<Collider>());

    // The way back starts 5 units from the coin, well apart, so the second pass is a new meeting.
    Sweep(rider, 10.0f, 0.0f);
    EXPECT_EQ(Log(rider).Names(), (Strings{"Coin", "Coin"})) << "again after being apart";
    EXPECT_EQ(Log(coin).Names(), (Strings{"Rider", "Rider"}));
}

TEST_F(TriggerContactTest, AQuickRiderMeetsEveryCoinOfARowOnceInOrder) {
    SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
    Strings row;
    for (int i = 0; i < 8; ++i) {
        row.push_back("Coin " + std::to_string(i));
        Sphere(row.back(), {0.0f, 0.0f, 3.0f + 2.5f * static_cast<float>(i)}, 0.3f);
    }
    // Rider and coin touch within 0.5 + 0.3 = 0.8 of each other, a zone 1.6 long. At most two
    // frames, or 0.9, pass between steps, so no coin is jumped over. The coins are 2.5 apart, so
    // the zones do not overlap and the log must follow the row.
    Sweep(rider, 0.0f, 25.0f, 0.45f);  // most of its own size at every step
    EXPECT_EQ(Log(rider).Names(), row);
}

TEST_F(TriggerContactTest, StillCollidersMeetWhateverMovesThemAfterALongRest) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& coin, SceneObject& holder)> move;
    };
    // Each change makes the pair overlap without touching the rider. The coin goes to z 0.5, or
    // its holder shifts by -4.5 and takes it from 5 to 0.5, or its radius grows from 0.5 to 5, so
    // that it reaches back from z 5 to the rider.
    const Case cases[] = {
        {"moved itself", [](SceneObject& coin, SceneObject&) { coin.GetTransform().SetPosition({0, 0, 0.5f}); }},
        {"carried by its parent", [](SceneObject&, SceneObject& holder) { holder.GetTransform().SetPosition({0, 0, -4.5f}); }},
        {"grown", [](SceneObject& coin, SceneObject&) { coin.GetTransform().SetLocalScale({10, 10, 10}); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
        SceneObject& holder = Object("Holder", {0.0f, 0.0f, 0.0f});
        SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 5.0f});
        coin.GetTransform().SetParent(&holder.GetTransform(), true);
        Frames(20);  // long enough for the physics engine to take both for still ones
        ASSERT_TRUE(Log(rider).others.empty());
        test.move(coin, holder);
        Frames(2);
        EXPECT_EQ(Log(rider).Names(), Strings{"Coin"});
        // Removed at once, because the next case puts a new rider and coin in the same places and
        // expects a single contact.
        runtime.DestroyImmediate(rider);
        runtime.DestroyImmediate(holder);
    }
}

TEST_F(TriggerContactTest, ContactsOfOneStepArriveInTheOrderTheCollidersEnteredTheWorld) {
    SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
    SceneObject& first = Sphere("First", {0.0f, 0.0f, 10.0f});
    // The second is near the rider long before (diagonal: bounds overlap, shapes do not), so the
    // physics engine has known that pair for longer.
    SceneObject& second = Sphere("Second", {0.8f, 0.8f, 0.0f});
    // The second's centre is 1.13 from the rider's, beyond the 1.0 at which the spheres touch,
    // while along each axis it is only 0.8 away, which is why the bounds overlap.
    Frames(3);
    ASSERT_TRUE(Log(rider).others.empty());

    // Both moves come before the next frame, so that both spheres meet the rider in the same step
    // and only the order of entry can decide which is reported first.
    first.GetTransform().SetPosition({-0.5f, 0.0f, 0.0f});
    second.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Log(rider).Names(), (Strings{"First", "Second"}));
}

TEST_F(TriggerContactTest, CollidersOfOneObjectOrOneBodyNeverTouchEachOther) {
    SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 0.0f});
    coin.AddComponent<platform::BoxCollider>();  // solid, overlapping the coin's own trigger

    SceneObject& rival = Object("Rival", {5.0f, 0.0f, 0.0f});
    // Kinematic, so that gravity does not pull the rival away during the frames below.
    rival.AddComponent<Rigidbody>().SetIsKinematic(true);
    rival.AddComponent<platform::SphereCollider>();  // solid: the body's shape
    rival.AddComponent<ContactLog>();
    SceneObject& part = Sphere("Part", {5.0f, 0.0f, 0.0f});  // a trigger on a child of the body's object
    // Parented before the first frame; otherwise a step could see the part as an object of its
    // own, overlapping the rival's sphere.
    part.GetTransform().SetParent(&rival.GetTransform());
    Frames(3);
    EXPECT_TRUE(Log(coin).others.empty());
    EXPECT_TRUE(Log(rival).others.empty());
    EXPECT_TRUE(Log(part).others.empty());
}

TEST_F(TriggerContactTest, DestroyedColliderTouchesNothingMore) {
    struct Case {
        const char* name;
        std::function<void(platform::Runtime&, SceneObject& coin, SceneObject& rider)> arrange;
    };
    // The three cases differ in which side's callback removes the coin and whether it goes at once
    // or at the end of the frame, all while a contact is being reported.
    const Case cases[] = {
        {"the coin destroys itself at the end of the frame",
         [](platform::Runtime& runtime, SceneObject& coin, SceneObject&) {
             Log(coin).onContact = [&runtime, &coin](Collider&) { runtime.Destroy(coin); };
         }},
        {"the coin destroys itself at once",
         [](platform::Runtime& runtime, SceneObject& coin, SceneObject&) {
             Log(coin).onContact = [&runtime, &coin](Collider&) { runtime.DestroyImmediate(coin); };
         }},
        {"the rider destroys the coin at once",
         [](platform::Runtime& runtime, SceneObject&, SceneObject& rider) {
             Log(rider).onContact = [&runtime](Collider& other) { runtime.DestroyImmediate(other.Owner()); };
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 5.0f});
        SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
        c.arrange(runtime, coin, rider);
        Sweep(rider, 0.0f, 10.0f);
        // Passes the coin's old place a second time; a coin still in the world would be logged
        // again.
        Sweep(rider, 10.0f, 0.0f);
        // At most one, not exactly one: if the coin is told first and destroys itself at once, the
        // rider may hear nothing.
        EXPECT_LE(Log(rider).others.size(), 1u) << "nothing from the coin once it is gone";
        EXPECT_EQ(runtime.HookErrorCount(), 0);
        runtime.DestroyImmediate(rider);
    }
    SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 0.0f});
    SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
    // The two overlap from the start, so only the destruction before the first frame can keep the
    // log empty.
    runtime.Destroy(coin);
    Frames(3);
    EXPECT_TRUE(Log(rider).others.empty()) << "a coin destroyed before the first step never touches";
}

TEST_F(TriggerContactTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& coin, bool on)> setOn;
    };
    const Case cases[] = {
        {"object inactive", [](SceneObject& coin, bool on) { coin.SetActive(on); }},
        {"parent inactive",
         [](SceneObject& coin, bool on) { coin.GetTransform().Parent()->Owner().SetActive(on); }},
        {"collider disabled",
         [](SceneObject& coin, bool on) { coin.GetComponent<Collider>()->SetEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& parent = Object("Row", {0.0f, 0.0f, 0.0f});
        SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 0.0f});
        coin.GetTransform().SetParent(&parent.GetTransform());
        SceneObject& rider = Sphere("Rider", {0.0f, 0.0f, 0.0f});
        // Switched off before any frame has run, so the overlapping pair has not yet met.
        c.setOn(coin, false);
        Frames(5);
        EXPECT_TRUE(Log(rider).others.empty());

        c.setOn(coin, true);
        Frames(5);
        EXPECT_EQ(Log(rider).Names(), Strings{"Coin"}) << "touching from the step it is back";
        EXPECT_EQ(Log(coin).Names(), Strings{"Rider"});

        // Off and on again with no frame between, so no step sees the coin missing. The switch
        // alone must end the old contact, which makes the next step report a second one.
        c.setOn(coin, false);
        c.setOn(coin, true);
        Frames(5);
        EXPECT_EQ(Log(rider).others.size(), 2u) << "gone and back counts as apart";
        runtime.DestroyImmediate(parent);
        runtime.DestroyImmediate(rider);
    }
}

TEST_F(TriggerContactTest, FallingBodyTouchesWithTheColliderThatMetTheTrigger) {
    // A body of two solid spheres side by side drops onto a trigger pad under the right one.
    SceneObject& pad = Object("Pad", {2.0f, 0.0f, 0.0f});
    auto& padBox = pad.AddComponent<platform::BoxCollider>();
    padBox.SetSize({1.0f, 0.2f, 1.0f});
    padBox.SetIsTrigger(true);
    pad.AddComponent<ContactLog>();

    SceneObject& body = Object("Body", {0.0f, 3.0f, 0.0f});
    // Keeps the spheres level, so the right one stays above the pad at x 2 and the left one at x
    // -2 falls clear of it.
    body.AddComponent<Rigidbody>().SetFreezeRotation(true);
    auto& left = body.AddComponent<platform::SphereCollider>();
    left.SetCenter({-2.0f, 0.0f, 0.0f});
    auto& right = body.AddComponent<platform::SphereCollider>();
    right.SetCenter({2.0f, 0.0f, 0.0f});
    body.AddComponent<ContactLog>();

    // From height 3, 1.5 s of standard gravity is a fall of about 11 units, far past the pad at 0.
    Seconds(1.5);
    ASSERT_LT(body.GetTransform().Position().y, -1.0f) << "fell through the trigger";
    ASSERT_EQ(Log(pad).others.size(), 1u);
    // The address tells the two spheres of the body apart; the object's name could not.
    EXPECT_EQ(Log(pad).others.front(), &right);
    EXPECT_EQ(Log(body).Names(), Strings{"Pad"});
}

TEST_F(TriggerContactTest, TriggerOnAKnockedOffBodyMovesWithIt) {
    SceneObject& coin = Sphere("Coin", {0.0f, 0.0f, 5.0f});
    SceneObject& rival = Sphere("Rival", {0.0f, 0.0f, 0.0f});
    auto& body = rival.AddComponent<Rigidbody>();
    // With gravity the rival would be about 1.2 lower by the time it drew level with the coin,
    // more than the 1.0 at which they touch.
    body.SetUseGravity(false);
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    Seconds(1.0);
    // At speed 10 it covers about 10 units and passes the coin at 5, as a trigger does not stop
    // it.
    EXPECT_GT(rival.GetTransform().Position().z, 9.0f);
    EXPECT_EQ(Log(coin).Names(), Strings{"Rival"});
    EXPECT_EQ(Log(rival).Names(), Strings{"Coin"});
}

}  // namespace
