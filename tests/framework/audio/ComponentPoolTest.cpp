// The pools' hand-out walk: list order while items are free, a reorder (free first) only when the
// walk meets a busy item, growth by one at the front when all are busy, and destroyed items dropped.
#include "framework/audio/ComponentPool.h"
#include "framework/audio/SceneObjectPool.h"

#include "assets/AssetDatabase.h"
#include "assets/FieldCodec.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using platform::Ref;
using platform::SceneObject;

class Item : public platform::Component {
    RW_TYPE_NAME("Test.PoolItem");

public:
    static void Describe(platform::StructFields<Item>&) {}
};

class ComponentPoolTest : public ::testing::Test {
protected:
    ComponentPoolTest() { platform::TypeRegistry::Global().Register<Item>(); }

    // Clones of templates go through the asset database, as in the game.
    platform::Runtime runtime{platform::AssetDatabase::At({})};
    SceneObject& root = runtime.CreateObject("Root");
};

TEST_F(ComponentPoolTest, AnEmptyPoolMakesItsFirstItemOnDemand) {
    Halcor::ComponentPool<Item> pool(nullptr, root.GetTransform(), 0);
    EXPECT_TRUE(pool.Pool().empty());
    Item& item = pool.GetItem();
    ASSERT_EQ(pool.Pool().size(), 1u);
    EXPECT_EQ(pool.Pool()[0].Get(), &item);
    EXPECT_TRUE(item.Owner().ActiveSelf()) << "handed out: busy";
    EXPECT_EQ(item.Owner().GetTransform().Parent(), &root.GetTransform());
}

TEST_F(ComponentPoolTest, HandsOutInListOrderThenReordersOnlyAtABusyItem) {
    Halcor::ComponentPool<Item> pool(nullptr, root.GetTransform(), 3);
    ASSERT_EQ(pool.Pool().size(), 3u);
    for (const auto& item : pool.Pool()) EXPECT_FALSE(item->Owner().ActiveSelf()) << "new items are free";
    Item* a = pool.Pool()[0].Get();
    Item* b = pool.Pool()[1].Get();
    Item* c = pool.Pool()[2].Get();
    EXPECT_EQ(&pool.GetItem(), a);
    EXPECT_EQ(&pool.GetItem(), b);
    EXPECT_EQ(&pool.GetItem(), c);

    // B is given back; the pointer wraps to A, which is busy: the free B comes first and is taken.
    b->Owner().SetActive(false);
    EXPECT_EQ(&pool.GetItem(), b);
    EXPECT_EQ(pool.Pool()[0].Get(), b);
    EXPECT_EQ(pool.PointerIndex(), 1);
    EXPECT_EQ(pool.Pool().size(), 3u);

    // All busy: one more, at the front.
    Item& d = pool.GetItem();
    EXPECT_EQ(pool.Pool().size(), 4u);
    EXPECT_EQ(pool.Pool()[0].Get(), &d);
    for (Item* item : {a, b, c}) EXPECT_NE(item, &d);
}

TEST_F(ComponentPoolTest, ADestroyedItemUnderThePointerIsDroppedAndTheWalkStartsOver) {
    Halcor::ComponentPool<Item> pool(nullptr, root.GetTransform(), 2);
    Item* first = pool.Pool()[0].Get();
    Item* second = pool.Pool()[1].Get();
    runtime.DestroyImmediate(first->Owner());
    EXPECT_EQ(&pool.GetItem(), second);
    EXPECT_EQ(pool.Pool().size(), 1u);
}

TEST_F(ComponentPoolTest, ClonesOfATemplateTakeItsLocalPlacementUnderTheRoot) {
    root.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    SceneObject& original = runtime.CreateObject("Original");
    original.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    Item& templateItem = original.AddComponent<Item>();
    Halcor::ComponentPool<Item> pool(&templateItem, root.GetTransform(), 1);
    Item& clone = pool.GetItem();
    EXPECT_NE(&clone, &templateItem);
    EXPECT_EQ(clone.Owner().GetTransform().LocalPosition(), platform::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(clone.Owner().GetTransform().Position(), platform::vec3(11.0f, 2.0f, 3.0f));
}

TEST_F(ComponentPoolTest, ASceneObjectPoolWalksTheSameWay) {
    SceneObject& original = runtime.CreateObject("Bubble");
    Halcor::SceneObjectPool pool(&original, root.GetTransform(), 2);
    SceneObject* a = pool.Pool()[0].Get();
    SceneObject* b = pool.Pool()[1].Get();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(&pool.GetItem(), a);
    EXPECT_EQ(&pool.GetItem(), b);
    a->SetActive(false);
    EXPECT_EQ(&pool.GetItem(), a) << "the pointer wrapped to a free item";
    SceneObject& c = pool.GetItem();
    EXPECT_EQ(pool.Pool().size(), 3u);
    EXPECT_EQ(pool.Pool()[0].Get(), &c);
    EXPECT_THROW(Halcor::SceneObjectPool(nullptr, root.GetTransform(), 1), std::invalid_argument);
}

}  // namespace
