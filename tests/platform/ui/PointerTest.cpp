/*
 * Checks which element a pointer reaches and which callbacks follow, in what order. Tests inject
 * pointer actions or a back key, run a frame and then compare the entries that logging components
 * wrote into one shared journal. Emptying the journal at each check ties every expectation to the
 * steps just before it. Buttons are watched through click counters instead, and the first test
 * asks for hits directly, without running a frame.
 */
#include "UiTestScene.h"

#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/UiGroup.h"

#include <fmt/format.h>

namespace {

using namespace ui_testing;
using Strings = std::vector<std::string>;

// Writes every pointer callback it receives as "<object>.<event>[<pointer id>]".
class PointerLog : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    // All logs of a test write to the same journal, so the order of callbacks across different
    // objects can be checked too.
    explicit PointerLog(Strings& journal) : _journal(journal) {}
    void OnPointerDown(const PointerEvent& e) override { Write("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Write("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Write("click", e); }
    void OnPointerEnter(const PointerEvent& e) override { Write("enter", e); }
    void OnPointerExit(const PointerEvent& e) override { Write("exit", e); }

protected:
    // A first finger pressing "L" gives "L.down[0]"; the mouse has the id -1.
    void Write(const char* what, const PointerEvent& e) { _journal.push_back(fmt::format("{}.{}[{}]", Name(), what, e.pointerId)); }

private:
    Strings& _journal;
};

// Keeps the pointer callbacks and adds the drag ones to the same journal, so that their order
// among each other shows.
class DragLog : public PointerLog, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    using PointerLog::PointerLog;
    void OnBeginDrag(const PointerEvent& e) override { Write("begin", e); }
    void OnDrag(const PointerEvent& e) override { Write("drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Write("end", e); }
};

class PointerTest : public UiScene {
protected:
    // A raycast-target image at `min` (canvas units = pixels here) of `size`.
    SceneObject& AddTarget(const std::string& name, SceneObject& parent, vec2 min, vec2 size, bool log = true) {
        SceneObject& object = AddRect(name, parent, min, size);
        object.AddComponent<Image>();
        // Without a log the image can still be hit, but the callbacks go to a handler above it, if
        // there is one.
        if (log) object.AddComponent<PointerLog>(journal);
        return object;
    }
    // Hands over the entries so far and leaves the journal empty for the next step.
    Strings Take() { return std::exchange(journal, {}); }
    void Frame() { runtime.RunFrame(kFrame); }

    Strings journal;
};

// At (50, 50) the ghost is no raycast target, so the hit falls through to "Front". At (50, 750)
// the locked group still blocks "Back" behind it but yields no target, hence nothing. At (750, 50)
// the glass group lets the ray pass to "Back", and at (250, 50) the inactive image is ignored.
TEST_F(PointerTest, TheTopMostEligibleTargetTakesTheHit) {
    SceneObject& high = AddCanvas("High", 1);  // made first, but drawn above
    SceneObject& low = AddCanvas("Low", 0);
    AddTarget("Back", low, {0, 0}, {1000, 1000});
    AddTarget("Front", low, {0, 0}, {500, 500});  // later sibling over the earlier one
    AddTarget("OverLow", high, {400, 400}, {200, 200});
    AddTarget("Ghost", high, {0, 0}, {100, 100}).GetComponent<Image>()->SetRaycastTarget(false);
    SceneObject& locked = AddRect("Locked", high, {0, 700}, {100, 100});
    locked.AddComponent<UiGroup>().SetInteractable(false);
    AddTarget("InLocked", locked, {0, 0}, {100, 100});
    SceneObject& glass = AddRect("Glass", high, {700, 0}, {100, 100});
    glass.AddComponent<UiGroup>().SetBlocksRaycasts(false);
    AddTarget("InGlass", glass, {0, 0}, {100, 100});
    AddTarget("Off", high, {200, 0}, {100, 100}).SetActive(false);
    SceneObject& parent = AddTarget("Parent", low, {600, 600}, {300, 300});
    AddTarget("Child", parent, {0, 0}, {100, 100});

    struct Case {
        vec2 point;
        const char* expected;
    };
    const Case cases[] = {
        {{800, 100}, "Back"},      {{100, 300}, "Front"},  {{450, 450}, "OverLow"}, {{50, 50}, "Front"},
        {{50, 750}, nullptr},      {{750, 50}, "Back"},    {{250, 50}, "Front"},    {{650, 650}, "Child"},
        {{800, 800}, "Parent"},    {{1050, 1050}, nullptr},
    };
    // No frame runs in this test, so the rectangles have to be placed before the first ray.
    Ui().UpdateLayout();
    for (const Case& c : cases) {
        SceneObject* hit = Ui().Raycast(c.point);
        // A miss is turned into a word, so that a failure prints two readable names instead of
        // dereferencing null.
        EXPECT_EQ(hit ? hit->Name() : std::string("nothing"), c.expected ? c.expected : "nothing")
            << "at " << c.point.x << ", " << c.point.y;
    }
}

// Each pointer id carries its own press, so lifting one finger must not release or click what the
// other holds.
TEST_F(PointerTest, TwoFingersPressAndReleaseTwoButtonsIndependently) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& left = AddTarget("L", canvas, {0, 0}, {100, 100});
    SceneObject& right = AddTarget("R", canvas, {200, 0}, {100, 100});
    int leftClicks = 0;
    int rightClicks = 0;
    left.AddComponent<Button>().onClick.Subscribe([&] { ++leftClicks; });
    right.AddComponent<Button>().onClick.Subscribe([&] { ++rightClicks; });

    Ui().InjectPointer(0, {50, 50}, PointerAction::Down);
    Ui().InjectPointer(1, {250, 50}, PointerAction::Down);
    Frame();
    EXPECT_EQ(Take(), (Strings{"L.enter[0]", "L.down[0]", "R.enter[1]", "R.down[1]"}));
    EXPECT_TRUE(left.GetComponent<Button>()->IsPressed());
    EXPECT_TRUE(right.GetComponent<Button>()->IsPressed());

    // The finger has slid by 5 pixels but is still on the button, which makes it a click.
    Ui().InjectPointer(0, {55, 50}, PointerAction::Up);
    Frame();
    // A lifted finger no longer hovers, so the exit follows the click.
    EXPECT_EQ(Take(), (Strings{"L.up[0]", "L.click[0]", "L.exit[0]"}));
    EXPECT_EQ(leftClicks, 1);
    EXPECT_EQ(rightClicks, 0);
    EXPECT_TRUE(right.GetComponent<Button>()->IsPressed()) << "the other finger still holds";

    Ui().InjectPointer(1, {250, 60}, PointerAction::Up);
    Frame();
    EXPECT_EQ(Take(), (Strings{"R.up[1]", "R.click[1]", "R.exit[1]"}));
    EXPECT_EQ(rightClicks, 1);
}

// The press stays with the element it began on: "Other" is entered and left but hears neither down
// nor up, and "B" gets the up without a click.
TEST_F(PointerTest, ReleaseOutsideGoesToThePressedElementWithoutAClick) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& button = AddTarget("B", canvas, {0, 0}, {100, 100});
    AddTarget("Other", canvas, {300, 0}, {100, 100});
    int clicks = 0;
    button.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });

    Ui().InjectPointer(0, {50, 50}, PointerAction::Down);
    Ui().InjectPointer(0, {350, 50}, PointerAction::Move);
    Frame();
    EXPECT_EQ(Take(), (Strings{"B.enter[0]", "B.down[0]", "B.exit[0]", "Other.enter[0]"}));
    EXPECT_FALSE(button.GetComponent<Button>()->IsPressed()) << "not pressed while the pointer is off it";

    Ui().InjectPointer(0, {350, 50}, PointerAction::Up);
    Frame();
    EXPECT_EQ(Take(), (Strings{"B.up[0]", "Other.exit[0]"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, MouseHoverEntersAndExitsAndClicksReachTheHandlerAbove) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& panel = AddTarget("Panel", canvas, {0, 0}, {400, 400});
    AddTarget("Icon", panel, {0, 0}, {100, 100}, false);  // no handler of its own
    AddTarget("Side", canvas, {500, 0}, {100, 100});

    // The icon is hit here but has no handler, so the panel is entered in its place. At (200, 200)
    // the hit is the panel itself; the handler stays the same, so nothing is written.
    Ui().InjectPointer(kMousePointerId, {50, 50}, PointerAction::Move);
    Ui().InjectPointer(kMousePointerId, {200, 200}, PointerAction::Move);  // still inside the panel
    Ui().InjectPointer(kMousePointerId, {550, 50}, PointerAction::Move);
    Frame();
    EXPECT_EQ(Take(), (Strings{"Panel.enter[-1]", "Panel.exit[-1]", "Side.enter[-1]"}));

    Ui().InjectPointer(kMousePointerId, {50, 50}, PointerAction::Down);
    // No exit follows this release, unlike with a finger: the mouse is still there.
    Ui().InjectPointer(kMousePointerId, {52, 50}, PointerAction::Up);
    Frame();
    EXPECT_EQ(Take(), (Strings{"Side.exit[-1]", "Panel.enter[-1]", "Panel.down[-1]", "Panel.up[-1]", "Panel.click[-1]"}))
        << "the mouse keeps hovering after the release";

    panel.SetActive(false);  // what was under a still pointer went away
    Frame();
    EXPECT_EQ(Take(), Strings{});  // an inactive handler hears nothing, not even its exit
}

// The first move is 5 pixels from the press and stays below the threshold of 10. The second is 30
// away and brings both the begin and a drag; the third brings a drag alone. The release is still
// over the panel, so the click comes as well, before the end of the drag.
TEST_F(PointerTest, DragBeginsPastTheThresholdAndEndsOnRelease) {
    SceneObject& canvas = AddCanvas("Canvas");
    AddTarget("Panel", canvas, {0, 0}, {400, 400}, false).AddComponent<DragLog>(journal);
    Ui().SetDragThreshold(10.0f);
    Ui().InjectPointer(0, {100, 100}, PointerAction::Down);
    Ui().InjectPointer(0, {105, 100}, PointerAction::Move);
    Ui().InjectPointer(0, {130, 100}, PointerAction::Move);
    Ui().InjectPointer(0, {160, 100}, PointerAction::Move);
    Ui().InjectPointer(0, {160, 100}, PointerAction::Up);
    Frame();
    EXPECT_EQ(Take(), (Strings{"Panel.enter[0]", "Panel.down[0]", "Panel.begin[0]", "Panel.drag[0]", "Panel.drag[0]",
                               "Panel.up[0]", "Panel.click[0]", "Panel.end[0]", "Panel.exit[0]"}));
}

TEST_F(PointerTest, NonInteractableButtonsDoNotClick) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& button = AddTarget("B", canvas, {0, 0}, {100, 100}, false);
    int clicks = 0;
    button.AddComponent<Button>().onClick.Subscribe([&] { ++clicks; });
    // Press and release arrive in the same frame, and both must be handled in it.
    auto tap = [&] {
        Ui().InjectPointer(0, {50, 50}, PointerAction::Down);
        Ui().InjectPointer(0, {50, 50}, PointerAction::Up);
        Frame();
    };
    button.GetComponent<Button>()->SetInteractable(false);
    tap();
    EXPECT_EQ(clicks, 0);
    button.GetComponent<Button>()->SetInteractable(true);
    tap();
    EXPECT_EQ(clicks, 1);
}

// The inner image fills the panel, 100 to 300 both ways, and lies over the element behind. (200,
// 200) is thus on both and (50, 50) only on the one behind.
TEST_F(PointerTest, ALockedGroupSwallowsTapsInsteadOfPassingThemBehind) {
    SceneObject& canvas = AddCanvas("Canvas");
    SceneObject& behind = AddTarget("Behind", canvas, {0, 0}, {400, 400}, false);
    SceneObject& panel = AddRect("Panel", canvas, {100, 100}, {200, 200});
    auto& group = panel.AddComponent<UiGroup>();
    SceneObject& inside = AddTarget("Inside", panel, {0, 0}, {200, 200}, false);
    int behindClicks = 0;
    int insideClicks = 0;
    behind.AddComponent<Button>().onClick.Subscribe([&] { ++behindClicks; });
    inside.AddComponent<Button>().onClick.Subscribe([&] { ++insideClicks; });
    auto tap = [&](vec2 at) {
        Ui().InjectPointer(0, at, PointerAction::Down);
        Ui().InjectPointer(0, at, PointerAction::Up);
        Frame();
    };

    group.SetInteractable(false);
    tap({200, 200});
    // The sum is zero only if neither button was clicked.
    EXPECT_EQ(insideClicks + behindClicks, 0) << "a locked panel neither clicks nor lets the tap through";
    tap({50, 50});
    EXPECT_EQ(behindClicks, 1) << "outside the panel the element behind is reached";
    group.SetInteractable(true);
    tap({200, 200});
    EXPECT_EQ(insideClicks, 1);
    // Still the one click from beside the panel: unlocked, the inner button takes the tap for
    // itself.
    EXPECT_EQ(behindClicks, 1);
}

// Injecting only queues the key. The event and the flag come with the next frame, and the flag is
// down again in the frame after it, without a second event.
TEST_F(PointerTest, BackKeyIsRaisedOnceAtTheNextInputStep) {
    int raised = 0;
    Ui().backPressed.Subscribe([&] { ++raised; });
    Ui().InjectBack();
    EXPECT_EQ(raised, 0);
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Ui().BackPressedThisFrame());
    Frame();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(Ui().BackPressedThisFrame());
}

}  // namespace
