// The rillway executable: reads the command line, boots the scene runtime on the packaged resources,
// and runs frames in a window or headless until the run is over, then writes the report.
#include "AudioReport.h"
#include "EndReport.h"
#include "ErrorScreen.h"
#include "Options.h"
#include "Registration.h"
#include "ReplayPlayer.h"
#include "ReplayRecorder.h"
#include "ReplaySession.h"
#include "Report.h"
#include "GameReport.h"
#include "SettingsReport.h"
#include "ServicesReport.h"
#include "SlideReport.h"
#include "SongReport.h"

#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAutoPlayer.h"
#include "game/track/TrackGenerator.h"

#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "songs/AdsManager.h"
#include "songs/DataManager.h"
#include "songs/OwnSongs.h"
#include "songs/SongFactory.h"
#include "songs/SongListUI.h"
#include "songs/SongLoader.h"

#include "ads/HouseAdNetwork.h"
#include "attribution/LocalAttribution.h"
#include "core/RuntimePlatform.h"
#include "io/NetworkReachability.h"

#include "assets/AssetDatabase.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "core/Random.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "io/WebRequests.h"
#include "render/Renderer.h"
#include "render/Screenshot.h"
#include "scene/Runtime.h"
#include "haptics/SdlRumble.h"
#include "ui/Screen.h"
#include "ui/UiOverlay.h"
#include "ui/UiSystem.h"
#include "window/GlDriverPreload.h"
#include "window/Window.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <malloc.h>
#include <signal.h>
#include <unistd.h>

namespace {

// When the program's own code began, once the libraries were loaded: the start of the time to the first
// drawn frame that a verbose run prints.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

constexpr double kHeadlessFrame = 1.0 / 60.0;
// A simulated frame's length on the clock, for the frames that keep to it.
constexpr auto kPacedFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kHeadlessFrame));
// The signal that asks the run to end (SIGINT or SIGTERM), 0 until one comes. The frame loops end at
// the next frame; a run that does not get there within kSignalGrace seconds (a long load) is ended
// from the signal handlers, as is a second signal.
volatile std::sig_atomic_t interrupted = 0;
constexpr unsigned kSignalGrace = 2;

extern "C" void OnStopSignal(int signal) {
    if (interrupted) _exit(128 + interrupted);
    interrupted = signal;
    alarm(kSignalGrace);
}

extern "C" void OnGraceOver(int) { _exit(128 + interrupted); }

void InstallSignalHandlers() {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = OnStopSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    action.sa_handler = OnGraceOver;
    sigaction(SIGALRM, &action, nullptr);
}

// The exit code of a run that ended for a signal, or `code`.
int ExitCode(int code) { return interrupted ? 128 + interrupted : code; }

std::filesystem::path FindAssets(const Options& options, const char* argv0) {
    if (options.assetsDir) return *options.assetsDir;
    // An installed layout keeps the resources next to the executable; a build tree uses the sources.
    std::error_code error;
    auto beside = std::filesystem::weakly_canonical(std::filesystem::path(argv0), error).parent_path() / "assets";
    if (!error && std::filesystem::is_directory(beside / "Scenes")) return beside;
    return RILLWAY_ASSETS_DIR;
}

// --background-at: the application goes to the background at the frame that reaches the given second
// and comes back at the next one, as a window that loses focus and regains it.
class BackgroundTrip {
public:
    explicit BackgroundTrip(const Options& options) : _at(options.backgroundAt) {}
    void AfterFrame(platform::Runtime& runtime) {
        if (!_at || _stage > 1) return;
        if (_stage == 1) {
            runtime.SetApplicationPaused(false);
            _stage = 2;
        } else if (runtime.GetTime().realtimeSinceStartup + 1e-9 >= *_at) {
            runtime.SetApplicationPaused(true);
            _stage = 1;
        }
    }

private:
    std::optional<double> _at;
    int _stage = 0;
};

bool RunIsOver(const platform::Runtime& runtime, const Options& options, const platform::TimeState& time) {
    if (interrupted || runtime.QuitRequested()) return true;
    if (options.frames && time.frameCount >= *options.frames) return true;
    if (options.seconds && time.realtimeSinceStartup + 1e-9 >= *options.seconds) return true;
    return false;
}

// A replay waits between two frames for the song's downloads under way, so that a download takes no
// frames at all: the load, held back to the frame it completed at in the recording, then completes at
// that frame however slow the network or however empty the cache. Window events are still taken.
void AwaitSongDownloads(platform::Runtime& runtime, const Options& options, platform::Window* window) {
    if (!options.replay) return;
    auto& web = runtime.Extension<platform::WebRequests>();
    while (!interrupted && !runtime.QuitRequested() && Lyrant::SongLoader::Loading() && web.RunningCount() > 0) {
        if (window) window->PumpEvents(runtime);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        web.Poll();
    }
}

void RunHeadless(platform::Runtime& runtime, const Options& options) {
    auto& time = runtime.GetTime();
    if (!options.frames && !options.seconds) {
        std::fprintf(stderr, "rillway: running headless until stopped (Ctrl+C); --frames or --seconds set a limit\n");
    }
    // Simulated frames run far ahead of the clock; while a web request is under way they keep to it, so
    // that a download takes as many frames as it would on a device instead of seeming endless.
    auto& web = runtime.Extension<platform::WebRequests>();
    BackgroundTrip trip(options);
    while (!RunIsOver(runtime, options, time)) {
        AwaitSongDownloads(runtime, options, nullptr);
        const auto start = std::chrono::steady_clock::now();
        runtime.RunFrame(kHeadlessFrame);
        trip.AfterFrame(runtime);
        if (web.RunningCount() > 0) std::this_thread::sleep_until(start + kPacedFrame);
    }
}

// A run that is recorded or replayed keeps to the simulated clock, 1/60 s a frame, paced to real time,
// so that its frames are those of any replay of it, headless or not.
void RunWindowed(platform::Runtime& runtime, const Options& options, platform::Window& window) {
    using Clock = std::chrono::steady_clock;
    auto& time = runtime.GetTime();
    auto last = Clock::now();
    BackgroundTrip trip(options);
    const bool simulatedClock = options.record || options.replay;
    while (!RunIsOver(runtime, options, time)) {
        AwaitSongDownloads(runtime, options, &window);
        auto frameStart = Clock::now();
        window.PumpEvents(runtime);
        runtime.RunFrame(simulatedClock ? kHeadlessFrame : std::chrono::duration<double>(frameStart - last).count());
        trip.AfterFrame(runtime);
        last = frameStart;
        window.Present();
        if (time.frameCount == 1) {
            platform::Log::Info("app", "the first frame was drawn {:.1f} ms after the start",
                                std::chrono::duration<double, std::milli>(Clock::now() - kProgramStart).count());
        }
        if (simulatedClock) {
            std::this_thread::sleep_until(frameStart + kPacedFrame);
        } else if (time.targetFrameRate > 0) {
            auto budget = std::chrono::duration<double>(1.0 / time.targetFrameRate);
            std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(budget));
        }
    }
}

// Runs simulated frames up to the screenshot's time, drawing only the last half second (the particles
// are simulated all along), then writes the last frame.
void RunScreenshot(platform::Runtime& runtime, const Options& options, platform::Window& window,
                   platform::Renderer& renderer) {
    auto& time = runtime.GetTime();
    constexpr double kDrawnLead = 0.5;
    auto& web = runtime.Extension<platform::WebRequests>();
    BackgroundTrip trip(options);
    for (;;) {
        AwaitSongDownloads(runtime, options, &window);
        const auto start = std::chrono::steady_clock::now();
        window.PumpEvents(runtime);
        renderer.SetDrawing(time.realtimeSinceStartup + kHeadlessFrame + kDrawnLead >= options.screenshotAt);
        runtime.RunFrame(kHeadlessFrame);
        trip.AfterFrame(runtime);
        // A download under way takes the frames it would take on a device, as in a headless run.
        if (web.RunningCount() > 0) std::this_thread::sleep_until(start + kPacedFrame);
        if (time.realtimeSinceStartup + 1e-9 >= options.screenshotAt || interrupted || runtime.QuitRequested()) break;
        window.Present();
    }
    // The frame is read before the window presents it: after a swap the drawn buffer is undefined.
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    renderer.ReadFrame(pixels, width, height);
    platform::WritePng(*options.screenshot, width, height, pixels);
    std::fprintf(stderr, "rillway: wrote %s (%dx%d, frame %lld at %.2f s)\n", options.screenshot->string().c_str(),
                 width, height, time.frameCount, time.realtimeSinceStartup);
}

// After a content error in a window: the error on screen until a key, the window's close or a signal;
// with --screenshot, that screen is the picture written.
void ShowErrorScreen(platform::Runtime& runtime, const Options& options, platform::Window& window,
                     platform::Renderer& renderer, const std::string& message) {
    int width = 0;
    int height = 0;
    window.DrawableSize(width, height);
    BuildErrorScreen(runtime, message, width, height);
    renderer.SetDrawing(true);
    bool keyPressed = false;
    auto token = window.onSdlEvent.Subscribe([&keyPressed](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) keyPressed = true;
    });
    using Clock = std::chrono::steady_clock;
    for (int frame = 0; !keyPressed && !interrupted && !runtime.QuitRequested(); ++frame) {
        const auto start = Clock::now();
        window.PumpEvents(runtime);
        runtime.RunFrame(kHeadlessFrame);
        if (options.screenshot && frame >= 1) {
            // The frame is read before the window presents it: after a swap the drawn buffer is undefined.
            std::vector<std::uint8_t> pixels;
            renderer.ReadFrame(pixels, width, height);
            platform::WritePng(*options.screenshot, width, height, pixels);
            std::fprintf(stderr, "rillway: wrote %s (the error screen)\n", options.screenshot->string().c_str());
            break;
        }
        window.Present();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(33));
    }
    window.onSdlEvent.Unsubscribe(token);
}

// The build list of the resources folder, with the scene to start from in it; a bad --assets or
// --scene is an OptionError.
void CheckScenes(platform::Runtime& runtime, const Options& options) {
    const platform::AssetDatabase& assets = platform::AssetDatabase::Of(runtime);
    const std::filesystem::path& root = assets.Root();
    if (!assets.Exists("Scenes/BuildList")) {
        std::string problem = "no build list in " + root.string() + " (looked for " +
                              (root / "Scenes/BuildList.json").string() + ")";
        if (options.assetsDir) throw OptionError("--assets " + options.assetsDir->string() + ": " + problem);
        throw platform::ContentError(problem);
    }
    const auto scenes = static_cast<int>(runtime.BuildList().size());
    if (options.scene >= scenes) {
        throw OptionError("--scene " + std::to_string(options.scene) + ": the build list has " + std::to_string(scenes) +
                          " scenes (0 to " + std::to_string(scenes - 1) + ")");
    }
}

// --song: the song at place `song` of the menu (the catalogue's songs, then the player's own) becomes
// the selected one, as if the player had picked it before; a place past the menu is an OptionError.
void SelectSong(int song) {
    const auto count = static_cast<int>(Lyrant::OwnSongs::MenuSongs().size());
    if (song >= count) {
        throw OptionError("--song " + std::to_string(song) + ": the menu has " + std::to_string(count) + " songs (0 to " +
                          std::to_string(count - 1) + ")");
    }
    Lyrant::DataManager::DataProgress().SetSongIndex(song);
}

void ReportWatchedAd(bool watched) {
    platform::Log::Info("app", "the rewarded video asked for with --watch-ad answered: {}", watched ? "watched" : "not watched");
}

// Asks the ad gateway for a rewarded video once the run has lasted `seconds`.
platform::Routine WatchAdAt(double seconds) {
    co_await platform::RealSeconds(seconds);
    Lyrant::AdsManager::ShowVideo(Callback<bool>(&ReportWatchedAd));
}

// Opens the window and its renderer; false, said on the console, when there is no display or no
// OpenGL to draw with.
bool OpenWindow(const Options& options, std::unique_ptr<platform::Window>& window,
                std::unique_ptr<platform::Renderer>& renderer) {
    try {
        window = std::make_unique<platform::Window>("Rillway", options.width, options.height);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway: %s\nrillway: run with --headless to play without a window\n", error.what());
        return false;
    }
    try {
        renderer = std::make_unique<platform::Renderer>(window->Handle());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway: %s\nrillway: run with --headless to play without drawing\n", error.what());
        return false;
    }
    return true;
}

int Run(const Options& given, const char* argv0) {
    CheckOptionPaths(given);
    // A replay's own options take the place of the command line's; its data folder is its own.
    Options options = given;
    std::optional<ReplaySession> replay;
    if (options.replay) replay.emplace(options);
    // A player's console holds what needs attention; the run's story is there on request.
    if (!options.verbose) platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    if (options.seed) platform::Random::Seed(*options.seed);
    const std::filesystem::path dataFolder = options.dataDir ? *options.dataDir : platform::DataFolder::Default();
    platform::DataFolder::SetPath(replay ? replay->MakeDataFolder(dataFolder) : dataFolder);
    if (options.platformCode) platform::Application::SetPlatformCode(*options.platformCode);
    platform::Network::SetReachable(!options.offline);

    // Made after the runtime's checks but taken down after the runtime; the driver's load (see below)
    // outlives the window.
    std::optional<platform::GlDriverPreload> driver;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;

    // The two outside SDKs: the house-ad network and the local attribution SDK. They outlive the runtime.
    platform::HouseAdNetwork houseAds;
    platform::ScopedAdMediation adsInstalled(houseAds);
    platform::LocalAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled(attribution);

    RegisterTypes();
    if (options.songSeconds) Rillway::TrackGenerator::SetSongSecondsOverride(static_cast<float>(*options.songSeconds));
    platform::Runtime runtime(platform::AssetDatabase::At(FindAssets(options, argv0)));
    CheckScenes(runtime, options);
    if (replay) replay->CheckContent(platform::AssetDatabase::Of(runtime).Root());
    if (options.song) SelectSong(*options.song);

    // Without a display the run ends here, before anything starts; with one, the window opens once the
    // first scene has booted and the driver has loaded.
    if (!options.headless) {
        driver.emplace();
        if (!driver->HasDisplay() && !OpenWindow(options, window, renderer)) return 1;
    }

    InstallStartupHooks(runtime);
    // The first scene boots on the size the window is asked for; the drawable's size takes its place
    // once the window is open, as when the window is resized.
    if (!options.headless) {
        platform::Screen::SetSize(options.width, options.height);
    } else if (replay) {
        platform::Screen::SetSize(replay->File().screenWidth, replay->File().screenHeight);
    }
    // Sound: the device in a window (silence when there is none), nothing headless; a capture mixes
    // every sample either way, headless on the simulated clock.
    auto& audio = runtime.Extension<platform::AudioSystem>();
    try {
        audio.Open({.device = !options.headless && !options.screenshot, .capture = options.audioCapture});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway: %s\n", error.what());
        return 1;
    }
    // The OpenGL driver loads while the first scene boots. The sound opens before: what it loads would
    // wait for the driver's libraries otherwise.
    if (driver) driver->Load();
    // The autoplay joins every game scene, as a finger on the screen; in the menu it picks the selected
    // song once, the first time the menu opens.
    if (options.autoplay) {
        Rillway::AutoPlayMode mode = *options.autoplay == "miss"     ? Rillway::AutoPlayMode::Miss
                                     : *options.autoplay == "strike" ? Rillway::AutoPlayMode::Strike
                                                                     : Rillway::AutoPlayMode::Good;
        const Rillway::ReviveAnswer revive = options.revive == "watch"     ? Rillway::ReviveAnswer::Watch
                                             : options.revive == "timeout" ? Rillway::ReviveAnswer::Timeout
                                                                           : Rillway::ReviveAnswer::Decline;
        runtime.sceneLoaded.Subscribe([&runtime, mode, revive, picked = false](platform::Scene&, platform::LoadSceneMode) mutable {
            if (Rillway::TrackGenerator::Instance()) {
                auto& player = runtime.CreateObject("Auto Play").AddComponent<Rillway::AutoPlayer>();
                player.SetMode(mode);
                player.SetReviveAnswer(revive);
            } else if (!picked && runtime.FindObjectOfType<Lyrant::SongListUI>()) {
                picked = true;
                runtime.CreateObject("Auto Play").AddComponent<Rillway::MenuAutoPlayer>();
            }
        });
    }
    std::optional<ReplayRecorder> recorder;
    if (options.record) {
        recorder.emplace(runtime, RecordingHead(options, platform::AssetDatabase::Of(runtime).Root(), dataFolder,
                                                platform::Screen::Width(), platform::Screen::Height()));
    }
    std::optional<ReplayPlayer> player;
    if (replay) player.emplace(runtime, replay->File());
    GameReport gameReport(runtime);
    EndReport endReport(runtime);
    MusicReport musicReport(runtime);

    RunReport report;
    report.AddContributor([&runtime, &options](nlohmann::json& json) {
        const auto& time = runtime.GetTime();
        json["frames"] = time.frameCount;
        json["seconds"] = time.realtimeSinceStartup;
        json["scene"] = runtime.ActiveScene().BuildIndex();
        json["sceneName"] = runtime.ActiveScene().Name();
        json["headless"] = options.headless;
        json["seed"] = options.seed ? nlohmann::json(*options.seed) : nlohmann::json(nullptr);
        json["hookErrors"] = runtime.HookErrorCount();
        json["timeScale"] = time.timeScale;
        nlohmann::json popups = nlohmann::json::array();
        for (const Halcor::PopupBehaviour* popup : Halcor::PopupBehaviour::PopupStack()) popups.push_back(popup->Owner().Name());
        json["popups"] = std::move(popups);
    });
    report.AddContributor(&ReportSlide);
    report.AddContributor(&ReportAudio);
    report.AddContributor(&ReportSettings);
    report.AddContributor([&gameReport](nlohmann::json& json) { gameReport.Fill(json); });
    report.AddContributor([&endReport](nlohmann::json& json) { endReport.Fill(json); });
    report.AddContributor(&ReportServices);
    report.AddContributor(&ReportSong);
    report.AddContributor(&ReportMenu);
    report.AddContributor([&musicReport](nlohmann::json& json) { musicReport.Fill(json); });
    // Broken content ends the run wherever it shows: in the first scene's load, in a later one, or in play.
    std::optional<std::string> contentError;
    auto contentFailed = [&contentError](const platform::ContentError& error) {
        contentError = error.what();
        std::fprintf(stderr, "rillway: %s\n", error.what());
    };
    try {
        runtime.Boot(options.scene);
    } catch (const platform::ContentError& error) {
        contentFailed(error);
    }

    if (driver && !window) {
        driver->Wait();
        if (!OpenWindow(options, window, renderer)) return 1;
    }

    std::unique_ptr<platform::SdlRumble> rumble;
    if (renderer) {
        renderer->UseProgramCache(platform::DataFolder::Path() / "programs");
        renderer->Install(runtime);
        platform::InstallUiOverlay(*renderer, runtime);
        if (recorder) recorder->SetScreen(platform::Screen::Width(), platform::Screen::Height());
        // A rumble where the player has a controller or a haptic device.
        rumble = std::make_unique<platform::SdlRumble>();
    }
    if (window) {
        // Pointers, fingers and the back key reach the UI; in a replay the presses come from the file.
        window->onSdlEvent.Subscribe([&runtime, &rumble, replaying = replay.has_value()](const SDL_Event& event) {
            if (!replaying) runtime.Extension<platform::UiSystem>().HandleSdlEvent(event);
            rumble->HandleSdlEvent(event);
        });
        window->onFunctionKey.Subscribe([&renderer](int key) {
            if (key == 3) renderer->ToggleStats();
            // F4 pulls the network cable and plugs it back in.
            if (key == 4) {
                platform::Network::SetReachable(!platform::Network::Reachable());
                platform::Log::Info("app", "the network is {}", platform::Network::Reachable() ? "back" : "gone");
            }
        });
        // The space bar presses a finger where the autoplay would.
        window->onHoldKey.Subscribe([&runtime, replaying = replay.has_value()](bool down) {
            if (replaying) return;
            runtime.Extension<platform::UiSystem>().InjectPointer(platform::kKeyboardPointerId,
                                                                  Rillway::AutoPlayer::FingerPosition(),
                                                                  down ? platform::PointerAction::Down : platform::PointerAction::Up);
        });
    }

    if (!contentError) {
        try {
            if (options.watchAdAt) runtime.StartRoutine(WatchAdAt(*options.watchAdAt));
            if (window && options.screenshot) {
                RunScreenshot(runtime, options, *window, *renderer);
            } else if (window) {
                RunWindowed(runtime, options, *window);
            } else {
                RunHeadless(runtime, options);
            }
        } catch (const platform::ContentError& error) {
            contentFailed(error);
        }
    }

    if (recorder) {
        try {
            recorder->Write(*options.record);
            std::fprintf(stderr, "rillway: wrote the replay %s (%lld frames)\n", options.record->string().c_str(),
                         runtime.GetTime().frameCount);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "rillway: %s\n", error.what());
        }
    }
    if (contentError) report.AddContributor([&contentError](nlohmann::json& json) { json["error"] = *contentError; });
    // The report reads the scenes, so it is made before they go; the quit (which saves the player's
    // data) comes before it is written, so that nothing is lost should writing it fail.
    nlohmann::json summary = report.Build();
    runtime.Shutdown();
    if (options.report) RunReport::Write(summary, *options.report);
    if (contentError && window) {
        ShowErrorScreen(runtime, options, *window, *renderer, *contentError);
        runtime.Shutdown();
    }
    audio.Close();
    if (options.audioCapture) std::fprintf(stderr, "rillway: wrote %s\n", options.audioCapture->string().c_str());
    if (runtime.HookErrorCount() > 0) {
        std::fprintf(stderr, "rillway: %d errors were logged during the run\n", runtime.HookErrorCount());
    }
    if (player && !player->Divergence().empty()) {
        std::fprintf(stderr, "rillway: replay %s left the recording: %s\n", options.replay->string().c_str(),
                     player->Divergence().c_str());
        return ExitCode(2);
    }
    return ExitCode(contentError ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for every thread. glibc gives each thread that allocates a heap of its own, and what a
    // thread freed stays with its heap; the threads here (the driver's, the sound's, the driver's load)
    // allocate little, and their heaps kept about 3 MB of a window's memory in holes. The frame and the
    // simulation take no longer for it.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Options options;
    try {
        options = ParseOptions(arguments);
        // Songs come from the host named on the command line, else from the folder the build made them in.
        platform::SongHost::SetBaseAddress(options.songHost ? *options.songHost
                                                            : platform::SongHost::FileAddress(RILLWAY_SONGS_DIR));
    } catch (const OptionError& error) {
        std::fprintf(stderr, "rillway: %s\n", error.what());
        return 2;
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "rillway: --song-host: %s\n", error.what());
        return 2;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    InstallSignalHandlers();
    try {
        return Run(options, argv[0]);
    } catch (const OptionError& error) {
        std::fprintf(stderr, "rillway: %s\n", error.what());
        return 2;
    } catch (const ReplayError& error) {
        std::fprintf(stderr, "rillway: %s\n", error.what());
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway: %s\n", error.what());
        return ExitCode(1);
    }
}
