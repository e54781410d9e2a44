/*
 * Shows one song and turns a click into the choice of it. Construct copies the song and ties the
 * row to its saved progress, from which the stars, the score and the button's picture are taken. A
 * click plays the song at once or after a rewarded video; playing stores the selection and opens
 * the loading popup. When a load completes, the row compares itself with the selection again, so
 * the spinning disc moves from the old row to the new one.
 */
#include "songs/SongItemUI.h"

#include "songs/AdsManager.h"
#include "songs/BlueprintFactory.h"
#include "songs/DataManager.h"
#include "songs/OwnSongs.h"
#include "songs/SongLoader.h"
#include "songs/SpriteFactory.h"

#include "framework/popups/PopupHelper.h"

#include <string>

namespace Lyrant {

void SongItemUI::OnCreate() {
    CachedBehaviour::OnCreate();
    const std::pair<const char*, bool> parts[] = {{"txtSongName", !_txtSongName.Empty()},
                                                  {"txtSongAuthor", !_txtSongAuthor.Empty()},
                                                  {"txtScore", !_txtScore.Empty()},
                                                  {"btnPlay", !_btnPlay.Empty()},
                                                  {"autoRotateDisc", !_autoRotateDisc.Empty()}};
    for (const auto& [field, set] : parts) {
        if (!set) FailField(field, "the row's template must set it", TypeName);
    }
    for (const auto& star : _stars) {
        if (!star) FailField("stars", "every star slot must name an image of the row", TypeName);
    }
    _clickToken = _btnPlay->onClick.Subscribe([this] { Button_OnClick(); });
    // The loader's event is static and outlives the row, so OnDestroyed has to take this callback
    // off again.
    SongLoader::OnLoadSongComplete += Callback<>::Of(this, &SongItemUI::SongLoader_OnLoadSongComplete);
}

void SongItemUI::OnDestroyed() {
    SongLoader::OnLoadSongComplete -= Callback<>::Of(this, &SongItemUI::SongLoader_OnLoadSongComplete);
    if (_btnPlay) _btnPlay->onClick.Unsubscribe(_clickToken);
    CachedBehaviour::OnDestroyed();
}

void SongItemUI::Construct(const SongConfig& songConfig) {
    _config = songConfig;
    // The row points at the progress record itself, so that the unlock in PlaySong is written
    // there; the record must stay in place while the row uses it.
    _data = &DataManager::DataProgress().GetSongData(songConfig);
    _txtSongName->SetText(songConfig.Name());
    _txtSongAuthor->SetText(songConfig.Author());
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        // With 2 stars, slots 0 and 1 are lit and any later ones stay off.
        _stars[i]->SetSprite(static_cast<int>(i) < _data->Star() ? SpriteFactory::StarSmallOn() : SpriteFactory::StarSmallOff());
    }
    _txtScore->SetText(std::to_string(_data->Highscore()));
    if (auto* image = _btnPlay->Owner().GetComponent<platform::Image>()) {
        const bool locked = songConfig.UnlockMethod() == UnlockType::Ads && !_data->Unlocked();
        image->SetSprite(locked ? SpriteFactory::SongUnlockAds() : SpriteFactory::SongPlay());
    }
    PlayDisc();
}

void SongItemUI::PlayDisc() {
    // Songs are compared by number, which holds wherever the row stands in a list. Before
    // Construct there is no song, and the row counts as not selected.
    const bool selected = _config && _config->Index() == SongLoader::SongConfig().Index();
    if (selected) {
        _autoRotateDisc->Play();
    } else {
        _autoRotateDisc->Pause();
    }
    if (_objSelected) _objSelected->SetActive(selected);
}

bool SongItemUI::DiscPlaying() const { return _autoRotateDisc && _autoRotateDisc->Tween().IsPlaying(); }

void SongItemUI::SongLoader_OnLoadSongComplete() { PlayDisc(); }

void SongItemUI::Button_OnClick() {
    if (!_config || !_data) return;
    if (_config->UnlockMethod() != UnlockType::Ads || _data->Unlocked()) {
        PlaySong();
        return;
    }
    // The answer may come after the row is gone (the video outlives a scene change): then it is dropped.
    platform::Ref<SongItemUI> row(this);
    AdsManager::ShowVideo(Callback<bool>::From(this, [row](bool rewarded) {
        if (rewarded && row) row->PlaySong();
    }));
}

void SongItemUI::PlaySong() {
    // This marks free songs as well, on their first play.
    _data->SetUnlocked(true);
    // A catalogue song is selected by its slot; an own song by its place after the catalogue.
    DataManager::DataProgress().SetSongIndex(_config->IsOwn() ? OwnSongs::PlaceOf(*_config) : _config->Index() - 1);
    // The popup comes after the selection is stored, because SongLoader takes the selected song
    // from the progress.
    Halcor::PopupHelper::Create(BlueprintFactory::PopupLoadSong());
}

}  // namespace Lyrant
