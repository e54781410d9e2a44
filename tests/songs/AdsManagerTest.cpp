/*
 * Tests the gateway through which the game asks for rewarded videos and interstitials, the button
 * that uses it and the object that sets it up. The fixture's ads double plays the SDK: tests raise
 * its events by hand or let a script raise them when a video is shown. A request travels from
 * AdsManager through the ad units to the double, and the answer returns by callback. The bootstrap
 * must exist before AdsManager::Init, because Init hooks onto its units.
 */
#include "songs/AdsManager.h"
#include "songs/ButtonWatchAds.h"
#include "songs/GameMaster.h"

#include "support/ServicesFixture.h"

#include "services/ads/IInterstitialAds.h"
#include "services/ads/IVideoAds.h"

#include "core/Log.h"
#include "ui/Button.h"

#include <optional>

namespace {

using Lyrant::AdsManager;
using services_test::ServicesFixture;
using Strings = std::vector<std::string>;

// Holds a started gateway, a scripted SDK and the list of answers received. The button tests
// derive from it to reuse the same setup.
class AdsManagerTest : public ServicesFixture {
protected:
    AdsManagerTest() {
        StartBootstrap();
        AdsManager::Init();
        // The scripted SDK plays a watched video: reward, then close, on request.
        ads.onShowRewardedVideo = [this](const std::string&) {
            if (script == Script::Watched) {
                // The order matters: the reward has to come before the close, because the close is
                // what sends the answer.
                ads.events.rewarded.Raise({"DefaultRewardedVideo", "Revive", 1});
                ads.events.rewardedClosed.Raise();
            } else if (script == Script::Skipped) {
                ads.events.rewardedClosed.Raise();
            } else if (script == Script::FailsToShow) {
                ads.events.rewardedShowFailed.Raise({"An ad is already showing", 526});
            }
        };
        // The counters are static and keep running from test to test, so tests compare against
        // this starting point through Delta.
        before = AdsManager::Stats();
    }

    // Sets both the flag the SDK returns when asked and the event the unit learns from. With the
    // event alone, the unit believes in a video that the SDK does not have.
    void MakeAvailable() {
        ads.rewardedAvailable = true;
        ads.events.rewardedAvailabilityChanged.Raise(true);
    }
    // Labels each answer with its caller, so that a list such as "first false", "second true"
    // shows who was answered, how and in what order.
    Callback<bool> Answer(const std::string& who) {
        return Callback<bool>::From(this, [this, who](bool watched) {
            answers.push_back(who + (watched ? " true" : " false"));
        });
    }
    AdsManager::Counts Delta() const {
        const auto& now = AdsManager::Stats();
        // The values are filled in by position and must follow the field order of Counts:
        // requests, shows, rewards, failures.
        return {now.requests - before.requests, now.shows - before.shows, now.rewards - before.rewards,
                now.failures - before.failures};
    }

    enum class Script { Nothing, Watched, Skipped, FailsToShow };
    Script script = Script::Nothing;
    Strings answers;
    AdsManager::Counts before;
};

TEST_F(AdsManagerTest, WithoutAVideoTheAnswerIsFalseBeforeTheRequestReturns) {
    AdsManager::ShowVideo(Answer("caller"));
    EXPECT_EQ(answers, Strings{"caller false"});
    // The SDK is not even asked to show a video, but the request still counts as a failure.
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 0);
    EXPECT_EQ(Delta().failures, 1);
}

TEST_F(AdsManagerTest, TheAnswerSaysWhetherTheRewardCameBeforeTheClose) {
    const std::vector<std::pair<Script, std::string>> cases = {{Script::Watched, "caller true"},
                                                               {Script::Skipped, "caller false"}};
    for (const auto& [played, expected] : cases) {
        answers.clear();
        // Availability is announced again in each round, so the second case does not depend on
        // what the first video left behind.
        MakeAvailable();
        script = played;
        AdsManager::ShowVideo(Answer("caller"));
        EXPECT_EQ(answers, Strings{expected});
        // A close that comes later answers nobody: one answer per request.
        ads.events.rewardedClosed.Raise();
        EXPECT_EQ(answers.size(), 1u);
    }
    // Both rounds count as requests, but only the watched one adds a reward.
    EXPECT_EQ(Delta().requests, 2);
    EXPECT_EQ(Delta().rewards, 1);
}

TEST_F(AdsManagerTest, OfTwoRequestsBeforeTheVideoClosesOnlyTheSecondIsAnswered) {
    MakeAvailable();
    // The script is still Nothing here, so the video stays on the screen until the events below
    // are raised.
    AdsManager::ShowVideo(Answer("first"));
    EXPECT_TRUE(AdsManager::VideoShowing());
    AdsManager::ShowVideo(Answer("second"));
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 1);  // the video on the screen serves the second
    ads.events.rewarded.Raise({"DefaultRewardedVideo", "Revive", 1});
    ads.events.rewardedClosed.Raise();
    // The second request replaces the callback of the first, which is dropped and gets no answer,
    // not even false.
    EXPECT_EQ(answers, Strings{"second true"});
    EXPECT_FALSE(AdsManager::VideoShowing());
}

TEST_F(AdsManagerTest, AVideoFoundAvailableThatFailsToShowIsAnsweredFalseOnce) {
    MakeAvailable();
    script = Script::FailsToShow;
    AdsManager::ShowVideo(Answer("revive"));
    EXPECT_EQ(answers, Strings{"revive false"});
    // Neither a second failure nor a late close may answer again; the callback was used up by the
    // first failure.
    ads.events.rewardedShowFailed.Raise({"again", 520});
    ads.events.rewardedClosed.Raise();
    EXPECT_EQ(answers, Strings{"revive false"});
    EXPECT_FALSE(AdsManager::VideoShowing());
    // The next request is served again.
    script = Script::Watched;
    // Works without a new MakeAvailable: a failed show does not make the gateway refuse later
    // requests.
    AdsManager::ShowVideo(Answer("next"));
    EXPECT_EQ(answers, (Strings{"revive false", "next true"}));
}

TEST_F(AdsManagerTest, AVideoThatTheUnitCannotFindInTimeIsAnsweredFalse) {
    // The unit saw one, the SDK has none any more: the unit's wait reports a failure.
    ads.events.rewardedAvailabilityChanged.Raise(true);
    AdsManager::ShowVideo(Answer("caller"));
    EXPECT_EQ(answers, Strings{"caller false"});
}

TEST_F(AdsManagerTest, InterstitialsAnswerAtOnceWhenNoneIsReadyAndAskForTheNextAfterAClose) {
    EXPECT_EQ(ads.CountOf("LoadInterstitial"), 1);  // asked for early by Init
    Strings closed;
    auto answer = [&closed](const std::string& who) { return Callback<>::From(&closed, [&closed, who] { closed.push_back(who); }); };
    AdsManager::ShowInterstitial(answer("not ready"));
    // With nothing ready the callback runs at once, so a caller that waits for it before going on
    // is not held up.
    EXPECT_EQ(closed, Strings{"not ready"});
    ads.interstitialReady = true;
    AdsManager::ShowInterstitial(answer("shown"));
    EXPECT_EQ(ads.CountOf("ShowInterstitial"), 1);
    // Showing is not yet an answer: the callback waits for the close raised below.
    EXPECT_TRUE(closed.size() == 1u);
    ads.events.interstitialShowSucceeded.Raise();
    ads.events.interstitialClosed.Raise();
    EXPECT_EQ(closed, (Strings{"not ready", "shown"}));
    EXPECT_EQ(ads.CountOf("LoadInterstitial"), 3);  // the unit's own request, and the next one after the close
    // A show failure ends the request too.
    AdsManager::ShowInterstitial(answer("failed"));
    ads.events.interstitialShowFailed.Raise({"No ads to show", 509});
    EXPECT_EQ(closed.back(), "failed");
}

TEST_F(AdsManagerTest, InitTwiceHooksTheUnitsOnce) {
    AdsManager::Init();
    MakeAvailable();
    script = Script::Watched;
    AdsManager::ShowVideo(Answer("caller"));
    EXPECT_EQ(answers, Strings{"caller true"});
    // If the second Init had hooked the events again, one video would be counted as two shows.
    EXPECT_EQ(Delta().shows, 1);
}

class ButtonWatchAdsTest : public AdsManagerTest {
protected:
    platform::SceneObject& MakeButton() {
        auto& object = runtime.CreateObject("Watch");
        object.AddComponent<platform::Button>();
        auto& button = object.AddComponent<Lyrant::ButtonWatchAds>();
        // Writes down how many shows the SDK had been asked for at the moment of the click, which
        // makes the order of the event and the request visible in the journal.
        button.OnButtonClick += Callback<>::From(this, [this] {
            journal.push_back("clicked, " + std::to_string(ads.CountOf("ShowRewardedVideo")) + " shows asked for");
        });
        button.OnFinishWatchAds += Callback<bool>::From(this, [this](bool watched) {
            journal.push_back(watched ? "finished true" : "finished false");
        });
        return object;
    }
    // Calls the pointer handler directly, so no input system or frame is needed for a click.
    static void Click(platform::SceneObject& object) { object.GetComponent<platform::Button>()->OnPointerClick({}); }
    Strings journal;
};

TEST_F(ButtonWatchAdsTest, AClickRaisesTheButtonEventBeforeTheVideoIsAskedForAndRepublishesTheAnswer) {
    MakeAvailable();
    script = Script::Watched;
    Click(MakeButton());
    EXPECT_EQ(journal, (Strings{"clicked, 0 shows asked for", "finished true"}));
}

TEST_F(ButtonWatchAdsTest, AnAnswerThatComesAfterTheButtonIsGoneReachesNobody) {
    MakeAvailable();
    auto& object = MakeButton();
    Click(object);
    // The video is still open at this point, since no script is set. The close that follows would
    // bring an answer for a button that no longer exists.
    runtime.DestroyImmediate(object);
    ads.events.rewardedClosed.Raise();
    EXPECT_EQ(journal, Strings{"clicked, 0 shows asked for"});
}

TEST_F(ButtonWatchAdsTest, ListenersCanBeRemovedAgain) {
    auto& object = MakeButton();
    auto& button = *object.GetComponent<Lyrant::ButtonWatchAds>();
    Callback<bool> extra = Callback<bool>::From(this, [this](bool) { journal.push_back("extra"); });
    button.OnFinishWatchAds += extra;
    // Removes just the listener equal to extra; the one added in MakeButton stays and writes the
    // last entry. That entry is false because no video was made available.
    button.OnFinishWatchAds -= extra;
    Click(object);
    EXPECT_EQ(journal, (Strings{"clicked, 0 shows asked for", "finished false"}));
}

class GameMasterTest : public ServicesFixture {};

TEST_F(GameMasterTest, TheStartUpObjectSurvivesLoadsAndHooksTheGatewayOnItsFirstFrame) {
    // Init runs before there is a bootstrap. It just creates the object, and the gateway is hooked
    // up on the first frame, when the services exist.
    Lyrant::GameMaster::Init();
    auto* master = runtime.FindObjectOfType<Lyrant::GameMaster>();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->Owner().Name(), "Lyrant.GameMaster");
    EXPECT_EQ(&master->Owner().GetScene(), &runtime.PersistentScene());
    CreateBootstrap();
    // Counted after the bootstrap is created, so the one extra load below belongs to that frame.
    const int loads = ads.CountOf("LoadInterstitial");
    Frames(1);
    EXPECT_EQ(ads.CountOf("LoadInterstitial"), loads + 1);
    ads.rewardedAvailable = true;
    ads.events.rewardedAvailabilityChanged.Raise(true);
    std::optional<bool> answer;
    // Closes without a reward, so false is the right answer and proves that the close event
    // reached the gateway.
    ads.onShowRewardedVideo = [this](const std::string&) { ads.events.rewardedClosed.Raise(); };
    AdsManager::ShowVideo(Callback<bool>::From(this, [&answer](bool watched) { answer = watched; }));
    // An empty optional does not equal false, so this also fails when the callback was never
    // called.
    EXPECT_EQ(answer, false);
}

TEST_F(GameMasterTest, WithoutABootstrapAdsAreOffAndRequestsAreAnsweredAtOnce) {
    platform::LogCapture log;
    Lyrant::GameMaster::Init();
    Frames(1);
    // The missing bootstrap gives a warning instead of the exception that Bootstrap::GetService
    // would throw, and the frame completes.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "no Bootstrap"));
    std::optional<bool> answer;
    AdsManager::ShowVideo(Callback<bool>::From(this, [&answer](bool watched) { answer = watched; }));
    EXPECT_EQ(answer, false);
}

}  // namespace
