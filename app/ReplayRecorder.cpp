/*
 * Collects a run's input and finished song loads in memory and writes them as a replay file at the
 * end. Pointer events pass through Pointer to Keep, back keys go straight to Keep, which enforces
 * the input limit, and loads are added by the loader's completion callback. Entries are stamped
 * with the runtime's frame count, and Write cuts input and loads to the same last frame.
 */
#include "ReplayRecorder.h"

#include "ContentDigest.h"

#include "songs/SongCache.h"
#include "songs/SongLoader.h"

#include "core/Format.h"
#include "scene/Runtime.h"
#include "ui/UiSystem.h"

#include <algorithm>
#include <cstdio>

// Empty when no song is set. If the stems cannot be digested, the error text takes the digest's
// place instead of an exception reaching the load callback.
std::string DigestLoadedStems() {
    const Lyrant::SongConfig* song = Lyrant::SongLoader::LoadingSong();
    if (!song) return {};
    std::vector<std::filesystem::path> files;
    for (int j = 0; j < Lyrant::SongConfig::StemCount; ++j) {
        files.push_back(Lyrant::SongCache::PathOf(platform::FormatComposite("{0}_{1}", song->Name(), j)));
    }
    try {
        return DigestFiles(files);
    } catch (const std::exception& error) {
        return std::string("unreadable: ") + error.what();
    }
}

ReplayRecorder::ReplayRecorder(platform::Runtime& runtime, ReplayFile header) : _runtime(runtime), _replay(std::move(header)) {
    auto& ui = runtime.Extension<platform::UiSystem>();
    ui.pointerDelivered = [this](int pointerId, const platform::vec2& position, platform::PointerAction action) {
        Pointer(pointerId, position.x, position.y, static_cast<int>(action));
    };
    ui.backDelivered = [this] { Keep({.frame = _runtime.GetTime().frameCount, .kind = ReplayInput::Kind::Back}); };
    _onLoaded = Callback<>::From(this, [this] {
        const Lyrant::SongConfig* song = Lyrant::SongLoader::LoadingSong();
        if (!song || _replay.loads.size() >= ReplayFile::kMaxLoads) return;
        _replay.loads.push_back({.frame = _runtime.GetTime().frameCount,
                                 .index = Lyrant::SongLoader::LoadingIndex(),
                                 .title = song->Name(),
                                 .stems = DigestLoadedStems()});
    });
    Lyrant::SongLoader::OnLoadSongComplete += _onLoaded;
}

// The callbacks capture this object and have to be detached before its members go.
ReplayRecorder::~ReplayRecorder() {
    Lyrant::SongLoader::OnLoadSongComplete -= _onLoaded;
    auto& ui = _runtime.Extension<platform::UiSystem>();
    ui.pointerDelivered = nullptr;
    ui.backDelivered = nullptr;
}

// Tracks which pointers are pressed to tell drags from hovering. For one pointer, the sequence
// move, down, move, up, move keeps only down, move, up.
void ReplayRecorder::Pointer(int pointerId, float x, float y, int action) {
    const auto kind = static_cast<platform::PointerAction>(action);
    const bool down = std::find(_down.begin(), _down.end(), pointerId) != _down.end();
    ReplayInput input{.frame = _runtime.GetTime().frameCount, .pointer = pointerId, .x = x, .y = y};
    switch (kind) {
        case platform::PointerAction::Down:
            // A repeated press is recorded again but listed once.
            if (!down) _down.push_back(pointerId);
            input.kind = ReplayInput::Kind::Down;
            break;
        case platform::PointerAction::Up:
            std::erase(_down, pointerId);
            input.kind = ReplayInput::Kind::Up;
            break;
        case platform::PointerAction::Move:
            // A pointer that hovers moves nothing in the game; the next press brings its own place.
            if (!down) return;
            input.kind = ReplayInput::Kind::Move;
            break;
    }
    Keep(input);
}

// With 500000 events held, one more at frame 9000 sets the end to frame 8999, and nothing is added
// from then on.
void ReplayRecorder::Keep(const ReplayInput& input) {
    if (_full) return;
    if (_replay.input.size() >= ReplayFile::kMaxInput) {
        // The replay ends before the frame whose input it can no longer hold.
        _full = input.frame - 1;
        return;
    }
    _replay.input.push_back(input);
}

void ReplayRecorder::Write(const std::filesystem::path& file) {
    _replay.frames = _full ? *_full : _runtime.GetTime().frameCount;
    // The frame that hit the limit may have been partly kept. In the case above, events of frame
    // 9000 already in the list go too, so no frame replays with half its input.
    std::erase_if(_replay.input, [this](const ReplayInput& input) { return input.frame > _replay.frames; });
    std::erase_if(_replay.loads, [this](const ReplayLoad& load) { return load.frame > _replay.frames; });
    WriteReplay(_replay, file);
    if (_full) {
        std::fprintf(stderr, "rillway: the run had more input than a replay holds; %s ends at frame %lld\n",
                     file.string().c_str(), _replay.frames);
    }
}
