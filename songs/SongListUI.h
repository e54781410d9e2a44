// The song list of the menu: at its creation one row per song of the catalogue, in catalogue order,
// then one per song of the player's own and one per own song folder that was refused, under its
// content; on its first frame, when the content sits in a scroll view, the row of the selected song
// is scrolled into view (with the first refused folder's row, when the selection is one of the
// player's own songs and both fit).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/SceneObject.h"

namespace Lyrant {

class SongListUI : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.SongListUI");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    static void Describe(platform::StructFields<SongListUI>& fields) { fields.Field("content", &SongListUI::_content); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    platform::Ref<platform::SceneObject> _content;  // the object whose transform holds the rows
};

}  // namespace Lyrant
