// Finding components by class: the class itself, its bases and interfaces it implements, whatever the
// order the classes are first met in.
#include "scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using platform::Behaviour;
using platform::Component;
using platform::Runtime;

struct Tagged {
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
struct Plain : Component {};
struct Walker : Behaviour {};
struct Runner : Walker {};
// The interface is not the first base: reaching it moves the pointer.
struct Marked : Behaviour, Tagged {
    int Tag() const override { return 7; }
};
struct Other : Component, Tagged {
    int Tag() const override { return 9; }
};

TEST(ComponentLookupTest, FindsClassesBasesAndInterfacesAsACastWould) {
    Runtime runtime;
    auto& object = runtime.CreateObject("Object");
    Plain& plain = object.AddComponent<Plain>();
    Runner& runner = object.AddComponent<Runner>();
    Marked& marked = object.AddComponent<Marked>();
    Other& other = object.AddComponent<Other>();

    // Asked in an order where each class meets the others first through a base.
    EXPECT_EQ(object.GetComponent<Behaviour>(), &runner);
    EXPECT_EQ(object.GetComponent<Walker>(), &runner);
    EXPECT_EQ(object.GetComponent<Runner>(), &runner);
    EXPECT_EQ(object.GetComponent<Plain>(), &plain);
    EXPECT_EQ(object.GetComponent<Marked>(), &marked);
    Tagged* tagged = object.GetComponent<Tagged>();
    ASSERT_EQ(tagged, dynamic_cast<Tagged*>(&marked));
    EXPECT_EQ(tagged->Tag(), 7);
    EXPECT_EQ(object.GetComponents<Tagged>(), (std::vector<Tagged*>{&marked, &other}));
    EXPECT_EQ(object.GetComponents<Behaviour>(), (std::vector<Behaviour*>{&runner, &marked}));
    EXPECT_EQ(object.GetComponents<Component>().size(), 4u);

    // A second object of the same classes, and one whose only component is not a Behaviour.
    auto& second = runtime.CreateObject("Second");
    Walker& walker = second.AddComponent<Walker>();
    EXPECT_EQ(second.GetComponent<Runner>(), nullptr);
    EXPECT_EQ(second.GetComponent<Behaviour>(), &walker);
    EXPECT_EQ(second.GetComponent<Tagged>(), nullptr);
    auto& third = runtime.CreateObject("Third");
    third.AddComponent<Plain>();
    EXPECT_EQ(third.GetComponent<Behaviour>(), nullptr);
    const Component* constPlain = third.GetComponent<Plain>();
    EXPECT_NE(platform::ComponentAs<Plain>(constPlain), nullptr);
    EXPECT_EQ(platform::ComponentAs<Walker>(constPlain), nullptr);

    // A removed component is no longer found.
    object.RemoveComponentNow(runner);
    EXPECT_EQ(object.GetComponent<Walker>(), nullptr);
    EXPECT_EQ(object.GetComponent<Behaviour>(), &marked);
}

}  // namespace
