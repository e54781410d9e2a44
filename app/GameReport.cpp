/*
 * Keeps running totals of a play session from bus events, and joins them in Fill with what can be
 * read from the scene at that moment: the rider, the slide's points and the score. Listen runs
 * after each scene load and subscribes again without clearing the totals, so they add up over all
 * the games of a run. Some events mean something only in relation to earlier ones, which is what
 * the pending hit and the death flag are for.
 */
#include "GameReport.h"

#include "game/flow/ComboManager.h"
#include "game/flow/ScoreManager.h"
#include "game/slider/SliderPlayer.h"
#include "game/track/TrackGenerator.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"

#include <glm/geometric.hpp>

#include <algorithm>

using Halcor::GameEvent;
using Halcor::Messenger;

GameReport::GameReport(platform::Runtime& runtime) {
    // After the code is loaded, so that this subscriber comes after the bus's own clean-up.
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded, [this, &runtime] {
        // The subscription and the listeners keep a pointer to this object, so it must outlive the
        // scenes' loading and play.
        runtime.sceneLoaded.Subscribe([this](platform::Scene&, platform::LoadSceneMode) { Listen(); });
    });
}

void GameReport::Listen() {
    auto& runtime = platform::Runtime::Current();
    // Taken at load, before play begins, as the point that the movement before the start is
    // measured from.
    if (auto* player = runtime.FindObjectOfType<Rillway::SliderPlayer>()) _riderAtLoad = player->CacheTransform().Position();
    Messenger::AddListener(GameEvent::Game_Start, Callback<>::From(this, [this, &runtime] {
        // Only the first start of the run is kept; later games leave both values as they are.
        if (_gameStartAt) return;
        _gameStartAt = runtime.GetTime().realtimeSinceStartup;
        if (auto* player = runtime.FindObjectOfType<Rillway::SliderPlayer>()) {
            _movedBeforeStart = glm::distance(player->CacheTransform().Position(), _riderAtLoad);
        }
    }));
    Messenger::AddListener(GameEvent::Player_JumpUp, Callback<bool>::From(this, [this](bool success) {
        _jumpLog.push_back(success);
    }));
    if (auto* combo = platform::Runtime::Current().FindObjectOfType<Rillway::ComboManager>()) {
        // The combo manager is looked up at each load, and the maximum is kept here, so it
        // outlasts a combo that falls back.
        combo->OnComboChanged += Callback<int>::From(this, [this](int value) { _comboMax = std::max(_comboMax, value); });
    }
    Messenger::AddListener(GameEvent::Player_HitEnemy, Callback<>::From(this, [this] {
        ++_rivalsHit;
        _hitPending = true;
    }));
    Messenger::AddListener(GameEvent::Game_AddScore, Callback<int>::From(this, [this](int) {
        // A rival's points follow its hit; every other addition in play is a coin.
        if (_hitPending) {
            _hitPending = false;
        } else {
            ++_coins;
        }
    }));
    Messenger::AddListener(GameEvent::Game_End, Callback<>::From(this, [this] {
        auto* player = platform::Runtime::Current().FindObjectOfType<Rillway::SliderPlayer>();
        // A declined revive ends the game a second time for the same death.
        if (player && player->IsDead() && !_dead) {
            ++_deaths;
            _dead = true;
        }
    }));
    // Once the rider is revived, its next death counts again.
    Messenger::AddListener(GameEvent::Game_Revive, Callback<>::From(this, [this] { _dead = false; }));
    Messenger::AddListener(GameEvent::Player_LastJumpStart,
                           Callback<glm::vec3, glm::vec3>::From(this, [this](glm::vec3, glm::vec3) { _lastJumpStarted = true; }));
    Messenger::AddListener(GameEvent::Player_LastJumpEnd, Callback<float>::From(this, [this](float distance) {
        _lastJumpDistance = distance;
    }));
}

void GameReport::Fill(nlohmann::json& report) const {
    auto* player = platform::Runtime::Current().FindObjectOfType<Rillway::SliderPlayer>();
    Rillway::TrackGenerator* generator = Rillway::TrackGenerator::Instance();
    // Without a rider or a track nothing at all is written, not even the score or the start time.
    if (!player || !generator) return;

    // Peaks behind the rider, as the slide and the rider's place show them.
    int peaksPassed = 0;
    if (platform::SplinePath* path = generator->SplinePath()) {
        const auto& types = Rillway::TrackGenerator::TrackPointTypes();
        const float riderZ = player->CacheTransform().Position().z;
        // The point types and the path's points are matched by index, so the shorter of the two
        // sets the limit. Progress is read along z: with peaks at 40, 90 and 150 and the rider at
        // 100, two are passed.
        const int count = std::min(static_cast<int>(types.size()), path->PointCount());
        for (int i = 0; i < count; ++i) {
            if (types[static_cast<std::size_t>(i)] == Rillway::TrackPointType::BumpPeak && path->GetPoint(i).position.z < riderZ) {
                ++peaksPassed;
            }
        }
    }
    const int good = static_cast<int>(std::count(_jumpLog.begin(), _jumpLog.end(), true));
    std::string end = "running";
    // The latest stage is tested first, since the last jump's flag stays set after the landing.
    // The test is whether a distance exists, so a jump of 0 still counts as a splashdown.
    if (_lastJumpDistance) {
        end = "splashdown";
    } else if (_lastJumpStarted) {
        end = "lastJump";
    } else if (_dead) {
        end = "dead";
    }
    report["game"] = {
        {"end", end},
        {"jumps", {{"good", good}, {"missed", static_cast<int>(_jumpLog.size()) - good}}},
        {"peaksPassed", peaksPassed},
        {"coins", _coins},
        {"rivalsHit", _rivalsHit},
        {"deaths", _deaths},
        {"power", player->Power()},
        {"lastJumpDistance", _lastJumpDistance ? nlohmann::json(*_lastJumpDistance) : nlohmann::json(nullptr)},
        {"jumpLog", _jumpLog},
    };
    // The score keys go to the top level of the report, beside "game", and are left out when the
    // scene has no score manager.
    if (auto* score = platform::Runtime::Current().FindObjectOfType<Rillway::ScoreManager>()) {
        report["score"] = score->Score();
        report["stars"] = score->Star();
        report["goal"] = score->ScoreGoal();
        report["starPower"] = score->StarPower();
        report["comboMax"] = _comboMax;
    }
    report["gameStartAt"] = _gameStartAt ? nlohmann::json(*_gameStartAt) : nlohmann::json(nullptr);
    // This has to follow the assignment of report["game"] above, which replaces the whole object.
    report["game"]["movedBeforeStart"] = _movedBeforeStart ? nlohmann::json(*_movedBeforeStart) : nlohmann::json(nullptr);
}
