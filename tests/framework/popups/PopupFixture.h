// A runtime with a full-screen canvas, a popup root above a button that stands for the game's UI, and
// popup templates written as documents: a confirmation whose hooks write to a journal, and variants
// of it with other transitions. Frames are 1/64 s of real time.
#pragma once

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "framework/popups/PopupConfig.h"
#include "framework/popups/PopupConfirm.h"
#include "framework/popups/PopupHelper.h"
#include "framework/popups/PopupMessage.h"
#include "framework/popups/PopupRootSetter.h"
#include "framework/popups/PopupTransitionBackground.h"
#include "framework/popups/PopupTransitionFade.h"
#include "framework/popups/PopupTransitionMove.h"
#include "framework/popups/PopupTransitionScale.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/RoundedImage.h"
#include "ui/Screen.h"
#include "ui/UiGroup.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace popup_test {

using Journal = std::vector<std::string>;

// A confirmation that notes its hooks.
class JournalConfirm : public Halcor::PopupConfirm {
    RW_TYPE_NAME("Test.JournalConfirm");

public:
    // Static because popups are cloned from templates, which leaves no constructor call to pass it
    // through. The fixture's constructor points it at its own journal.
    static inline Journal* journal = nullptr;

    // Takes over the base's fields, so that a template can set txtMsg, btnYes and btnNo on this
    // type too.
    static void Describe(platform::StructFields<JournalConfirm>& fields) { fields.Inherit<Halcor::PopupConfirm>(); }

protected:
    void HandleShow() override { Note("HandleShow"); }
    // The note is made before the base runs, so the entry stands ahead of the OnConfirm(false)
    // that the tests expect right after it.
    void HandleClose() override {
        Note("HandleClose");
        PopupConfirm::HandleClose();
    }
    void HandleClosed() override { Note("HandleClosed"); }

private:
    // Uses the object's current name, so hook entries carry the name given in Open, as in
    // "B.HandleClose", and match the event entries.
    void Note(const char* entry) {
        if (journal) journal->push_back(Name() + "." + entry);
    }
};

// Screen points (1080 × 1920, one pixel per canvas unit) of the confirmation's parts.
inline constexpr platform::vec2 kYes{390, 840};
// The panel is centred at (540, 960) and the button sits at (150, -120) from there, which gives
// (690, 840): y grows upwards. Moving a button in WriteConfirm means changing these points as
// well.
inline constexpr platform::vec2 kNo{690, 840};
inline constexpr platform::vec2 kPanelBlank{540, 1100};  // on the panel, off its buttons
// The 600 × 400 panel covers x 240 to 840 and y 760 to 1160, so this point misses it. The game's
// button, stretched over the whole canvas, lies here too and would record a tap that got through.
inline constexpr platform::vec2 kOutside{100, 100};      // on the background only

// Public throughout, so that tables of cases can drive it.
class PopupFixture : public ::testing::Test {
public:
    // A power of two, so the frame time is exact in binary and adds up without rounding errors.
    static constexpr double kFrame = 1.0 / 64.0;

    PopupFixture() {
        // Lets the template documents name these components by their type strings. The registry is
        // global, and this constructor runs again for each test in the same process.
        auto& types = platform::TypeRegistry::Global();
        types.Register<platform::RectTransform>();
        types.Register<platform::Canvas>();
        types.Register<platform::UiGroup>();
        types.Register<platform::Image>();
        types.Register<platform::RoundedImage>();
        types.Register<platform::UiText>();
        types.Register<platform::Button>();
        types.Register<Halcor::PopupBehaviour>();
        types.Register<Halcor::PopupConfirm>();
        types.Register<Halcor::PopupMessage>();
        types.Register<Halcor::PopupTransitionBackground>();
        types.Register<Halcor::PopupTransitionFade>();
        types.Register<Halcor::PopupTransitionMove>();
        types.Register<Halcor::PopupTransitionScale>();
        types.Register<Halcor::PopupConfig>();
        types.Register<JournalConfirm>();
        JournalConfirm::journal = &journal;

        WriteConfirm("Templates/Confirm", R"(
            {"type": "Halcor.PopupTransitionBackground"},
            {"type": "Halcor.PopupTransitionScale"},
            {"type": "Halcor.PopupTransitionFade", "fadeDurationRatio": 0.5})");
        WriteConfirm("Templates/ClearBackground", R"(
            {"type": "Halcor.PopupTransitionBackground", "fadeDurationRatio": 0})");
        // No transitions at all, for a popup that opens and closes without any waiting time.
        WriteConfirm("Templates/Bare", "");
        // The uneven root scale of (1, 1, 2) lets a test see that a clone keeps the placement
        // written in its template.
        WriteConfirm("Templates/Moving", R"(
            {"type": "Halcor.PopupTransitionScale", "startScale": 0.2, "endScale": 1.5, "ease": "Linear"},
            {"type": "Halcor.PopupTransitionFade"},
            {"type": "Halcor.PopupTransitionMove", "target": {"object": "Panel"}, "startPos": [0, -800],
             "endPos": [0, 0], "ease": "Linear", "durationRatio": 0.5})",
                     R"("scale": [1, 1, 2],)");

        // Matches the size that the tap points above are worked out for.
        platform::Screen::SetSize(1080, 1920);
        platform::Screen::ResetSafeArea();
        Ui();  // the UI takes input from the first frame on

        platform::SceneObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<platform::RectTransform>();
        canvas.AddComponent<platform::Canvas>();
        // Created before the popup root, so it is the earlier sibling and lies below the popups.
        platform::SceneObject& game = runtime.CreateObject("Game Button", &canvas.GetTransform());
        Stretch(game.AddComponent<platform::RectTransform>());
        game.AddComponent<platform::Image>();
        // This entry in the journal means that a tap reached the game, which must not happen while
        // a popup covers it.
        game.AddComponent<platform::Button>().onClick.Subscribe([this] { journal.push_back("game clicked"); });
        platform::SceneObject& popups = runtime.CreateObject("Popups", &canvas.GetTransform());
        Stretch(popups.AddComponent<platform::RectTransform>());
        // Makes this object the parent under which PopupHelper creates popups.
        popups.AddComponent<Halcor::PopupRootSetter>();
        _popupRoot = &popups;
    }
    // The time scale is global, so a test that froze the game would otherwise leave it frozen for
    // the next one.
    ~PopupFixture() override { platform::Time::SetTimeScale(1.0f); }

    // A confirmation template with the given transition components (and root placement).
    void WriteConfirm(const std::string& path, const std::string& transitions, const std::string& placement = "") {
        // `placement` is spliced in ahead of "components" and must therefore end with its own
        // comma when it is not empty. `transitions` follows the last component, and its comma is
        // added here only when there is something to separate, as JSON allows no trailing one.
        assets.Write(path, R"({"root": {"name": "Popup", )" + placement + R"( "components": [
            {"type": "platform.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "platform.UiGroup"},
            {"type": "Test.JournalConfirm", "txtMsg": {"object": "Panel/Message"},
             "btnYes": {"object": "Panel/Yes"}, "btnNo": {"object": "Panel/No"}})" +
                                   (transitions.empty() ? "" : ",") + transitions + R"(],
          "children": [{"name": "Panel", "components": [
              {"type": "platform.RectTransform", "sizeDelta": [600, 400]},
              {"type": "platform.RoundedImage", "radius": 40}], "children": [
            {"name": "Message", "components": [
              {"type": "platform.RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [500, 100]},
              {"type": "platform.UiText"}]},
            {"name": "Yes", "components": [
              {"type": "platform.RectTransform", "anchoredPosition": [-150, -120], "sizeDelta": [200, 100]},
              {"type": "platform.Image"}, {"type": "platform.Button"}]},
            {"name": "No", "components": [
              {"type": "platform.RectTransform", "anchoredPosition": [150, -120], "sizeDelta": [200, 100]},
              {"type": "platform.Image"}, {"type": "platform.Button"}]}]}]}})");
    }

    // Anchors at the parent's opposite corners with no extra size make the rectangle fill its
    // parent.
    static void Stretch(platform::RectTransform& rect) {
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
    }

    // Returns the template's own root, from which PopupHelper makes a clone. It is not a popup
    // itself.
    platform::SceneObject* Template(const std::string& path) {
        return &platform::AssetDatabase::Of(runtime).LoadTemplate(path)->Root();
    }

    // A popup named `name` from `path`, its events noted in the journal.
    JournalConfirm& Open(const std::string& name, const std::string& path = "Templates/Confirm") {
        JournalConfirm& popup = Halcor::PopupHelper::Create<JournalConfirm>(Template(path));
        popup.Owner().SetName(name);
        // Subscribing after Create is early enough: OnShow comes in a later frame, even for a
        // template without transitions.
        popup.OnShow += Note(name + ".OnShow");
        popup.OnClose += Note(name + ".OnClose");
        popup.OnClosed += Note(name + ".OnClosed");
        popup.OnConfirm += Callback<bool>::From(this, [this, name](bool yes) {
            journal.push_back(name + ".OnConfirm(" + (yes ? "true" : "false") + ")");
        });
        return popup;
    }
    // The entry is captured by value, because the callback runs long after the caller's string is
    // gone.
    Callback<> Note(std::string entry) {
        return Callback<>::From(this, [this, entry] { journal.push_back(entry); });
    }
    // Opens and waits until it is shown, with the journal emptied.
    JournalConfirm& OpenShown(const std::string& name, const std::string& path = "Templates/Confirm") {
        JournalConfirm& popup = Open(name, path);
        // 0.5 s is 32 frames, past the 0.4 s opening. The clear then drops the HandleShow and
        // OnShow entries.
        Seconds(0.5);
        journal.clear();
        return popup;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }
    // Rounds to the nearest whole frame: 0.1 s is 6.4 frames and runs 6, 0.4 s is 25.6 and runs
    // 26. Less than half a frame runs none.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    void Back() {
        // Input is injected first and a frame run after it, so the journal already shows the
        // effect when this returns. Each press therefore also moves time on by 1/64 s.
        Ui().InjectBack();
        Frames(1);
    }
    void Tap(platform::vec2 at) {
        // Press and release at the same point within one frame make a complete click.
        Ui().InjectPointer(0, at, platform::PointerAction::Down);
        Ui().InjectPointer(0, at, platform::PointerAction::Up);
        Frames(1);
    }
    // Hands over the entries and leaves the journal empty, so the next check starts from nothing.
    Journal Take() { return std::exchange(journal, {}); }

    platform::UiSystem& Ui() { return runtime.Extension<platform::UiSystem>(); }
    platform::SceneObject& PopupRoot() { return *_popupRoot; }

    Journal journal;  // before the runtime, which raises the last OnClosed as it goes
    // Also has to stay ahead of the runtime, whose initializer reads the folder's path and which
    // is destroyed before the folder.
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};

private:
    platform::SceneObject* _popupRoot = nullptr;
};

}  // namespace popup_test
