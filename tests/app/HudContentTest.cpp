// The game scene's HUD as shipped: it loads through the types the game registers, starts with a zero
// score and dark stars, and answers jumps, the combo timer and the last jump.
#include "Registration.h"

#include "game/flow/ComboManager.h"
#include "game/flow/ScoreManager.h"
#include "game/track/Catalogues.h"

#include "anim/Animator.h"
#include "assets/AssetDatabase.h"
#include "framework/audio/AudioHelper.h"
#include "framework/events/Messenger.h"
#include "songs/AudioFactory.h"
#include "framework/popups/PopupBehaviour.h"
#include "render/Overlay.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiGroup.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;

// Brings the shipped game scene to the point where the tutorial is closed, then stands in for the
// rider: the tests broadcast the jump events themselves and read the answer from the HUD's own
// objects.
class HudContentTest : public ::testing::Test {
protected:
    HudContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::ResetSafeArea();
        Messenger::Cleanup();
        runtime.LoadSceneNow(1);
        Seconds(0.6);
        // The ride begins once the tutorial is gone.
        for (Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) popup->ForceClose();
        Seconds(0.5);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) runtime.RunFrame(1.0 / 60.0);
    }
    platform::SceneObject& Part(const std::string& path) {
        // The canvas is looked up anew on each call and the path is followed from its "Safe Area"
        // child, so callers name parts without that prefix.
        platform::SceneObject* hud = nullptr;
        for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
            if (object->Name() == "HUD Canvas") hud = object;
        }
        EXPECT_NE(hud, nullptr);
        platform::Transform* part = hud ? hud->GetTransform().Find("Safe Area/" + path) : nullptr;
        EXPECT_NE(part, nullptr) << path;
        return part->Owner();
    }
    std::string Text(const std::string& path) { return Part(path).GetComponent<platform::UiText>()->Text(); }
    platform::Transform& Notices() { return Part("Jump Notices").GetTransform(); }
    // True reports a successful jump and false a miss. No frame is run here, so what a test reads
    // right after it is what the listeners did during the broadcast.
    void Jump(bool good) { Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, good); }

    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(HudContentTest, StartsAtZeroWithDarkStarsAndNothingElseShown) {
    EXPECT_EQ(Text("Score"), "0");
    for (int i = 1; i <= 3; ++i) {
        auto* star = Part("Star Bar/Star " + std::to_string(i)).GetComponent<platform::Image>();
        EXPECT_EQ(star->GetSprite().Get(), Rillway::SpriteFactory::StarOff());
        // Without this, the comparison above would also pass if the catalogue's dark star and the
        // image's sprite were both null.
        ASSERT_NE(star->GetSprite().Get(), nullptr);
        EXPECT_TRUE(star->GetSprite()->Pixels()) << "drawn from its shape";
    }
    EXPECT_EQ(Part("Star Bar/Fill").GetComponent<platform::Image>()->FillAmount(), 0.0f);
    EXPECT_FALSE(Part("Combo Timer").ActiveSelf());
    EXPECT_FALSE(Part("Last Jump Distance").ActiveSelf());
    EXPECT_EQ(Notices().ChildCount(), 0);
}

TEST_F(HudContentTest, JumpsShowNoticesTheComboTimerAndTheScore) {
    Jump(true);
    Jump(true);
    // Both notices exist before any frame has run, in the order of the jumps, so child 1 belongs
    // to the second jump.
    ASSERT_EQ(Notices().ChildCount(), 2);
    const std::string second = Notices().GetChild(1)->Find("Label")->Owner().GetComponent<platform::UiText>()->Text();
    // The points stand on a line of their own under the text, hence the line break in the search.
    // The second success in a row is worth GetScore(2).
    EXPECT_NE(second.find("\n+" + std::to_string(Rillway::ScoreManager::GetScore(2))), std::string::npos) << second;
    EXPECT_TRUE(Part("Combo Timer").ActiveSelf());
    EXPECT_EQ(Text("Combo Timer/Count"), "2");

    // The score label counts up to the new value over time, so it is compared only after a second.
    Seconds(1.0);
    Rillway::ScoreManager* score = nullptr;
    for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
        if (auto* found = object->GetComponent<Rillway::ScoreManager>()) score = found;
    }
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(Text("Score"), std::to_string(score->Score())) << "the count has caught up";
    EXPECT_GT(Part("Star Bar/Fill").GetComponent<platform::Image>()->FillAmount(), 0.0f);

    Jump(false);
    EXPECT_FALSE(Part("Combo Timer").ActiveSelf()) << "a miss ends the combo timer";
    // The miss is found from the end of the list: notices live for more than a second, so the two
    // earlier ones may still stand before it.
    const std::string miss = Notices().GetChild(Notices().ChildCount() - 1)->Find("Label")->Owner().GetComponent<platform::UiText>()->Text();
    EXPECT_EQ(miss.find('\n'), std::string::npos) << "a miss shows its text alone: " << miss;

    Seconds(2.0);
    EXPECT_EQ(Notices().ChildCount(), 0) << "every notice removes itself";
}

// The notice's clips run on real time, as its removal does: during play and under the pause popup alike
// it pops in past its size, drifts up after a success or shakes and sinks after a miss, and is faded
// out before it goes.
TEST_F(HudContentTest, ANoticePlaysTheClipOfItsTriggerAndFadesOutBeforeItGoes) {
    // A scale of 0 is what the pause popup sets. The same limits are checked under both scales, so
    // a clip or a removal tied to game time would fail in the second round.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        platform::Time::SetTimeScale(timeScale);
        Jump(true);
        Jump(false);
        ASSERT_EQ(Notices().ChildCount(), 2);
        // These references turn null when a notice removes itself, which is how the loop below
        // learns the moment it went.
        platform::Ref<platform::SceneObject> notices[] = {&Notices().GetChild(0)->Owner(), &Notices().GetChild(1)->Owner()};
        EXPECT_TRUE(notices[0]->GetComponent<platform::Animator>()->IsInState("Success"));
        EXPECT_TRUE(notices[1]->GetComponent<platform::Animator>()->IsInState("Miss"));
        // Jumps are reported after the clips of their frame are sampled: a notice is drawn once as spawned.
        EXPECT_EQ(notices[0]->GetComponent<platform::UiGroup>()->Alpha(), 0.0f) << "hidden until its clip shows it";

        // A value of -1 marks what has not been seen yet: no scale sampled, or not removed. The
        // height and alpha keep the last sample before the notice went. The sideways range starts
        // at 0, so the later check for equal ends holds only if a success stays at 0 throughout.
        struct Seen {
            float firstScale = -1.0f, maxScale = 0.0f, minX = 0.0f, maxX = 0.0f, y = 0.0f, alpha = 1.0f;
            double gone = -1.0;
        } seen[2];
        // The 120 frames make two seconds, longer than the 1.5 a notice may live.
        for (int frame = 0; frame < 120; ++frame) {
            Seconds(1.0 / 60.0);
            for (int i = 0; i < 2; ++i) {
                if (!notices[i]) {
                    // Only the first frame without the notice is kept. The count starts at 0 and
                    // the frame has already run, so frame 71 means gone after 72 / 60 = 1.2
                    // seconds.
                    if (seen[i].gone < 0.0) seen[i].gone = (frame + 1) / 60.0;
                    continue;
                }
                const float scale = notices[i]->GetTransform().LocalScale().x;
                const platform::vec2 at = notices[i]->GetComponent<platform::RectTransform>()->AnchoredPosition();
                if (seen[i].firstScale < 0.0f) seen[i].firstScale = scale;
                seen[i].maxScale = std::max(seen[i].maxScale, scale);
                seen[i].minX = std::min(seen[i].minX, at.x);
                seen[i].maxX = std::max(seen[i].maxX, at.x);
                seen[i].y = at.y;
                seen[i].alpha = notices[i]->GetComponent<platform::UiGroup>()->Alpha();
                // Frame 35 is the 36th one run, 0.6 seconds after the jump.
                if (frame == 35) {
                    EXPECT_FLOAT_EQ(scale, 1.0f) << "settled after the pop";
                }
            }
        }
        // A notice that never went still has -1 as its time and fails the lower limit.
        for (const Seen& notice : seen) {
            EXPECT_LT(notice.firstScale, 0.6f) << "pops in from small";
            EXPECT_GT(notice.maxScale, 1.05f) << "past its size";
            EXPECT_LT(notice.alpha, 0.05f) << "faded out before it is removed";
            EXPECT_GT(notice.gone, 1.0) << "lives about as long as its clip";
            EXPECT_LT(notice.gone, 1.5) << "removed by its template";
        }
        EXPECT_GT(seen[0].y, 80.0f) << "a success drifts up";
        EXPECT_EQ(seen[0].minX, seen[0].maxX) << "and does not shake";
        EXPECT_LT(seen[1].y, -50.0f) << "a miss sinks";
        EXPECT_LT(seen[1].minX, -10.0f) << "and shakes";
        EXPECT_GT(seen[1].maxX, 10.0f);
    }
    // The time scale is global and the loop leaves it at 0, which would freeze the game time of
    // whatever runs next.
    platform::Time::SetTimeScale(1.0f);
}

// Over the white of the slide a fading notice must stay readable: its darkest pixels keep a contrast
// of at least 3:1 against white until its group has faded to 0.3.
TEST_F(HudContentTest, ANoticeKeepsItsContrastOverWhiteWhileItFades) {
    // Turns one sRGB channel from 0 to 1 into linear light, as contrast is defined on that: 0.5
    // becomes about 0.21, while 0 and 1 stay as they are.
    auto luminance = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    for (bool good : {true, false}) {
        SCOPED_TRACE(good);
        Jump(good);
        platform::Ref<platform::SceneObject> notice = &Notices().GetChild(Notices().ChildCount() - 1)->Owner();
        // The wait below tests the notice before it uses this pointer, as the group goes with its
        // notice. An alpha of 0 does not end the wait, because a notice is at 0 when spawned.
        auto* group = notice->GetComponent<platform::UiGroup>();
        while (notice && !(group->Alpha() < 0.3f && group->Alpha() > 0.0f)) Seconds(1.0 / 60.0);
        ASSERT_TRUE(notice);
        auto* label = notice->GetTransform().Find("Label")->Owner().GetComponent<platform::UiText>();
        platform::OverlayList list;
        runtime.Extension<platform::UiSystem>().Draw(list);
        // The label is rendered at the notice's present scale to get the very image the draw list
        // holds, since the batches below are matched by image and not by name.
        const auto fill = label->Render(platform::vec2(notice->GetTransform().LocalScale().x));
        const auto& edges = label->EdgeImage();
        // The fill starts at -1 so that a label missing from the list is noticed. The edge is
        // optional and starts at 0, which adds nothing to the pixel.
        float fillAlpha = -1.0f;
        float edgeAlpha = 0.0f;
        for (std::size_t i = 0; i < list.BatchCount(); ++i) {
            const platform::OverlayBatch& batch = list.Batches()[i];
            if (batch.image == fill) fillAlpha = batch.vertices[0].color.a;
            if (edges && batch.image == edges) edgeAlpha = batch.vertices[0].color.a;
        }
        ASSERT_GE(fillAlpha, 0.0f) << "the label is drawn as laid out";
        float darkest = 1.0f;
        // Each pixel is laid over white in drawing order, the edge first and the fill on top. One
        // index serves both images, so they must have the same size. A solid black edge pixel at
        // an alpha of 0.5 under an empty fill gives 0.5, a luminance of about 0.21 and a contrast
        // of about 4.
        for (std::size_t p = 0; p < fill->rgba.size(); p += 4) {
            float pixel[3] = {1.0f, 1.0f, 1.0f};
            for (std::size_t c = 0; c < 3; ++c) {
                if (edges) {
                    const float a = edges->rgba[p + 3] / 255.0f * edgeAlpha;
                    pixel[c] = edges->rgba[p + c] / 255.0f * a + pixel[c] * (1.0f - a);
                }
                const float a = fill->rgba[p + 3] / 255.0f * fillAlpha;
                pixel[c] = fill->rgba[p + c] / 255.0f * a + pixel[c] * (1.0f - a);
            }
            darkest = std::min(darkest, 0.2126f * luminance(pixel[0]) + 0.7152f * luminance(pixel[1]) +
                                            0.0722f * luminance(pixel[2]));
        }
        // White has a luminance of 1, so the 1.05 is white plus the formula's 0.05. The limit of 3
        // is met as long as the darkest pixel is at 0.30 or below.
        EXPECT_GE(1.05f / (darkest + 0.05f), 3.0f) << "at a group alpha of " << group->Alpha();
    }
}

TEST_F(HudContentTest, TheLastJumpShowsItsDistance) {
    Messenger::Broadcast(GameEvent::Player_LastJumpDistance, 12.5f);
    EXPECT_TRUE(Part("Last Jump Distance").ActiveSelf());
    // Half a metre is not rounded up: 12.5 shows as 12.
    EXPECT_EQ(Text("Last Jump Distance"), "12m");
}

TEST_F(HudContentTest, ThePauseButtonFreezesTheRideUnderItsPopupUntilResumed) {
    // Takes a screen position and does not refresh the layout, so a caller that reads a rectangle
    // has to do that first. The 0.05 seconds are three frames.
    auto tap = [this](platform::vec2 at) {
        auto& ui = runtime.Extension<platform::UiSystem>();
        ui.InjectPointer(0, at, platform::PointerAction::Down);
        ui.InjectPointer(0, at, platform::PointerAction::Up);
        Seconds(0.05);
    };
    ASSERT_EQ(platform::Time::TimeScale(), 1.0f);
    // The position is fixed for the 1080 by 1920 screen set in the fixture, with y counted from
    // the bottom: 1790 lies 130 below the top edge.
    tap({950, 1790});  // the pause button in the upper right corner
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    // With the template's click.
    int clicks = 0;
    // The playing sources are counted instead of stopping at the first, so a click played twice
    // for one tap fails too. It is looked for three frames after the tap and must still be
    // sounding then.
    for (const auto& source : Halcor::AudioHelper::Instance().SoundPool().Pool()) {
        if (source->IsPlaying() && source->Clip() == Lyrant::AudioFactory::ButtonClick()) ++clicks;
    }
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(Halcor::PopupBehaviour::PopupStack().size(), 1u);
    Seconds(1.0);  // opens on real time
    EXPECT_EQ(platform::Time::TimeScale(), 0.0f);
    auto& ui = runtime.Extension<platform::UiSystem>();
    // The popup has opened since the last tap, so the layout is brought up to date before the
    // button's centre is read.
    ui.UpdateLayout();
    platform::Transform* resume = Halcor::PopupBehaviour::PopupStack().back()->GetTransform().Find("Panel/Resume");
    ASSERT_NE(resume, nullptr);
    tap(resume->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center());
    Seconds(0.5);
    EXPECT_TRUE(Halcor::PopupBehaviour::PopupStack().empty());
    EXPECT_EQ(platform::Time::TimeScale(), 1.0f);
}

}  // namespace
