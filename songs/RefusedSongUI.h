// The row of a song folder of the player's that the menu refused: the folder's name and why it is not
// a song (which file, and what is wrong with it). It has no play button: a refused song is not played.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "ui/UiText.h"

#include <string>

namespace Lyrant {

class RefusedSongUI : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.RefusedSongUI");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    void Construct(const std::string& folder, const std::string& reason);
    const std::string& Folder() const { return _folder; }
    const std::string& Reason() const { return _reason; }

    static void Describe(platform::StructFields<RefusedSongUI>& fields) {
        fields.Field("txtFolder", &RefusedSongUI::_txtFolder).Field("txtReason", &RefusedSongUI::_txtReason);
    }

protected:
    void OnCreate() override;

private:
    platform::Ref<platform::UiText> _txtFolder;
    platform::Ref<platform::UiText> _txtReason;
    std::string _folder;
    std::string _reason;
};

}  // namespace Lyrant
