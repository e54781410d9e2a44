// The win popup's content: the stars of the game, its score and the song's best score, and rows of
// songs to play next, drawn from the catalogue when the popup is made.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "songs/SongItemUI.h"
#include "ui/Image.h"
#include "ui/UiText.h"

#include <vector>

namespace Rillway {

class WinGameUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.WinGameUI");

public:
    // Star image i shows an earned star when i < `star`; the labels show `score` and the selected
    // song's best score, as the end of the game has just recorded it.
    void Construct(int star, int score);

    static void Describe(platform::StructFields<WinGameUI>& fields) {
        fields.Field("imgStars", &WinGameUI::_imgStars)
            .Field("txtScore", &WinGameUI::_txtScore)
            .Field("txtHighscore", &WinGameUI::_txtHighscore)
            .Field("songItemUIs", &WinGameUI::_songItemUIs);
    }

protected:
    // Fills the song suggestions.
    void OnCreate() override;

private:
    std::vector<platform::Ref<platform::Image>> _imgStars;
    platform::Ref<platform::UiText> _txtScore;
    platform::Ref<platform::UiText> _txtHighscore;
    std::vector<platform::Ref<Lyrant::SongItemUI>> _songItemUIs;
};

}  // namespace Rillway
