// One row of the song list (and of the end popups' suggestions): the song's title, artist, stars and
// best score, and a button that plays it, or first asks for a rewarded video when the song is locked
// behind one. The row's disc spins while its song is the selected one, and the row's selection mark,
// when its template has one, shows with it.
#pragma once

#include "songs/SongConfig.h"

#include "assets/FieldCodec.h"
#include "core/Event.h"
#include "core/TypeName.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/singletons/CachedBehaviour.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/UiText.h"

#include <optional>
#include <vector>

namespace Lyrant {

class SongData;

class SongItemUI : public Halcor::CachedBehaviour {
    RW_TYPE_NAME("Lyrant.SongItemUI");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // Fills the row for `songConfig` (creating the song's progress record on first use).
    void Construct(const SongConfig& songConfig);

    // The song the row shows, once constructed.
    const SongConfig* Config() const { return _config ? &*_config : nullptr; }
    platform::Button* PlayButton() const { return _btnPlay.Get(); }
    bool DiscPlaying() const;

    void Button_OnClick();
    void PlaySong();
    void SongLoader_OnLoadSongComplete();

    static void Describe(platform::StructFields<SongItemUI>& fields) {
        fields.Field("txtSongName", &SongItemUI::_txtSongName)
            .Field("txtSongAuthor", &SongItemUI::_txtSongAuthor)
            .Field("txtScore", &SongItemUI::_txtScore)
            .Field("stars", &SongItemUI::_stars)
            .Field("btnPlay", &SongItemUI::_btnPlay)
            .Field("autoRotateDisc", &SongItemUI::_autoRotateDisc)
            .Field("objSelected", &SongItemUI::_objSelected);
    }

protected:
    // Checks that the template set every part; hooks the button and the song loader.
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void PlayDisc();

    platform::Ref<platform::UiText> _txtSongName;
    platform::Ref<platform::UiText> _txtSongAuthor;
    platform::Ref<platform::UiText> _txtScore;
    std::vector<platform::Ref<platform::Image>> _stars;
    platform::Ref<platform::Button> _btnPlay;
    platform::Ref<Halcor::AutoTransform> _autoRotateDisc;
    // Optional: shown while the row's song is the selected one.
    platform::Ref<platform::SceneObject> _objSelected;

    std::optional<SongConfig> _config;
    SongData* _data = nullptr;
    platform::Event<>::Token _clickToken = 0;
};

}  // namespace Lyrant
