#include "GameRide.h"

#include "game/flow/AutoPlayer.h"
#include "game/track/TrackGenerator.h"

#include "Registration.h"
#include "assets/AssetDatabase.h"
#include "core/Random.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "ui/UiOverlay.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace bench {

namespace {
// Frames of one ride before it starts again: well before the end of the shortest slide.
constexpr long long kRideFrames = 3000;
}  // namespace

GameRide::GameRide(int width, int height)
    : _dataFolder(std::filesystem::temp_directory_path() / ("rillway-game-ride-" + std::to_string(::getpid()))) {
    // A data folder of the ride's own, so that a benchmark neither reads nor overwrites the player's
    // saves and every run starts from none; the song is fetched into it from the song host.
    std::filesystem::remove_all(_dataFolder);
    std::filesystem::create_directories(_dataFolder);
    platform::DataFolder::SetPath(_dataFolder);
    platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(RILLWAY_SONGS_DIR));
    if (width > 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        _window = std::make_unique<platform::Window>("Rillway bench", width, height);
        _renderer = std::make_unique<platform::Renderer>(_window->Handle());
    }
    RegisterTypes();
    Rillway::TrackGenerator::SetSongSecondsOverride(std::nullopt);
    _runtime = std::make_unique<platform::Runtime>(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    InstallStartupHooks(*_runtime);
    if (_renderer) {
        _renderer->Install(*_runtime);
        platform::InstallUiOverlay(*_renderer, *_runtime);
    }
    platform::Random::Seed(7);  // the same slide and the same ride on every run
    _runtime->Boot(1);
    _runtime->CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
}

GameRide::~GameRide() {
    _runtime->Shutdown();
    _runtime.reset();
    _renderer.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void GameRide::SkipTo(double seconds) {
    if (_renderer) _renderer->SetDrawing(false);
    while (_runtime->GetTime().realtimeSinceStartup + 1e-9 < seconds) _runtime->RunFrame(kFrame);
    if (_renderer) _renderer->SetDrawing(true);
    _restartAt = seconds;
    _frames = 0;
}

void GameRide::Frame() {
    _runtime->RunFrame(kFrame);
    ++_frames;
}

bool GameRide::NeedsRestart() const {
    return _frames >= kRideFrames;
}

void GameRide::Finish() {
    if (_renderer) _renderer->Finish();
}

void GameRide::Restart() {
    _frames = 0;
    platform::Random::Seed(7);
    if (_renderer) _renderer->SetDrawing(false);
    _runtime->LoadSceneNow(1);
    _runtime->CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
    const double end = _runtime->GetTime().realtimeSinceStartup + _restartAt;
    while (_runtime->GetTime().realtimeSinceStartup + 1e-9 < end) _runtime->RunFrame(kFrame);
    if (_renderer) _renderer->SetDrawing(true);
}

}  // namespace bench
