#include "HudFixture.h"

#include "game/presentation/ValueBar.h"

#include <vector>

namespace {

using namespace hud_testing;

class ValueBarTest : public HudFixture {
protected:
    ValueBarTest() {
        TypeRegistry::Global().Register<Rillway::ValueBar>();
        hud = &SpawnHud("Templates/CoinsHud", R"([
            {"name": "Coins", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"},
                {"type": "Rillway.ValueBar", "txtValue": {"object": "Coins"}}]}])");
        bar = &Find<Rillway::ValueBar>(*hud, "Coins");
        label = &Find<UiText>(*hud, "Coins");
        Time::SetTimeScale(0.0f);  // counting runs on real time
    }
    int Shown() const { return std::stoi(label->Text()); }
    std::vector<int> Watch(double seconds) {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) {
            Frame(0.05);
            shown.push_back(Shown());
        }
        return shown;
    }

    SceneObject* hud = nullptr;
    Rillway::ValueBar* bar = nullptr;
    UiText* label = nullptr;
};

TEST_F(ValueBarTest, AddedValueCountsAfterItsDelayInWholeSteps) {
    bar->Construct(5);
    EXPECT_EQ(label->Text(), "5");
    bar->AddValue(10, 0.5f, 1.0f);
    EXPECT_EQ(bar->Value(), 15) << "the value is there at once";
    for (int shown : Watch(0.45)) EXPECT_EQ(shown, 5) << "the label waits for the delay";
    const std::vector<int> up = Watch(1.2);
    EXPECT_EQ(up.back(), 15);
    for (std::size_t i = 1; i < up.size(); ++i) EXPECT_GE(up[i], up[i - 1]);
    EXPECT_GT(up.size(), 3u);
    EXPECT_LT(up[2], 15) << "counted, not jumped";

    bar->AddValue(-20, 0.0f, 0.5f);
    const std::vector<int> down = Watch(0.7);
    EXPECT_EQ(down.back(), -5);
    for (std::size_t i = 1; i < down.size(); ++i) EXPECT_LE(down[i], down[i - 1]);
}

TEST_F(ValueBarTest, ANewCountReplacesTheRunningOneAndNothingOutlivesTheLabel) {
    bar->EaseValue(0, 100, 1.0f);
    Watch(0.5);
    bar->EaseValue(7, 8, 0.1f);
    Watch(0.3);
    EXPECT_EQ(label->Text(), "8") << "the first count no longer writes";
    bar->AddValue(50, 0.5f, 0.5f);
    runtime.DestroyImmediate(*hud);
    EXPECT_NO_THROW(Seconds(1.5));
}

}  // namespace
