/*
 * Checks how a panel's anchors are derived from the screen's safe area and when they are derived
 * again. The corners of the area divided by the screen size become the anchors, while an axis that
 * is not conformed spans the full screen. The tests change the global Screen state, then read back
 * the anchors, the remembered screen values and the log lines that mark each application. The
 * fixture sets up that state and restores it, because it outlasts a single test.
 */
#include "framework/behaviours/SafeArea.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "core/Log.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using platform::RectTransform;
using platform::Screen;
using platform::ScreenRect;
using platform::vec2;

constexpr double kFrame = 1.0 / 60.0;

// A 1080 × 2200 screen with a bar of 100 pixels at the bottom and a notch of 100 at the top.
class SafeAreaTest : public ::testing::Test {
protected:
    SafeAreaTest() {
        platform::TypeRegistry::Global().Register<RectTransform>();
        platform::TypeRegistry::Global().Register<Halcor::SafeArea>();
        Screen::SetSize(1080, 2200);
        // The rectangle is given by its two corners, not by position and size, so the usable
        // height here is 2100 - 100 = 2000.
        Screen::SetSafeArea({{0, 100}, {1080, 2100}});
        Screen::ResetOrientation();
    }
    // Screen is shared by the whole process, so later tests must not inherit the notch or a
    // changed orientation.
    ~SafeAreaTest() override {
        Screen::SetSize(1080, 1920);
        Screen::ResetSafeArea();
        Screen::ResetOrientation();
    }

    // A panel whose settings are made before it is created.
    Halcor::SafeArea& AddPanel(bool conformX, bool conformY, bool logging = false) {
        auto& object = runtime.CreateObject("Panel");
        // An inactive object holds back the creation step until SetActive(true) below. Otherwise
        // the area would be applied before the conform and logging settings are in place.
        object.SetActive(false);
        auto& rect = object.AddComponent<RectTransform>();
        // Non-zero offsets, so that a test can tell whether applying the anchors has disturbed
        // them.
        rect.SetAnchoredPosition({3, 4});
        rect.SetSizeDelta({-10, -20});
        auto& safe = object.AddComponent<Halcor::SafeArea>();
        safe.SetConformX(conformX);
        safe.SetConformY(conformY);
        safe.SetLogging(logging);
        object.SetActive(true);
        return safe;
    }

    // Counts applications by their Info line. A panel without logging writes none, so its
    // applications don't show up here.
    static long Applications(const platform::LogCapture& log) {
        return std::count_if(log.Messages().begin(), log.Messages().end(), [](const platform::LogMessage& m) {
            return m.level == platform::LogLevel::Info && m.text.starts_with("New safe area applied");
        });
    }

    // The tolerance of 1e-4 covers the expected values in the case table, which are rounded to
    // five or six decimals.
    static void ExpectAnchors(const RectTransform& rect, vec2 min, vec2 max, const std::string& label) {
        EXPECT_NEAR(rect.AnchorMin().x, min.x, 1e-4f) << label;
        EXPECT_NEAR(rect.AnchorMin().y, min.y, 1e-4f) << label;
        EXPECT_NEAR(rect.AnchorMax().x, max.x, 1e-4f) << label;
        EXPECT_NEAR(rect.AnchorMax().y, max.y, 1e-4f) << label;
    }

    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaOnTheConformedAxes) {
    struct Case {
        const char* label;
        ScreenRect safe;
        bool conformX, conformY;
        vec2 min, max;
    };
    // On a height of 2200, 100 / 2200 = 0.04545 and 2100 / 2200 = 0.95455. On a width of 1080, 40
    // / 1080 = 0.037037 and 1040 / 1080 = 0.962963. An ignored axis gets 0 and 1.
    const Case cases[] = {
        {"bars, vertical ignored", {{0, 100}, {1080, 2100}}, true, false, {0, 0}, {1, 1}},
        {"bars, vertical followed", {{0, 100}, {1080, 2100}}, true, true, {0, 0.04545f}, {1, 0.95455f}},
        {"rounded sides followed", {{40, 100}, {1040, 2100}}, true, true, {0.037037f, 0.04545f}, {0.962963f, 0.95455f}},
        {"rounded sides ignored", {{40, 100}, {1040, 2100}}, false, true, {0, 0.04545f}, {1, 0.95455f}},
        {"nothing followed", {{40, 100}, {1040, 2100}}, false, false, {0, 0}, {1, 1}},
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        Screen::SetSafeArea(c.safe);
        // No frame is run in this loop, so the anchors must be right as soon as the panel is
        // activated.
        Halcor::SafeArea& safe = AddPanel(c.conformX, c.conformY);
        ExpectAnchors(*safe.Panel(), c.min, c.max, c.label);
        EXPECT_EQ(safe.LastSafeArea(), c.safe) << c.label << ": the area as reported, before the conform rules";
        EXPECT_EQ(safe.Panel()->AnchoredPosition(), vec2(3, 4)) << c.label << ": offsets are left alone";
        EXPECT_EQ(safe.Panel()->SizeDelta(), vec2(-10, -20)) << c.label;
    }
    EXPECT_EQ(Applications(log), 0) << "quiet unless logging";
}

TEST_F(SafeAreaTest, ReappliesOnlyWhenTheAreaTheSizeOrTheOrientationChanges) {
    struct Step {
        const char* label;
        std::function<void()> change;
        long applications;  // in total, after the change and a few frames
    };
    // The totals add up from step to step. Setting an equal area, or the portrait orientation a
    // 1080 × 2200 screen already implies, adds nothing. A size of zero still counts as one
    // application, although the anchors stay.
    const Step steps[] = {
        {"created", [] {}, 1},
        {"the same area set again", [] { Screen::SetSafeArea({{0, 100}, {1080, 2100}}); }, 1},
        {"a taller bar", [] { Screen::SetSafeArea({{0, 150}, {1080, 2100}}); }, 2},
        {"the orientation the size implies, set", [] { Screen::SetOrientation(platform::ScreenOrientation::Portrait); }, 2},
        {"upside down", [] { Screen::SetOrientation(platform::ScreenOrientation::PortraitUpsideDown); }, 3},
        {"a smaller screen", [] { Screen::SetSize(1080, 2000); }, 4},
        {"a screen without area", [] { Screen::SetSize(0, 0); }, 5},
        {"the screen back", [] { Screen::SetSize(1080, 2200); }, 6},
    };
    platform::LogCapture log;
    Halcor::SafeArea& safe = AddPanel(true, true, true);
    vec2 lastMin = safe.Panel()->AnchorMin();
    for (const Step& step : steps) {
        step.change();
        // Three frames instead of one, so that a panel applying the area on every frame would
        // overshoot the total.
        for (int i = 0; i < 3; ++i) runtime.RunFrame(kFrame);
        EXPECT_EQ(Applications(log), step.applications) << step.label;
        EXPECT_EQ(safe.LastScreenSize(), glm::ivec2(Screen::Width(), Screen::Height())) << step.label;
        EXPECT_EQ(safe.LastOrientation(), Screen::Orientation()) << step.label;
        // Dividing by a height of zero would give infinity or NaN, which must not reach the
        // anchors.
        EXPECT_TRUE(std::isfinite(safe.Panel()->AnchorMin().y) && std::isfinite(safe.Panel()->AnchorMax().y)) << step.label;
        if (Screen::Width() > 0) {
            // Expected values come from the current Screen state; the taller bar, for example,
            // gives 150 / 2200, about 0.068, as the lower anchor.
            ExpectAnchors(*safe.Panel(), Screen::SafeArea().min / Screen::Size(), Screen::SafeArea().max / Screen::Size(),
                          step.label);
        } else {
            EXPECT_EQ(safe.Panel()->AnchorMin(), lastMin) << "a screen without area keeps the anchors";
        }
        // Kept for the step without area, which must leave the anchors of the step before it.
        lastMin = safe.Panel()->AnchorMin();
    }
}

TEST_F(SafeAreaTest, WithoutAUiRectangleItLogsAnErrorAndDestroysItsObject) {
    platform::LogCapture log;
    auto& object = runtime.CreateObject("Bare");
    object.AddComponent<Halcor::SafeArea>().SetLogging(true);
    // Taken while the object still exists; it turns false once the object is destroyed, when the
    // plain reference can no longer be used.
    platform::Ref<platform::SceneObject> bare(&object);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Cannot apply the safe area: there is no UI rectangle on Bare"));
    // Destruction is not immediate: the component could still be used above, and the object is
    // gone once this frame has run.
    runtime.RunFrame(kFrame);
    EXPECT_FALSE(bare);
    EXPECT_EQ(Applications(log), 0);
    // The behaviour logs the problem itself instead of throwing out of its creation step, so no
    // hook error is counted.
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

TEST_F(SafeAreaTest, LoggingWritesTheAppliedAreaAfterTheConformRules) {
    assets.Write("Templates/Panel", R"({"root": {"name": "Hud Panel", "components": [
        {"type": "platform.RectTransform"}, {"type": "Halcor.SafeArea", "conformY": false, "logging": true}]}})");
    platform::LogCapture log;
    platform::AssetDatabase& database = platform::AssetDatabase::Of(runtime);
    auto& panel = runtime.Instantiate(database.LoadTemplate("Templates/Panel")->Root());
    // The screen's area runs from y 100 to 2100, but with the vertical axis ignored the log shows
    // y=0 and the full 2200.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "New safe area applied to Hud Panel: x=0, y=0, w=1080, h=2200 on full extents w=1080, h=2200"));
    panel.GetComponent<Halcor::SafeArea>()->SetConformY(true);
    // The changed area triggers the second application in the next frame, and 2150 - 100 gives the
    // logged height of 2050.
    Screen::SetSafeArea({{0, 100}, {1080, 2150}});
    runtime.RunFrame(kFrame);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "New safe area applied to Hud Panel: x=0, y=100, w=1080, h=2050 on full extents w=1080, h=2200"));
}

}  // namespace
