// The "end" section of the run report: how the last game ended ("win" or "lose", or null while it has
// not), whether the rider was revived, the end's events in order with their simulated seconds
// (Game_End, Game_ReviveBegin, Game_Revive and each end-of-game popup as it opens), and the song's
// best score and stars as saved.
#pragma once

#include "framework/popups/PopupBehaviour.h"
#include "scene/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {
class Runtime;
}

class EndReport {
public:
    // Listens from every game scene's load on; each game scene starts the section anew.
    explicit EndReport(platform::Runtime& runtime);

    void Fill(nlohmann::json& report) const;

    // Notes the end-of-game popups that have opened since the last look; a probe in the game scene
    // calls it after every frame's updates.
    void LookForPopups();

private:
    void Listen();
    void Record(std::string name);

    platform::Runtime& _runtime;
    bool _inGame = false;
    std::string _course;  // empty while the game goes on
    bool _revived = false;
    nlohmann::json _events = nlohmann::json::array();
    std::vector<platform::Ref<Halcor::PopupBehaviour>> _seenPopups;
};
