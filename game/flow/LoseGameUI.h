// The lose popup's content: rows of songs to play next, drawn from the catalogue when the popup is
// made. Its buttons (play again, back to the menu) are the stock scene buttons of its template.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "songs/SongItemUI.h"

#include <vector>

namespace Rillway {

class LoseGameUI : public platform::Behaviour {
    RW_TYPE_NAME("Rillway.LoseGameUI");

public:
    static void Describe(platform::StructFields<LoseGameUI>& fields) {
        fields.Field("songItemUIs", &LoseGameUI::_songItemUIs);
    }

protected:
    // Fills the song suggestions.
    void OnCreate() override;

private:
    std::vector<platform::Ref<Lyrant::SongItemUI>> _songItemUIs;
};

}  // namespace Rillway
