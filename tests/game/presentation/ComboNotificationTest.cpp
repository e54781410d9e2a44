/*
 * Checks that a jump broadcast over the messenger spawns one notice under the Notices object, with
 * the text, colour and animator trigger of a success or a miss. The fixture writes the clips, the
 * controller and the notice template before it spawns a HUD whose component refers to them and to
 * the score object. The tests then broadcast jumps and read the spawned children by index, with
 * the oldest first.
 */
#include "HudFixture.h"

#include "core/Random.h"

#include <set>

namespace {

using namespace hud_testing;
using Halcor::GameEvent;
using Halcor::Messenger;

class ComboNotificationTest : public HudFixture {
protected:
    ComboNotificationTest() {
        // A notice whose animator rests in Idle and moves it up in Success, down in Miss.
        assets.Write("Anim/Rise", R"({"type": "platform.AnimationClip", "name": "Rise", "curves": [
            {"path": "", "property": "anchoredPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 80}]}]})");
        // The keys are absolute heights, not offsets. The notice template stands at y 100, yet it
        // ends at 80 or -40 once a clip has run.
        assets.Write("Anim/Sink", R"({"type": "platform.AnimationClip", "name": "Sink", "curves": [
            {"path": "", "property": "anchoredPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": -40}]}]})");
        assets.Write("Anim/Notice", R"({"type": "platform.AnimatorController", "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Success", "clip": {"asset": "Anim/Rise"}},
                       {"name": "Miss", "clip": {"asset": "Anim/Sink"}}],
            "transitions": [{"trigger": "Success", "to": "Success"}, {"trigger": "Miss", "to": "Miss"}]})");
        // The delay of 1 second outlasts the clips' 0.5 seconds, so a clip's last value can be
        // seen before the notice goes. Label is the second child here, which is why the tests look
        // it up by name.
        assets.Write("Templates/Notice", R"({"root": {"name": "Notice", "components": [
            {"type": "platform.RectTransform", "anchoredPosition": [0, 100]}, {"type": "platform.UiGroup"},
            {"type": "platform.Animator", "controller": {"asset": "Anim/Notice"}},
            {"type": "Halcor.AutoDestructObject", "delay": 1}],
            "children": [{"name": "Shadow", "components": [{"type": "platform.RectTransform"}]},
                         {"name": "Label", "components": [{"type": "platform.RectTransform"}, {"type": "platform.UiText"}]}]}})");
        // The two success configs differ in both text and colour, so a test can tell whether a
        // notice took both from the same config.
        hud = &SpawnHud("Templates/NoticeHud", R"([
            {"name": "Score", "components": [{"type": "Rillway.ComboManager"}, {"type": "Rillway.ScoreManager"}]},
            {"name": "Notices", "components": [{"type": "platform.RectTransform"},
                {"type": "Rillway.ComboNotification", "comboManager": {"object": "Score"},
                 "objNotification": {"asset": "Templates/Notice"},
                 "successConfigs": [{"strText": "Great", "color": [1, 0.75, 0, 1]}, {"strText": "Perfect", "color": [0.25, 1, 0.5, 1]}],
                 "failConfigs": [{"strText": "Miss", "color": [1, 0.25, 0.25, 1]}]}]}])");
        Frame();
        notices = &hud->GetTransform().Find("Notices")->Owner();
    }
    void Jump(bool good) { Messenger::Broadcast<bool>(GameEvent::Player_JumpUp, good); }
    // The reference dies with the notice about a second after its spawn, so a test that runs
    // frames for that long must hold a Ref instead.
    SceneObject& Notice(int i) const { return notices->GetTransform().GetChild(i)->Owner(); }
    static UiText& Label(SceneObject& notice) { return *notice.GetTransform().Find("Label")->Owner().GetComponent<UiText>(); }
    static const std::vector<std::string>& Triggers(SceneObject& notice) {
        return notice.GetComponent<Animator>()->FiredTriggers();
    }

    SceneObject* hud = nullptr;
    SceneObject* notices = nullptr;
};

// No frame runs between the jumps and the checks, so the spawn, the text and the trigger must all
// happen inside the broadcast itself.
TEST_F(ComboNotificationTest, AMissShowsTheFailTextAloneAndASuccessItsPoints) {
    // The success text is picked at random. The seed makes the run repeatable, and the checks
    // below still accept either text.
    Random::Seed(3);
    for (bool good : {false, true, true, true}) Jump(good);
    ASSERT_EQ(notices->GetTransform().ChildCount(), 4) << "one notice per jump, under the spawner";

    SceneObject& miss = Notice(0);
    EXPECT_EQ(Label(miss).Text(), "Miss");
    EXPECT_EQ(Label(miss).GetColor(), (Color{1.0f, 0.25f, 0.25f, 1.0f}));
    EXPECT_EQ(Triggers(miss), std::vector<std::string>{"Miss"});

    // The first success is worth 10 and the next ones 5 more each: 10, 10 + 5, 10 + 2 * 5. The
    // miss before them adds no step.
    const int points[] = {10, 15, 20};
    for (int i = 1; i <= 3; ++i) {
        SceneObject& success = Notice(i);
        const std::string& text = Label(success).Text();
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test. The newline in it rules out a longer first line.
        const bool great = text.rfind("Great\n", 0) == 0;
        EXPECT_TRUE(great || text.rfind("Perfect\n", 0) == 0) << text;
        EXPECT_EQ(text.substr(text.find('\n')), "\n+" + std::to_string(points[i - 1]));
        EXPECT_EQ(Label(success).GetColor(), (great ? Color{1.0f, 0.75f, 0.0f, 1.0f} : Color{0.25f, 1.0f, 0.5f, 1.0f})) << "the colour of the text's config";
        EXPECT_EQ(Triggers(success), std::vector<std::string>{"Success"});
    }
}

// Without frames in the loop no notice gets old enough to be removed, so the last child is the one
// just spawned.
TEST_F(ComboNotificationTest, EverySuccessTextGetsPicked) {
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        Jump(true);
        const std::string& text = Label(Notice(notices->GetTransform().ChildCount() - 1)).Text();
        // The points after the newline can differ from jump to jump, so just the first line goes
        // into the set.
        seen.insert(text.substr(0, text.find('\n')));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Great", "Perfect"}));
}

TEST_F(ComboNotificationTest, ANoticePlaysTheStateOfItsTriggerAndRemovesItself) {
    Jump(true);
    Jump(false);
    // A Ref turns false when its object is destroyed, which lets the end of the test ask about
    // notices that are gone.
    Ref<SceneObject> success(&Notice(0));
    Ref<SceneObject> miss(&Notice(1));
    EXPECT_TRUE(success->GetComponent<Animator>()->IsInState("Success"));
    EXPECT_TRUE(miss->GetComponent<Animator>()->IsInState("Miss"));
    // This makes 11 frames of 0.05. The first shows time 0 and the other ten bring the clips to
    // 0.5, their last key.
    Seconds(0.55);  // the first frame shows the clips' start
    EXPECT_NEAR(success->GetComponent<RectTransform>()->AnchoredPosition().y, 80.0f, 1e-3f) << "its clip plays";
    EXPECT_NEAR(miss->GetComponent<RectTransform>()->AnchoredPosition().y, -40.0f, 1e-3f);
    // The total is now 1.05 seconds, just past the template's delay of 1.
    Seconds(0.5);
    EXPECT_FALSE(success) << "removed by its template";
    EXPECT_FALSE(miss);
}

}  // namespace
