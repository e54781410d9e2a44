/*
 * Opens popups from templates, presses keys, taps or calls close methods at chosen moments, and
 * compares the journal of hooks and events with the exact order expected. Open popups form a stack
 * with the newest last, and the back key goes to that one. The default template takes 0.4 s to
 * open and 0.2 s to close, so the waits between steps decide which phase a request lands in. Take
 * empties the journal, which limits each check to what happened since the one before.
 */
#include "PopupFixture.h"

namespace popup_test {
namespace {

using Halcor::PopupBehaviour;
using platform::Ref;

class PopupBehaviourTest : public PopupFixture {};

TEST_F(PopupBehaviourTest, TheBackKeyReachesOnlyTheTopPopup) {
    struct Case {
        const char* label;
        bool topAllowsClose;
        Journal afterBack;
    };
    const Case cases[] = {
        {"the top closes, the one below stays", true, {"B.HandleClose", "B.OnConfirm(false)", "B.OnClose"}},
        {"a top that may not close holds the key", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<JournalConfirm> a(&OpenShown("A"));
        // Opened second, B is on top of the stack. The Ref turns empty once its popup is
        // destroyed, so it can still be asked after the closing.
        Ref<JournalConfirm> b(&OpenShown("B"));
        b->SetAllowClose(c.topAllowsClose);
        Back();
        EXPECT_EQ(Take(), c.afterBack);
        Seconds(0.5);
        // B is gone exactly when it was allowed to close. A must be alive in both cases.
        EXPECT_EQ(b.Empty(), c.topAllowsClose);
        ASSERT_TRUE(a);
        Take();

        // Once the top is gone, the popup below answers the next press.
        if (b) runtime.DestroyImmediate(b->Owner());
        // Destroying B directly raises its OnClosed, which must not show up in the check of A
        // below.
        Take();
        Back();
        EXPECT_EQ(Take(), (Journal{"A.HandleClose", "A.OnConfirm(false)", "A.OnClose"}));
        Seconds(0.5);
        EXPECT_FALSE(a);
        EXPECT_TRUE(PopupBehaviour::PopupStack().empty());
        Take();
    }
}

TEST_F(PopupBehaviourTest, ACloseRequestDuringTheOpeningRunsHandleCloseButThePopupOpensAndStays) {
    struct Case {
        const char* label;
        // A plain function pointer, so the lambdas in the table capture nothing and receive the
        // fixture and the popup as arguments.
        void (*request)(PopupFixture&, JournalConfirm&);
    };
    const Case cases[] = {
        {"Close()", [](PopupFixture&, JournalConfirm& popup) { popup.Close(); }},
        {"ForceClose()", [](PopupFixture&, JournalConfirm& popup) { popup.ForceClose(); }},
        {"a click on the background", [](PopupFixture& fixture, JournalConfirm&) { fixture.Tap(kOutside); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<JournalConfirm> popup(&Open("P"));
        // 0.1 s is 6 frames, well inside the 0.4 s opening.
        Seconds(0.1);
        c.request(*this, *popup);
        EXPECT_EQ(Take(), (Journal{"P.HandleClose", "P.OnConfirm(false)"}));
        Seconds(0.4);
        // The opening runs to its end although HandleClose has run, and no OnClose is raised.
        EXPECT_EQ(Take(), (Journal{"P.HandleShow", "P.OnShow"}));
        Seconds(1.0);
        ASSERT_TRUE(popup) << "it stays open";
        EXPECT_TRUE(Take().empty());
        runtime.DestroyImmediate(popup->Owner());
        Take();
    }
}

TEST_F(PopupBehaviourTest, ForceCloseDuringTheClosingOnlyRunsHandleCloseAgain) {
    JournalConfirm& popup = OpenShown("P");
    popup.Close();
    Seconds(0.1);
    // This lands about halfway through the 0.2 s closing. HandleClose and the negative answer come
    // a second time, while OnClose, HandleClosed and OnClosed still come once each.
    popup.ForceClose();
    Seconds(0.5);
    EXPECT_EQ(Take(), (Journal{"P.HandleClose", "P.OnConfirm(false)", "P.OnClose", "P.HandleClose",
                               "P.OnConfirm(false)", "P.HandleClosed", "P.OnClosed"}));
}

TEST_F(PopupBehaviourTest, OpensAndClosesOnRealTimeWithTheEventsInOrder) {
    struct Case {
        const char* label;
        const char* path;
        float timeScale;
        double openSeconds;   // the longest transition
        double closeSeconds;  // that, at the speed of 0.4 / 0.2
    };
    const Case cases[] = {
        {"at time scale 1", "Templates/Confirm", 1.0f, 0.4, 0.2},
        {"with the game frozen", "Templates/Confirm", 0.0f, 0.4, 0.2},
        {"without transitions", "Templates/Bare", 1.0f, 0.0, 0.0},
    };
    // Slightly more than one frame of 1/64 s. For the opening, 0.38 s rounds to 24 frames (0.375
    // s), still short of 0.4 s, and the 3 frames after it bring the total to about 0.42 s.
    const double margin = 0.02;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The time scale must make no difference: at 0 the popup has to open and close in the same
        // time as at 1.
        platform::Time::SetTimeScale(c.timeScale);
        Ref<JournalConfirm> popup(&Open("P", c.path));
        if (c.openSeconds > 0.0) {
            Seconds(c.openSeconds - margin);
            EXPECT_TRUE(Take().empty()) << "still opening";
        }
        Seconds(2 * margin);
        EXPECT_EQ(Take(), (Journal{"P.HandleShow", "P.OnShow"}));

        popup->Close();
        EXPECT_EQ(Take(), (Journal{"P.HandleClose", "P.OnConfirm(false)", "P.OnClose"}));
        if (c.closeSeconds > 0.0) {
            Seconds(c.closeSeconds - margin);
            EXPECT_TRUE(popup) << "still closing";
        }
        Seconds(2 * margin);
        EXPECT_FALSE(popup);
        EXPECT_EQ(Take(), (Journal{"P.HandleClosed", "P.OnClosed"}));
    }
}

TEST_F(PopupBehaviourTest, AConfirmationAnswersOnceAndOnlyTheWayItWasClosed) {
    struct Case {
        const char* label;
        void (*close)(PopupFixture&);
        const char* answer;
    };
    const Case cases[] = {
        {"yes", [](PopupFixture& f) { f.Tap(kYes); }, "P.OnConfirm(true)"},
        {"no", [](PopupFixture& f) { f.Tap(kNo); }, "P.OnConfirm(false)"},
        {"the back key", [](PopupFixture& f) { f.Back(); }, "P.OnConfirm(false)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Ref<JournalConfirm> popup(&OpenShown("P"));
        // The close and the four presses after it take one frame each, about 0.08 s in total, so
        // they all fall within the 0.2 s closing.
        c.close(*this);
        // Pressing again while it closes reaches nothing: not its buttons, not the game behind it.
        Tap(kYes);
        Tap(kNo);
        Tap(kOutside);
        Back();
        Seconds(0.5);
        EXPECT_FALSE(popup);
        // Keeps the answers and any tap that got through to the game's button, and leaves out the
        // other hooks. A second answer or a "game clicked" would make the list longer than one
        // entry.
        Journal answers;
        for (const std::string& entry : Take()) {
            if (entry.find("OnConfirm") != std::string::npos || entry == "game clicked") answers.push_back(entry);
        }
        EXPECT_EQ(answers, (Journal{c.answer}));
    }
}

TEST_F(PopupBehaviourTest, TapsOnAnOpeningPanelAreNotBackgroundClicks) {
    Ref<JournalConfirm> popup(&Open("P"));
    // The popup is still opening here, so neither the blank part of the panel nor its Yes button
    // may cause a close, an answer or a click on the game behind.
    Seconds(0.1);
    Tap(kPanelBlank);
    Tap(kYes);
    EXPECT_TRUE(Take().empty()) << "the panel swallows taps while it opens";
    Seconds(0.4);
    Take();
    Tap(kPanelBlank);
    EXPECT_TRUE(Take().empty()) << "and once it is shown";
}

TEST_F(PopupBehaviourTest, DestroyingAPopupBelowTheTopRemovesOnlyIt) {
    JournalConfirm& a = OpenShown("A");
    JournalConfirm& b = OpenShown("B");
    JournalConfirm& c = OpenShown("C");
    EXPECT_EQ(PopupBehaviour::PopupStack(), (std::vector<PopupBehaviour*>{&a, &b, &c}));
    // B is removed from the middle, so the stack has to close the gap and keep the order of A and
    // C.
    runtime.DestroyImmediate(b.Owner());
    EXPECT_EQ(PopupBehaviour::PopupStack(), (std::vector<PopupBehaviour*>{&a, &c}));
    // Direct destruction skips the closing steps: there is no HandleClose, no answer and no
    // OnClose, just the final OnClosed.
    EXPECT_EQ(Take(), (Journal{"B.OnClosed"}));
    Back();
    EXPECT_EQ(Take(), (Journal{"C.HandleClose", "C.OnConfirm(false)", "C.OnClose"}));
}

}  // namespace
}  // namespace popup_test
