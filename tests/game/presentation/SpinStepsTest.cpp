/*
 * Compares spinning objects with twins that the test turns itself, bit for bit after each frame.
 * The scene holds five spinners and five twins with the same start pose and the same kind of
 * parent. Partway through, one parent is turned and later the time scale is halved, so a turn
 * worked out for earlier conditions would show up as a difference.
 */
#include "game/presentation/CameraManager.h"
#include "game/presentation/SpinSteps.h"

#include "assets/AssetDatabase.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "scene/Time.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// At 180 degrees a second this step is a turn of 3 degrees.
constexpr double kFrame = 1.0 / 60.0;

// Comparing bytes leaves no tolerance and even tells 0.0 from -0.0, which == would treat as equal.
bool SameBits(const platform::quat& a, const platform::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Spinners that share what a turn is known by in all but one thing each (the parent's rotation, having a
// parent at all, the step), beside twins without a spinner turned the long way round by the test: every
// frame each spinner must stand exactly as its twin.
class SpinStepsTest : public ::testing::Test {
protected:
    SpinStepsTest() {
        platform::TypeRegistry::Global().Register<Rillway::AutoRotate>();
        std::string objects;
        auto add = [&objects](const std::string& name, const std::string& parentRotation, bool parent,
                              const std::string& rotate, bool spins) {
            const std::string child = R"({"name": ")" + name + R"(", "rotation": [90, 0, 0])" +
                                      (spins ? R"(, "components": [{"type": "Rillway.AutoRotate", "rotate": )" + rotate + "}]" : "") +
                                      "}";
            if (!objects.empty()) objects += ",";
            // Objects with a parent are wrapped in a Holder. All the holders share that name, so
            // the test reaches one through its child's Parent().
            objects += parent ? R"({"name": "Holder", "rotation": )" + parentRotation + R"(, "children": [)" + child + "]}" : child;
        };
        for (bool spins : {true, false}) {
            // A is the base case. B changes the parent's rotation, C the spin, and D has no parent
            // at all. E has a parent without rotation, so it differs from D in having one.
            const std::string tag = spins ? "" : "Twin";
            add("A" + tag, "[0, 30, 0]", true, "[0, 180, 0]", spins);
            add("B" + tag, "[10, -45, 5]", true, "[0, 180, 0]", spins);
            add("C" + tag, "[0, 30, 0]", true, "[20, 90, 0]", spins);
            add("D" + tag, "", false, "[0, 180, 0]", spins);
            add("E" + tag, "[0, 0, 0]", true, "[0, 180, 0]", spins);
        }
        assets.Write("Scenes/BuildList", R"({"scenes": ["Scenes/Spin"]})");
        assets.Write("Scenes/Spin", R"({"objects": [)" + objects + "]}");
        runtime.LoadSceneNow(0);
    }
    platform::Transform& Named(const std::string& name) {
        // The root's own name is tried first because D and its twin are roots, while the others
        // lie below a holder. A missing name throws, so a typing error cannot pass unseen.
        for (platform::SceneObject* root : runtime.ActiveScene().RootObjects()) {
            if (root->Name() == name) return root->GetTransform();
            if (platform::Transform* found = root->GetTransform().Find(name)) return *found;
        }
        throw std::runtime_error("no " + name);
    }

    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(SpinStepsTest, EverySpinnerTurnsAsTheRoundTripOfItsOwnAngles) {
    // These spins must match the ones in the scene, since the twins are turned by them.
    const struct {
        const char* name;
        platform::vec3 rotate;
    } spinners[] = {{"A", {0, 180, 0}}, {"B", {0, 180, 0}}, {"C", {20, 90, 0}}, {"D", {0, 180, 0}}, {"E", {0, 180, 0}}};
    for (int frame = 0; frame < 120; ++frame) {
        // Both parents turn before the frame runs, so the spinner already meets the new rotation
        // in this frame.
        if (frame == 60) {
            // A parent turned on the way: its spinner's next turns start from there.
            Named("A").Parent()->SetLocalEulerAngles({0, 75, 0});
            Named("ATwin").Parent()->SetLocalEulerAngles({0, 75, 0});
        }
        // From here a frame is worth 1/120 of a second, so 180 degrees a second gives 1.5 degrees
        // instead of 3.
        if (frame == 90) runtime.GetTime().timeScale = 0.5f;  // another step
        runtime.RunFrame(kFrame);
        for (const auto& spinner : spinners) {
            platform::Transform& twin = Named(std::string(spinner.name) + "Twin");
            // The twin turns after the frame has run, so DeltaTime is the step its spinner just
            // used. The angles are read and written in world space while the comparison is of
            // local rotations, so the parent's rotation takes part in the result.
            twin.SetEulerAngles(twin.EulerAngles() + spinner.rotate * platform::Time::DeltaTime());
            ASSERT_TRUE(SameBits(Named(spinner.name).LocalRotation(), twin.LocalRotation()))
                << spinner.name << " at frame " << frame;
        }
    }
}

}  // namespace
