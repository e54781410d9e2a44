/*
 * Checks the static event bus, which keeps the listeners of each event in a slot and calls them on
 * a broadcast. The first listener fixes the slot's argument types until it is empty again, and
 * using other types meanwhile throws. Slots are shared by the whole process, so the fixture clears
 * them around each test. The last test connects the bus to a runtime, where a scene load clears it
 * between object creation and the first frame.
 */
#include "framework/events/Messenger.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Halcor::GameEvent;
using Halcor::InvalidCastError;
using Halcor::Messenger;

namespace {

class MessengerTest : public ::testing::Test {
protected:
    // Starts from empty slots whatever ran before. The destructor clears again because the
    // callbacks capture this fixture and must not outlive it on the bus.
    MessengerTest() { Messenger::Cleanup(); }
    ~MessengerTest() override { Messenger::Cleanup(); }

    std::vector<int> heard;
    Callback<int> score = Callback<int>::From(this, [this](int points) { heard.push_back(points); });
    // Differs from score in its argument type, which the signature checks need; it notes true as 1
    // and false as 0.
    Callback<bool> jump = Callback<bool>::From(this, [this](bool good) { heard.push_back(good ? 1 : 0); });
};

TEST_F(MessengerTest, BroadcastWithoutListenersDoesNothing) {
    EXPECT_NO_THROW(Messenger::Broadcast(GameEvent::Game_Start));
    // An empty slot has no signature to conflict with, so an argument is accepted here too.
    EXPECT_NO_THROW(Messenger::Broadcast(GameEvent::Game_AddScore, 5));
}

TEST_F(MessengerTest, BroadcastReachesListenersInOrderWithTheArgument) {
    Callback<int> doubled = Callback<int>::From(this, [this](int points) { heard.push_back(points * 2); });
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    Messenger::AddListener(GameEvent::Game_AddScore, doubled);
    Messenger::Broadcast(GameEvent::Game_AddScore, 7);
    EXPECT_EQ(heard, (std::vector<int>{7, 14}));
}

TEST_F(MessengerTest, ASlotKeepsItsSignatureUntilItIsEmpty) {
    Messenger::AddListener(GameEvent::Player_JumpUp, jump);
    EXPECT_THROW(Messenger::AddListener(GameEvent::Player_JumpUp, score), InvalidCastError);
    // Removal checks the signature as well: an int callback is refused with an error, not ignored
    // as an absent listener.
    EXPECT_THROW(Messenger::RemoveListener(GameEvent::Player_JumpUp, score), InvalidCastError);
    Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, true);
    EXPECT_EQ(heard, (std::vector<int>{1})) << "the bool listeners stayed in place";

    // Taking out the last listener also frees the signature, so the int callback is accepted next.
    Messenger::RemoveListener(GameEvent::Player_JumpUp, jump);
    EXPECT_NO_THROW(Messenger::AddListener(GameEvent::Player_JumpUp, score));
}

TEST_F(MessengerTest, BroadcastWithOtherArgumentsFailsBeforeAnyListener) {
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    EXPECT_THROW(Messenger::Broadcast(GameEvent::Game_AddScore), InvalidCastError);
    // The argument type is deduced as float and is not converted to int, so it counts as a
    // mismatch just like the missing argument above.
    EXPECT_THROW(Messenger::Broadcast(GameEvent::Game_AddScore, 1.5f), InvalidCastError);
    EXPECT_TRUE(heard.empty());
}

TEST_F(MessengerTest, RemovingWhatIsNotThereChangesNothing) {
    EXPECT_NO_THROW(Messenger::RemoveListener(GameEvent::Game_End, Callback<>::From(this, [] {})));
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_End));
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    // Signature and target match those of score, but the callable has its own identity, so score
    // stays and hears the 3.
    Messenger::RemoveListener(GameEvent::Game_AddScore, Callback<int>::From(this, [](int) {}));
    Messenger::Broadcast(GameEvent::Game_AddScore, 3);
    EXPECT_EQ(heard, (std::vector<int>{3}));
}

TEST_F(MessengerTest, ListenerAddedTwiceIsCalledTwiceUntilRemovedOnce) {
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    Messenger::Broadcast(GameEvent::Game_AddScore, 1);
    // One removal takes out one of the two entries, so 1 is heard twice and 2 once.
    Messenger::RemoveListener(GameEvent::Game_AddScore, score);
    Messenger::Broadcast(GameEvent::Game_AddScore, 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2}));
}

TEST_F(MessengerTest, ChangesDuringABroadcastCountFromTheNextOne) {
    int calls = 0;
    Callback<> self;
    // The lambda refers to self by reference, so self has to be declared before it is assigned; at
    // call time it holds the very listener to remove.
    self = Callback<>::From(this, [&] {
        ++calls;
        Messenger::RemoveListener(GameEvent::Game_End, self);
        Messenger::AddListener(GameEvent::Game_End, Callback<>::From(this, [&] { calls += 100; }));
    });
    Messenger::AddListener(GameEvent::Game_End, self);
    Messenger::Broadcast(GameEvent::Game_End);
    // A broadcast finishes with the listeners it started with, so the one added meanwhile has not
    // run yet.
    EXPECT_EQ(calls, 1);
    Messenger::Broadcast(GameEvent::Game_End);
    // Only the added listener is left for the second broadcast: 1 + 100 = 101.
    EXPECT_EQ(calls, 101);
}

TEST_F(MessengerTest, CleanupEmptiesAllButPermanentSlots) {
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    Messenger::AddListener(GameEvent::Player_JumpUp, jump);
    // Neither event is made permanent here, so both slots must come out empty.
    Messenger::Cleanup();
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_AddScore));
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Player_JumpUp));
}

TEST_F(MessengerTest, PayloadsOfTwoVectors) {
    glm::vec3 seen{};
    Messenger::AddListener(GameEvent::Player_LastJumpStart, Callback<glm::vec3, glm::vec3>::From(
                                                               this, [&](glm::vec3 at, glm::vec3 velocity) { seen = at + velocity; }));
    Messenger::Broadcast(GameEvent::Player_LastJumpStart, glm::vec3(1, 0, 0), glm::vec3(0, 2, 0));
    // The sum is right only if both vectors arrive.
    EXPECT_EQ(seen, glm::vec3(1, 2, 0));
}

// A behaviour that listens from its creation step or from its first frame.
class Listening : public platform::Behaviour {
    RW_TYPE_NAME("Test.Listening");

public:
    bool atCreation = false;
    // Static because the scene loader creates the objects and the test holds no reference to them;
    // it counts calls over all instances.
    static inline int heard = 0;
    // Makes the flag settable from scene JSON. An object that leaves it out keeps false and
    // listens from its first frame.
    static void Describe(platform::StructFields<Listening>& fields) { fields.Field("atCreation", &Listening::atCreation); }

protected:
    void OnCreate() override {
        if (atCreation) Messenger::AddListener(GameEvent::Game_Start, handler);
    }
    void OnFirstFrame() override {
        if (!atCreation) Messenger::AddListener(GameEvent::Game_Start, handler);
    }
    // Without this the bus could keep a callback into a destroyed object. It is harmless when a
    // scene load has already dropped the listener, as removing an absent one changes nothing.
    void OnDestroyed() override { Messenger::RemoveListener(GameEvent::Game_Start, handler); }

private:
    // One stored value serves for adding and removing, so the removal matches by target and
    // operation.
    Callback<> handler = Callback<>::Of(this, &Listening::Hear);
    void Hear() { ++heard; }
};

TEST_F(MessengerTest, EverySceneLoadEmptiesTheBusAfterCreationAndBeforeTheFirstFrame) {
    platform::TypeRegistry::Global().Register<Listening>();
    testing_support::TempAssets assets;
    assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Game"]})");
    assets.Write("Scenes/Game", R"({"objects": [
        {"name": "Early", "components": [{"type": "Test.Listening", "atCreation": true}]},
        {"name": "OnTime", "components": [{"type": "Test.Listening"}]}]})");
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    // Added before Boot, so that RuntimeInit has run by the time the first scene loads and that
    // load can clear the bus.
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded, &Messenger::RuntimeInit);
    Messenger::AddListener(GameEvent::Game_AddScore, score);
    // Boot creates the objects but does not give them their first frame, so up to here only Early
    // has added a listener, and the load has dropped it.
    runtime.Boot(0);
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_AddScore)) << "the first scene's load clears the bus too";
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_Start)) << "a listener added at creation is dropped";

    // Now OnTime adds its listener, after the clearing; Early does not add its own again.
    runtime.RunFrame(1.0 / 60);
    Listening::heard = 0;
    Messenger::Broadcast(GameEvent::Game_Start);
    EXPECT_EQ(Listening::heard, 1) << "only the listener of the first frame is left";

    runtime.LoadScene(0);
    // The requested load happens within this frame. At its end the bus is cleared and the new
    // OnTime has not had its first frame yet, so the slot is empty.
    runtime.RunFrame(1.0 / 60);
    EXPECT_FALSE(Messenger::HasListeners(GameEvent::Game_Start));
}

}  // namespace
