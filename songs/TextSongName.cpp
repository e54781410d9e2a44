/*
 * Writes the selected song's text into the UiText of the same object, on the first frame and again
 * whenever a song load completes. A subclass changes only the wording, through TextOf.
 */
#include "songs/TextSongName.h"

#include "songs/SongLoader.h"

#include "core/Format.h"

namespace Lyrant {

void TextSongName::OnFirstFrame() {
    _text = GetComponent<platform::UiText>();
    if (!_text) FailField("", "a song's name is shown on a platform.UiText of the same object, and it has none");
    SongLoader::OnLoadSongComplete += Callback<>::Of(this, &TextSongName::SongLoader_OnLoadSongComplete);
    _listening = true;
    Show();
}

void TextSongName::OnDestroyed() {
    // Takes back only a subscription that OnFirstFrame got as far as making.
    if (_listening) SongLoader::OnLoadSongComplete -= Callback<>::Of(this, &TextSongName::SongLoader_OnLoadSongComplete);
}

void TextSongName::SongLoader_OnLoadSongComplete() { Show(); }

void TextSongName::Show() {
    if (platform::UiText* text = _text.Get()) text->SetText(TextOf(SongLoader::SongConfig()));
}

std::string TextSongName::TextOf(const SongConfig& song) const { return song.Name(); }

std::string TextSongNameFull::TextOf(const SongConfig& song) const {
    // The title "A" by "B" reads "A - B".
    return platform::FormatComposite(Format, song.Name(), song.Author());
}

}  // namespace Lyrant
