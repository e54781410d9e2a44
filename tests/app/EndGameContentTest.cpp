// The end of a game in the shipped game scene with its shipped popups, the rider killed by the strike
// autoplay and the offer answered by the test: the first death offers one revive; a video request
// holds the offer still until the gateway answers; a watched video counts down 3, 2, 1 and lets the
// ride go on, and a later death loses at once; a declined, timed-out or backed-out offer loses; a
// win, also after a revive, shows stars, score and best with the win sound. Progress reaches the
// song's record only when the game is over.
#include "Registration.h"

#include "game/flow/AutoPlayer.h"
#include "game/flow/CountDownScript.h"
#include "game/flow/DataManager.h"
#include "game/flow/ReviveManager.h"
#include "game/flow/ScoreManager.h"
#include "game/flow/WinGameUI.h"
#include "game/slider/SliderPlayer.h"
#include "game/track/Catalogues.h"
#include "game/track/GameConfig.h"
#include "services/core/Bootstrap.h"
#include "songs/ButtonWatchAds.h"
#include "songs/DataManager.h"
#include "songs/SongData.h"
#include "songs/SongItemUI.h"

#include "ads/ScriptedAdMediation.h"
#include "assets/AssetDatabase.h"
#include "attribution/RecordingAttribution.h"
#include "audio/AudioSource.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"
#include "scene/SceneObject.h"
#include "scene/Time.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Halcor::GameEvent;
using Halcor::Messenger;
using Halcor::PopupBehaviour;
using Rillway::AutoPlayer;
using Rillway::GameConfig;
using Rillway::ReviveManager;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

class EndGameContentTest : public ::testing::Test {
protected:
    EndGameContentTest() {
        RegisterTypes();
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Messenger::Cleanup();
        Rillway::DataManager::Clear();
        Lyrant::DataManager::Clear();
        // A video is always there; the test plays its end by raising the SDK's events.
        ads.rewardedAvailable = true;
        ads.onShowRewardedVideo = [this](const std::string&) {
            ++videoRequests;
            if (rewardAtOnce) Reward();
        };
        InstallStartupHooks(runtime);
        runtime.Boot(1);
        // The ad gateway's services, as the first scene of the game holds them.
        runtime.CreateObject("Bootstrap").AddComponent<Velnora::Orbelkit::Bootstrap>();
        for (auto [event, name] : {std::pair{GameEvent::Game_End, "Game_End"}, std::pair{GameEvent::Game_ReviveBegin, "Game_ReviveBegin"},
                                   std::pair{GameEvent::Game_Revive, "Game_Revive"}}) {
            Messenger::AddListener(event, Callback<>::From(this, [this, name = std::string(name)] {
                events.push_back(name);
                times.push_back(Now());
            }));
        }
        // It dies on the first rising bump and leaves the offer to the test.
        autoplay = &runtime.CreateObject("Auto Play").AddComponent<AutoPlayer>();
        autoplay->SetMode(Rillway::AutoPlayMode::Strike);
        autoplay->SetReviveAnswer(Rillway::ReviveAnswer::Timeout);
        Frames(1);
        ads.events.rewardedAvailabilityChanged.Raise(true);
    }
    ~EndGameContentTest() override { platform::Time::SetTimeScale(1.0f); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Runs frames until `done` holds, for at most `seconds`; whether it came.
    bool Until(const std::function<bool()>& done, double seconds = 120.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) runtime.RunFrame(kFrame);
        return done();
    }
    double Now() const { return platform::Time::RealtimeSinceStartup(); }

    // The popup on top whose template root is called `name`, or null.
    PopupBehaviour* Top(const std::string& name) const {
        const auto& stack = PopupBehaviour::PopupStack();
        return !stack.empty() && stack.back()->Owner().Name().find(name) != std::string::npos ? stack.back() : nullptr;
    }
    int Open(const std::string& name) const {
        int count = 0;
        for (PopupBehaviour* popup : PopupBehaviour::PopupStack()) count += popup->Owner().Name().find(name) != std::string::npos;
        return count;
    }
    // The revive offer once it has opened and takes input.
    ReviveManager& Offer() {
        EXPECT_TRUE(Until([this] { return Top("PopupRevive") && Top("PopupRevive")->IsEnabled(); })) << "no revive offer";
        return *Top("PopupRevive")->GetComponent<ReviveManager>();
    }
    float Fill(ReviveManager& offer) const {
        return offer.Owner().GetTransform().Find("Panel/Ring/Fill")->Owner().GetComponent<platform::Image>()->FillAmount();
    }
    std::string Label(ReviveManager& offer) const {
        return offer.Owner().GetTransform().Find("Panel/Ring/Seconds")->Owner().GetComponent<platform::UiText>()->Text();
    }
    void Tap(const platform::SceneObject& object) {
        auto& ui = runtime.Extension<platform::UiSystem>();
        ui.UpdateLayout();
        const platform::vec2 at = object.GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        ui.InjectPointer(0, at, platform::PointerAction::Down);
        ui.InjectPointer(0, at, platform::PointerAction::Up);
        Frames(1);
    }
    void Reward() {
        ads.events.rewarded.Raise({"DefaultRewardedVideo", "Revive", 1});
        ads.events.rewardedClosed.Raise();
    }
    Rillway::SliderPlayer& Rider() { return *runtime.FindObjectOfType<Rillway::SliderPlayer>(); }
    Rillway::ScoreManager& Score() { return *runtime.FindObjectOfType<Rillway::ScoreManager>(); }
    const Lyrant::SongData& Record() { return Lyrant::DataManager::DataProgress().GetSongData(-1); }
    // The end popup's song rows: each a song of the catalogue, no two alike, showing its saved best.
    void ExpectSuggestions(PopupBehaviour& popup, std::size_t rows) {
        std::set<int> songs;
        for (std::size_t i = 0; i < rows; ++i) {
            platform::Transform* row = popup.GetTransform().Find("Panel/Suggestions/Song " + std::to_string(i + 1));
            ASSERT_NE(row, nullptr) << i;
            const Lyrant::SongItemUI& item = *row->Owner().GetComponent<Lyrant::SongItemUI>();
            ASSERT_NE(item.Config(), nullptr) << "row " << i << " was never filled";
            songs.insert(item.Config()->Index());
            const int best = Lyrant::DataManager::DataProgress().GetSongData(item.Config()->Index() - 1).Highscore();
            EXPECT_EQ(row->Find("Score")->Owner().GetComponent<platform::UiText>()->Text(), std::to_string(best));
        }
        EXPECT_EQ(songs.size(), rows);
    }
    // Seconds between the n-th and the m-th event seen.
    double Between(std::size_t n, std::size_t m) const { return times.at(m) - times.at(n); }
    // The first death, its offer watched to the reward and the countdown over: the ride goes on.
    void Revive() {
        rewardAtOnce = true;
        Tap(Offer().WatchButton()->Owner());
        ASSERT_TRUE(Until([this] { return events.size() >= 3; })) << "no Game_Revive";
        ASSERT_EQ(events, (Strings{"Game_End", "Game_ReviveBegin", "Game_Revive"}));
    }

    // Before the runtime: popups that close as it shuts down still raise their events.
    int videoRequests = 0;
    bool rewardAtOnce = false;
    Strings events;
    std::vector<double> times;
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled{ads};
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled{attribution};
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
    AutoPlayer* autoplay = nullptr;
};

TEST_F(EndGameContentTest, TheVideoRequestHoldsTheOfferStillUntilTheGatewayAnswers) {
    ASSERT_TRUE(Until([this] { return Top("PopupRevive") != nullptr; }));
    EXPECT_EQ(Label(*Top("PopupRevive")->GetComponent<ReviveManager>()), "10") << "until the offer has opened";
    EXPECT_EQ(Record().Highscore(), 0) << "nothing is recorded while the revive is offered";
    ReviveManager& offer = Offer();
    const double opened = Now();
    Seconds(1.0);
    EXPECT_NEAR(Fill(offer), 0.9f, 0.01f);
    EXPECT_EQ(Label(offer), "9");

    Tap(offer.WatchButton()->Owner());
    EXPECT_EQ(videoRequests, 1);
    EXPECT_FALSE(Top("PopupRevive")->IsEnabled()) << "no second press or back key while the video is asked for";
    const float held = Fill(offer);
    Seconds(4.0);
    EXPECT_EQ(Fill(offer), held);
    EXPECT_FALSE(offer.ExitButton()->Owner().ActiveSelf()) << "the exit's three seconds stand still too";

    // The video closes without its reward: the offer goes on where it stood.
    ads.events.rewardedClosed.Raise();
    EXPECT_TRUE(Top("PopupRevive")->IsEnabled());
    Seconds(0.5);
    EXPECT_LT(Fill(offer), held);
    ASSERT_TRUE(Until([&] { return offer.ExitButton()->Owner().ActiveSelf(); }, 5.0));
    const double paused = 4.0 + 2 * kFrame;
    EXPECT_NEAR(Now() - opened, ReviveManager::ShowExitDelay + paused, 3 * kFrame);

    // Asked again and watched: the offer closes into the revive, and the first death stays the only end.
    Tap(offer.WatchButton()->Owner());
    Reward();
    ASSERT_TRUE(Until([this] { return Top("PopupCountDown") != nullptr; }, 2.0));
    EXPECT_EQ(events, (Strings{"Game_End", "Game_ReviveBegin"}));
    EXPECT_EQ(videoRequests, 2);
}

TEST_F(EndGameContentTest, AWatchedVideoCountsDownThreeTwoOneAndALaterDeathLosesAtOnce) {
    ReviveManager& offer = Offer();
    const int scoreAtDeath = Score().Score();
    rewardAtOnce = true;
    Tap(offer.WatchButton()->Owner());
    ASSERT_TRUE(Until([this] { return Top("PopupCountDown") != nullptr; }, 2.0));
    PopupBehaviour& popup = *Top("PopupCountDown");
    const float open = popup.OpenDuration();
    const float close = popup.CloseDuration();
    const platform::Ref<platform::Image> number(popup.Owner().GetTransform().Find("Number")->Owner().GetComponent<platform::Image>());

    // Each picture as it first shows, and the scale it has then, until the popup is gone.
    std::vector<platform::Sprite*> pictures;
    std::vector<float> scales;
    for (int frame = 0; frame < 600 && events.size() < 3; ++frame) {
        Frames(1);
        const platform::Image* image = number.Get();
        if (!image || !image->Owner().ActiveInHierarchy() || (!pictures.empty() && pictures.back() == image->GetSprite().Get())) continue;
        pictures.push_back(image->GetSprite().Get());
        scales.push_back(image->GetTransform().LocalScale().x);
    }
    ASSERT_EQ(events, (Strings{"Game_End", "Game_ReviveBegin", "Game_Revive"}));
    auto& assets = platform::AssetDatabase::Of(runtime);
    EXPECT_EQ(pictures, (std::vector<platform::Sprite*>{assets.Load<platform::Sprite>("Sprites/UI/CountDown3"),
                                                        assets.Load<platform::Sprite>("Sprites/UI/CountDown2"),
                                                        assets.Load<platform::Sprite>("Sprites/UI/CountDown1")}));
    EXPECT_EQ(scales.front(), 1.0f) << "the first picture stands at full size from the start";
    EXPECT_EQ(scales.at(1), 0.0f) << "a later one is set while the image is shrunk away, then bounces up";
    EXPECT_EQ(scales.at(2), 0.0f);

    // The countdown's length: the shipped steps, three pictures, and the popup's own transitions.
    std::ifstream in(std::filesystem::path(RILLWAY_ASSETS_DIR) / "Templates/Popups/PopupCountDown.json");
    const nlohmann::json document = nlohmann::json::parse(in);
    nlohmann::json countdown;
    for (const auto& component : document["root"]["components"]) {
        if (component["type"] == "Rillway.CountDownScript") countdown = component;
    }
    const double n = static_cast<double>(countdown["sprCountDowns"].size());
    const double steps = n * (countdown["scaleUpDelay"].get<double>() + countdown["scaleUpDuration"].get<double>() +
                              countdown["scaleDownDelay"].get<double>()) +
                         (n - 1.0) * countdown["scaleDownDuration"].get<double>();
    EXPECT_NEAR(Between(1, 2), open + steps + close, 3 * kFrame);

    // The ride goes on with the score it had; nothing recorded yet.
    EXPECT_FALSE(Rider().IsDead());
    EXPECT_EQ(Score().Score(), scoreAtDeath);
    EXPECT_EQ(Record().Highscore(), 0);
    const float z = Rider().GetTransform().Position().z;
    Seconds(0.5);
    EXPECT_GT(Rider().GetTransform().Position().z, z + 1.0f);

    // The strike play dies again: no second offer, the lose popup after its delay, the game recorded.
    ASSERT_TRUE(Until([this] { return events.size() >= 4; }));
    EXPECT_TRUE(Rider().IsDead());
    EXPECT_EQ(Record().Highscore(), Score().Score());
    EXPECT_EQ(Record().Star(), Score().Star());
    ASSERT_TRUE(Until([this] { return Top("PopupLoseGame") != nullptr; }, 5.0));
    EXPECT_NEAR(Now() - times.back(), GameConfig::LoseGameDelay(), 2 * kFrame);
    EXPECT_EQ(Open("PopupRevive"), 0);
    Seconds(3.0);
    EXPECT_EQ(events.size(), 4u);
}

// How the offer ends without a revive: the exit button once it has come up, the time running out,
// the back key.
enum class Refusal { Exit, TimeOut, BackKey };

class RefusedOfferTest : public EndGameContentTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOfferTest, ARefusedOfferEndsTheGameLostAndRecordsIt) {
    ReviveManager& offer = Offer();
    const double opened = Now();
    const float close = Top("PopupRevive")->CloseDuration();
    switch (GetParam()) {
        case Refusal::Exit: {
            Halcor::AutoTransform& exit = *offer.ExitButton();
            ASSERT_TRUE(Until([&] { return exit.Owner().ActiveSelf(); }, 5.0));
            EXPECT_NEAR(Now() - opened, ReviveManager::ShowExitDelay, 2 * kFrame);
            ASSERT_TRUE(Until([&] { return exit.Tween().IsComplete(); }, 2.0));
            Tap(exit.Owner());
            break;
        }
        case Refusal::TimeOut: break;
        case Refusal::BackKey: runtime.Extension<platform::UiSystem>().InjectBack(); break;
    }
    ASSERT_TRUE(Until([this] { return events.size() >= 2; }, 15.0));
    EXPECT_EQ(events, (Strings{"Game_End", "Game_End"}));
    if (GetParam() == Refusal::TimeOut) {
        EXPECT_NEAR(Now() - opened, ReviveManager::CountDownDuration + close, 3 * kFrame)
            << "ten seconds after it opened, and its closing";
    }
    EXPECT_EQ(Record().Highscore(), Score().Score());
    EXPECT_GT(Record().Highscore(), 0);
    ASSERT_TRUE(Until([this] { return Top("PopupLoseGame") != nullptr; }, 5.0));
    EXPECT_NEAR(Now() - times.back(), GameConfig::LoseGameDelay(), 2 * kFrame);
    EXPECT_EQ(Open("PopupCountDown"), 0);
    ExpectSuggestions(*Top("PopupLoseGame"), 3);
    if (GetParam() != Refusal::Exit) return;
    // Back to the menu, through the fading transition.
    Seconds(0.5);
    Tap(Top("PopupLoseGame")->GetTransform().Find("Panel/Menu")->Owner());
    EXPECT_TRUE(Until([this] { return runtime.ActiveScene().BuildIndex() == 0; }, 5.0));
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedOfferTest, ::testing::Values(Refusal::Exit, Refusal::TimeOut, Refusal::BackKey),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                             return info.param == Refusal::Exit ? "Exit" : info.param == Refusal::TimeOut ? "TimeOut" : "BackKey";
                         });

TEST_F(EndGameContentTest, AWinAfterARevivePlaysTheWinSoundAndShowsStarsScoreAndBest) {
    Revive();
    autoplay->SetMode(Rillway::AutoPlayMode::Good);
    ASSERT_TRUE(Until([this] { return events.size() >= 4; }, 200.0)) << "the ride never ended";
    EXPECT_FALSE(Rider().IsDead());
    const int score = Score().Score();
    const int stars = Score().Star();
    EXPECT_EQ(Record().Highscore(), score);
    EXPECT_EQ(Record().Star(), stars);

    ASSERT_TRUE(Until([this] { return Top("PopupWinGame") != nullptr; }, 5.0));
    EXPECT_NEAR(Now() - times.back(), GameConfig::WinGameDelay(), 2 * kFrame);
    bool winSound = false;
    for (platform::AudioSource* source : runtime.FindObjectsOfType<platform::AudioSource>()) {
        winSound = winSound || (source->Clip() == Rillway::AudioFactory::SfxWin() && source->IsPlaying());
    }
    EXPECT_TRUE(winSound);
    platform::Transform& panel = *Top("PopupWinGame")->GetTransform().Find("Panel");
    for (int i = 0; i < 3; ++i) {
        const auto* star = panel.Find("Stars/Star " + std::to_string(i + 1))->Owner().GetComponent<platform::Image>();
        EXPECT_EQ(star->GetSprite().Get(), i < stars ? Rillway::SpriteFactory::StarOn() : Rillway::SpriteFactory::StarOff()) << i;
    }
    EXPECT_EQ(panel.Find("Score")->Owner().GetComponent<platform::UiText>()->Text(), std::to_string(score));
    EXPECT_EQ(panel.Find("Best/Value")->Owner().GetComponent<platform::UiText>()->Text(), std::to_string(score));
    ExpectSuggestions(*Top("PopupWinGame"), 2);

    // Play again: the game scene anew, behind its tutorial.
    Seconds(0.5);
    const platform::Ref<Rillway::ScoreManager> before(&Score());
    Tap(panel.Find("Replay")->Owner());
    ASSERT_TRUE(Until([&] { return !before && runtime.FindObjectOfType<Rillway::ScoreManager>(); }, 5.0));
    EXPECT_EQ(runtime.ActiveScene().BuildIndex(), 1);
    EXPECT_EQ(Score().Score(), 0);
}

TEST_F(EndGameContentTest, APopupDueWhenTheGameSceneIsLeftNeverOpens) {
    ASSERT_TRUE(Until([this] { return !events.empty(); }));
    runtime.LoadScene(1);
    Seconds(GameConfig::ReviveDelay() + 1.0);
    EXPECT_EQ(Open("PopupRevive"), 0);
}

}  // namespace
