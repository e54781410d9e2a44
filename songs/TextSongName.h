// A text label that shows the selected song's title, and shows it again after every completed song
// load. TextSongNameFull shows "title - artist".
#pragma once

#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "ui/UiText.h"

#include <string>

namespace Lyrant {

class SongConfig;

class TextSongName : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.TextSongName");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    void SongLoader_OnLoadSongComplete();

protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;
    // What the label shows for a song.
    virtual std::string TextOf(const SongConfig& song) const;

private:
    void Show();

    platform::Ref<platform::UiText> _text;
    bool _listening = false;
};

class TextSongNameFull : public TextSongName {
    RW_TYPE_NAME("Lyrant.TextSongNameFull");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    static inline const std::string Format = "{0} - {1}";

protected:
    std::string TextOf(const SongConfig& song) const override;
};

}  // namespace Lyrant
