/*
 * Song rows are filled at creation, while the result waits for Construct, which the popup's opener
 * must call with the stars and score.
 */
#include "game/flow/WinGameUI.h"

#include "game/flow/SongSuggestions.h"
#include "game/track/Catalogues.h"
#include "songs/DataManager.h"

#include "ui/Image.h"
#include "ui/UiText.h"

#include <string>

namespace Rillway {

void WinGameUI::OnCreate() { FillSongSuggestions(_songItemUIs); }

void WinGameUI::Construct(int star, int score) {
    for (std::size_t i = 0; i < _imgStars.size(); ++i) {
        if (platform::Image* image = _imgStars[i].Get()) {
            // With star = 2, images 0 and 1 are lit and the third is not.
            image->SetSprite(static_cast<int>(i) < star ? SpriteFactory::StarOn() : SpriteFactory::StarOff());
        }
    }
    if (platform::UiText* text = _txtScore.Get()) text->SetText(std::to_string(score));
    // Read from the saved progress, so the score must be recorded before this call.
    const int highscore = Lyrant::DataManager::DataProgress().GetSongData(-1).Highscore();
    if (platform::UiText* text = _txtHighscore.Get()) text->SetText(std::to_string(highscore));
}

}  // namespace Rillway
