// The shipped tutorial card over the game scene: it fits any window shape a desktop player can drag
// to, every line of it stays inside the card, and its "Tap to start" blinks on real time.
#include "Registration.h"

#include "assets/AssetDatabase.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "game/presentation/BlinkTextScript.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::ScreenRect;
using platform::vec2;

class TutorialContentTest : public ::testing::Test {
protected:
    TutorialContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Halcor::Messenger::Cleanup();
        runtime.LoadSceneNow(1);
        Seconds(1.0);  // the card opens on real time while the ride waits
    }
    ~TutorialContentTest() override { platform::Screen::SetSize(540, 960); }

    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    Halcor::PopupBehaviour& Tutorial() {
        EXPECT_EQ(Halcor::PopupBehaviour::PopupStack().size(), 1u);
        return *Halcor::PopupBehaviour::PopupStack().front();
    }
    platform::SceneObject& Part(const std::string& path) {
        platform::Transform* part = Tutorial().GetTransform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        return part->Owner();
    }
    static const ScreenRect& RectOf(const platform::SceneObject& object) {
        return object.GetComponent<platform::RectTransform>()->ScreenRectangle();
    }
    float PixelsPerUnit() {
        for (platform::SceneObject* root : runtime.ActiveScene().RootObjects()) {
            if (root->Name() == "Popup Canvas") return root->GetComponent<platform::Canvas>()->ScaleFactor();
        }
        ADD_FAILURE() << "no popup canvas";
        return 1.0f;
    }
    // Where a label's rendered text lands on the screen, as it is drawn.
    ScreenRect Drawn(platform::SceneObject& label) {
        auto* text = label.GetComponent<platform::UiText>();
        const float ppu = PixelsPerUnit();
        const ScreenRect& rect = RectOf(label);
        auto image = text->Render({ppu, ppu}, rect.Width());
        const vec2 size{static_cast<float>(image->width), static_cast<float>(image->height)};
        ScreenRect drawn;
        switch (text->AlignX()) {
            case platform::TextAlignX::Left: drawn.min.x = rect.min.x; break;
            case platform::TextAlignX::Center: drawn.min.x = rect.Center().x - size.x * 0.5f; break;
            case platform::TextAlignX::Right: drawn.min.x = rect.max.x - size.x; break;
        }
        drawn.min.y = rect.Center().y - size.y * 0.5f;
        drawn.max = drawn.min + size;
        return drawn;
    }
    static bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
        return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
               inner.max.y <= outer.max.y;
    }
    static std::string Show(const ScreenRect& r) {
        return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ")-(" + std::to_string(r.max.x) +
               ", " + std::to_string(r.max.y) + ")";
    }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

// From a phone's shape to a wide desktop window and a small square one: the card and "Tap to start"
// are on screen, and every line of the card keeps clear of its border and rounded corners.
TEST_F(TutorialContentTest, TheCardFitsEveryWindowShapeAndItsLinesStayInside) {
    const vec2 sizes[] = {{540, 960}, {900, 500}, {1920, 1080}, {400, 400}, {1080, 1920}, {1080, 2400}, {2560, 1080}, {720, 1600}};
    const char* lines[] = {"Panel/Heading",      "Panel/Step 1/Title", "Panel/Step 1/Detail",
                           "Panel/Step 2/Title", "Panel/Step 2/Detail", "Panel/Hint"};
    for (const vec2& size : sizes) {
        const std::string shape = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        SCOPED_TRACE(shape);
        platform::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
        runtime.Extension<platform::UiSystem>().UpdateLayout();
        const ScreenRect screen{{0.0f, 0.0f}, size};
        const ScreenRect card = RectOf(Part("Panel/Frame"));
        EXPECT_TRUE(Inside(card, screen)) << "the card " << Show(card);
        const ScreenRect tap = Drawn(Part("Tap To Start"));
        EXPECT_TRUE(Inside(tap, screen)) << "tap to start " << Show(tap);
        EXPECT_LT(tap.max.y, card.min.y) << "below the card";

        // Clear of the border by the face's corner radius at the sides, a little less above and below.
        const ScreenRect face = RectOf(Part("Panel/Inner"));
        const float ppu = PixelsPerUnit();
        const ScreenRect clear{face.min + vec2(40.0f, 24.0f) * ppu, face.max - vec2(40.0f, 24.0f) * ppu};
        for (const char* line : lines) {
            const ScreenRect drawn = Drawn(Part(line));
            EXPECT_TRUE(Inside(drawn, clear)) << line << " " << Show(drawn) << " inside " << Show(clear);
        }
    }
}

// The ride waits at a time scale of 0 behind the card; "Tap to start" blinks all the same.
TEST_F(TutorialContentTest, TapToStartBlinksWhileTheRideWaits) {
    platform::SceneObject& tap = Part("Tap To Start");
    ASSERT_NE(tap.GetComponent<Rillway::BlinkTextScript>(), nullptr);
    ASSERT_EQ(platform::Time::TimeScale(), 0.0f);
    auto* label = tap.GetComponent<platform::UiText>();
    float lowest = 1.0f;
    float highest = 0.0f;
    int turns = 0;
    bool rising = true;
    float last = label->GetColor().a;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Seconds(1.0 / 60.0);
        const float alpha = label->GetColor().a;
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
        if (rising && alpha < last) {
            rising = false;
            ++turns;
        } else if (!rising && alpha > last) {
            rising = true;
            ++turns;
        }
        last = alpha;
    }
    EXPECT_LT(lowest, 0.05f) << "fades out";
    EXPECT_GT(highest, 0.95f) << "and in again";
    EXPECT_GE(turns, 3) << "over and over";
    EXPECT_EQ(label->Text(), "Tap to start");
}

}  // namespace
