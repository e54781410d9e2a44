/*
 * Follows the end of a game by two routes: listeners on the message bus note the end and the
 * revive, and a probe object in the scene looks each frame for popups that announce themselves in
 * no event here. Both feed one list of events, which Fill writes out with the course and the saved
 * best. Each load of a scene with an end-of-game handler clears the state and sets up both routes
 * again.
 */
#include "EndReport.h"

#include "game/flow/EndGameHandler.h"
#include "game/flow/EndGameUI.h"
#include "songs/DataManager.h"

#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "scene/Runtime.h"

#include <algorithm>

using Halcor::GameEvent;
using Halcor::Messenger;

namespace {

// In every game scene: after the frame's updates and tweens it looks at the popups that opened.
class EndReportProbe : public platform::Behaviour {
    RW_TYPE_NAME("App.EndReportProbe");

public:
    void Watch(EndReport& report) { _report = &report; }

protected:
    void OnLateUpdate() override {
        if (_report) _report->LookForPopups();
    }

private:
    EndReport* _report = nullptr;
};

const char* CourseName(Rillway::EndGameHandler::Course course) {
    switch (course) {
        case Rillway::EndGameHandler::Course::Win: return "win";
        case Rillway::EndGameHandler::Course::Lose: return "lose";
        case Rillway::EndGameHandler::Course::None: break;
    }
    // Course::None comes out as an empty string, which Fill turns into null.
    return "";
}

}  // namespace

EndReport::EndReport(platform::Runtime& runtime) : _runtime(runtime) {
    // After the code is loaded, so that this subscriber comes after the bus's own clean-up.
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded, [this, &runtime] {
        // The hook, the listeners and the probe all keep a pointer to this object, so it must stay
        // in place while the runtime loads scenes and runs frames.
        runtime.sceneLoaded.Subscribe([this](platform::Scene&, platform::LoadSceneMode) { Listen(); });
    });
}

void EndReport::Listen() {
    // A scene without the handler, such as a menu, returns before the reset, so the last game's
    // results can still be reported from there.
    if (!_runtime.FindObjectOfType<Rillway::EndGameHandler>()) return;
    _inGame = true;
    _course.clear();
    _revived = false;
    _events = nlohmann::json::array();
    _seenPopups.clear();
    Messenger::AddListener(GameEvent::Game_End, Callback<>::From(this, [this] { Record("Game_End"); }));
    Messenger::AddListener(GameEvent::Game_ReviveBegin, Callback<>::From(this, [this] { Record("Game_ReviveBegin"); }));
    Messenger::AddListener(GameEvent::Game_Revive, Callback<>::From(this, [this] {
        _revived = true;
        Record("Game_Revive");
    }));
    _runtime.CreateObject("End Report").AddComponent<EndReportProbe>().Watch(*this);
}

void EndReport::Record(std::string name) {
    // An event is a pair such as ["Game_Revive", 12.5].
    _events.push_back(nlohmann::json::array({std::move(name), _runtime.GetTime().realtimeSinceStartup}));
}

void EndReport::LookForPopups() {
    // The course is copied while the handler exists, so that Fill can fall back on it once the
    // handler's scene is gone.
    if (const auto* handler = _runtime.FindObjectOfType<Rillway::EndGameHandler>()) _course = CourseName(handler->GetCourse());
    for (Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) {
        if (!popup->GetComponent<Rillway::EndGameUI>()) continue;
        // A popup stays on the stack for many frames, so it is recorded only at its first sight.
        // The match is by object and not by name: a second popup of the same name is an event of
        // its own.
        const auto seen = std::find_if(_seenPopups.begin(), _seenPopups.end(), [popup](const auto& ref) { return ref.Get() == popup; });
        if (seen != _seenPopups.end()) continue;
        _seenPopups.emplace_back(popup);
        Record(popup->Owner().Name());
    }
}

void EndReport::Fill(nlohmann::json& report) const {
    if (!_inGame) return;
    std::string course = _course;
    // A handler that is still there is asked again, since its course may have changed after the
    // probe's last look.
    if (const auto* handler = _runtime.FindObjectOfType<Rillway::EndGameHandler>()) course = CourseName(handler->GetCourse());
    // Read without making the song's record: a report changes nothing that is saved.
    const Lyrant::DataProgress& progress = Lyrant::DataManager::DataProgress();
    const auto& records = progress.SongDatas();
    const auto found = records.find(progress.SongIndex());
    nlohmann::json best = {{"score", found != records.end() ? found->second.Highscore() : 0},
                           {"stars", found != records.end() ? found->second.Star() : 0}};
    report["end"] = {{"course", course.empty() ? nlohmann::json(nullptr) : nlohmann::json(course)},
                     {"revived", _revived},
                     {"events", _events},
                     {"best", std::move(best)}};
}
