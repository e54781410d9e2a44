/*
 * Drives the loading popup between two states, loading and error, with _showsError telling which
 * one is on. SongLoader's events and the retry button switch the state, while OnUpdate polls
 * SongLoader's progress during loading. The _shown values remember what is on screen so that the
 * widgets are touched only on a change. Each widget is optional and is checked before use.
 */
#include "songs/LoadSongHandler.h"

#include "songs/SongLoader.h"

#include "framework/transitions/SceneTransitionManager.h"

#include <fmt/format.h>

namespace Lyrant {

void LoadSongHandler::OnCreate() {
    // Both listeners are in place before OnFirstFrame starts the load. OnDestroyed removes them
    // with callbacks built from the same object and method.
    SongLoader::OnLoadSongComplete += Callback<>::Of(this, &LoadSongHandler::SongLoader_OnLoadSongComplete);
    SongLoader::OnLoadSongError += Callback<>::Of(this, &LoadSongHandler::SongLoader_OnLoadSongError);
    ShowLoading();
    if (_btnRetry) _btnRetry->onClick.Subscribe([this] { ButtonRetry_OnClick(); });
}

void LoadSongHandler::OnFirstFrame() { SongLoader::Load(-1); }

void LoadSongHandler::OnDestroyed() {
    SongLoader::OnLoadSongComplete -= Callback<>::Of(this, &LoadSongHandler::SongLoader_OnLoadSongComplete);
    SongLoader::OnLoadSongError -= Callback<>::Of(this, &LoadSongHandler::SongLoader_OnLoadSongError);
}

void LoadSongHandler::ShowLoading() {
    _showsError = false;
    if (_loadingDisc) _loadingDisc->Play();
    if (_btnRetry) _btnRetry->Owner().SetActive(false);
    if (_txtMain) _txtMain->SetText(StrLoading);
    if (_objBack) _objBack->SetActive(false);
    // Neither value can come from real progress, so the ShowProgress below refreshes both widgets.
    // The text needs -2 because -1 already stands for "no size known", and an old text would then
    // stay.
    _shownPermille = -1;
    _shownTenthsOfMb = -2;
    ShowProgress();
}

void LoadSongHandler::ShowError() {
    // Stops OnUpdate from writing progress over the error state.
    _showsError = true;
    if (_loadingDisc) _loadingDisc->Pause();
    if (_btnRetry) _btnRetry->Owner().SetActive(true);
    if (_txtMain) _txtMain->SetText(StrError);
    if (_objBack) _objBack->SetActive(true);
    if (_txtProgress) _txtProgress->SetText("");
    _shownTenthsOfMb = -1;
}

void LoadSongHandler::OnUpdate() {
    if (!_showsError) ShowProgress();
}

void LoadSongHandler::ShowProgress() {
    const SongLoader::Progress progress = SongLoader::GetProgress();
    // Texts change only when what they show does, so that a frame allocates nothing.
    const int permille = static_cast<int>(progress.fraction * 1000.0f);
    if (permille != _shownPermille) {
        _shownPermille = permille;
        if (_progressFill) _progressFill->SetFillAmount(progress.fraction);
    }
    if (!_txtProgress) return;
    // Tenths of a megabyte received, or -1 while no download of a known size runs.
    const bool sized = progress.downloading > 0 && progress.bytesTotal > 0;
    // For example, 2,100,000 bytes received give 21, shown as "2.1".
    const std::int64_t tenths = sized ? static_cast<std::int64_t>(progress.bytesReceived / 100000) : -1;
    if (tenths == _shownTenthsOfMb) return;
    _shownTenthsOfMb = tenths;
    _txtProgress->SetText(sized ? fmt::format("{:.1f} of {:.1f} MB", static_cast<double>(progress.bytesReceived) / 1e6,
                                              static_cast<double>(progress.bytesTotal) / 1e6)
                                : std::string());
}

void LoadSongHandler::ButtonRetry_OnClick() {
    // The loading state comes first: if Load reported an error before returning, a later
    // ShowLoading would hide it.
    ShowLoading();
    SongLoader::Load(-1);
}

void LoadSongHandler::SongLoader_OnLoadSongComplete() { Halcor::SceneTransitionManager::LoadScene(GameSceneIndex); }

void LoadSongHandler::SongLoader_OnLoadSongError() { ShowError(); }

}  // namespace Lyrant
