/*
 * Replays a recording by hooking the UI's input step and the song loader's completion. FeedFrame
 * hands over the recorded events that are due, while the completion hold and Loaded walk the
 * recorded loads with a shared index. A mismatch goes to Diverge, which keeps the reason and asks
 * the runtime to quit. The recording is held by reference and must outlive the player.
 */
#include "ReplayPlayer.h"

#include "ReplayRecorder.h"

#include "songs/SongLoader.h"

#include "scene/Runtime.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

ReplayPlayer::ReplayPlayer(platform::Runtime& runtime, const ReplayFile& replay) : _runtime(runtime), _replay(replay) {
    runtime.Extension<platform::UiSystem>().beforeInput = [this] { FeedFrame(); };
    // True holds a completion back. With a load recorded at frame 120 it is true at 119 and false
    // from 120 on; after the last recorded load nothing is held.
    Lyrant::SongLoader::SetCompletionHold([this] {
        return _loads < _replay.loads.size() && _runtime.GetTime().frameCount < _replay.loads[_loads].frame;
    });
    _onLoaded = Callback<>::From(this, [this] { Loaded(); });
    Lyrant::SongLoader::OnLoadSongComplete += _onLoaded;
}

// The hooks capture this object, so they have to be gone before it is.
ReplayPlayer::~ReplayPlayer() {
    Lyrant::SongLoader::OnLoadSongComplete -= _onLoaded;
    Lyrant::SongLoader::SetCompletionHold(nullptr);
    _runtime.Extension<platform::UiSystem>().beforeInput = nullptr;
}

void ReplayPlayer::FeedFrame() {
    const long long frame = _runtime.GetTime().frameCount;
    auto& ui = _runtime.Extension<platform::UiSystem>();
    // A screen of another size than the recording's (a window the desktop made larger) gets the same
    // places in proportion.
    const platform::vec2 scale = platform::Screen::Size() /
                                 platform::vec2(static_cast<float>(_replay.screenWidth), static_cast<float>(_replay.screenHeight));
    // Events have to be in frame order, since the first one still in the future stops the loop. An
    // overdue one is delivered late, not dropped.
    for (; _next < _replay.input.size() && _replay.input[_next].frame <= frame; ++_next) {
        const ReplayInput& input = _replay.input[_next];
        // A 1080x1920 recording on a 540x960 screen has a scale of 0.5, so (600, 1000) lands at
        // (300, 500).
        const platform::vec2 position = platform::vec2(input.x, input.y) * scale;
        switch (input.kind) {
            case ReplayInput::Kind::Down: ui.InjectPointer(input.pointer, position, platform::PointerAction::Down); break;
            case ReplayInput::Kind::Up: ui.InjectPointer(input.pointer, position, platform::PointerAction::Up); break;
            case ReplayInput::Kind::Move: ui.InjectPointer(input.pointer, position, platform::PointerAction::Move); break;
            case ReplayInput::Kind::Back: ui.InjectBack(); break;
        }
    }
}

void ReplayPlayer::Loaded() {
    const long long frame = _runtime.GetTime().frameCount;
    if (_loads >= _replay.loads.size()) {
        Diverge("a song load completed at frame " + std::to_string(frame) + " where the recording has none");
        return;
    }
    const ReplayLoad& recorded = _replay.loads[_loads++];
    const Lyrant::SongConfig* song = Lyrant::SongLoader::LoadingSong();
    const std::string title = song ? song->Name() : std::string();
    // The song is compared first, then its bytes, then the frame, so timing is reported only for
    // the right song.
    if (Lyrant::SongLoader::LoadingIndex() != recorded.index || title != recorded.title) {
        Diverge("the song is \"" + title + "\" (catalogue entry " + std::to_string(Lyrant::SongLoader::LoadingIndex()) +
                "), the recording's \"" + recorded.title + "\" (entry " + std::to_string(recorded.index) + ")");
    } else if (const std::string stems = DigestLoadedStems(); stems != recorded.stems) {
        Diverge("the stems of \"" + title + "\" are not the recording's (digest " + stems + ", recorded " + recorded.stems + ")");
    } else if (frame != recorded.frame) {
        Diverge("\"" + title + "\" finished loading at frame " + std::to_string(frame) + ", after the recording's frame " +
                std::to_string(recorded.frame) + " (a slower disk, or a song cache without it: the song is in the cache now, play the replay again)");
    }
}

void ReplayPlayer::Diverge(std::string what) {
    // Later differences may merely follow from the first, so that one is kept.
    if (!_divergence.empty()) return;
    _divergence = std::move(what);
    _runtime.RequestQuit();
}
