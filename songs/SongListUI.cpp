/*
 * Builds the menu's rows once, at creation, by cloning one template for each song and then another
 * for each refused folder. On the first frame it goes through the content's children again, finds
 * the selected song's row by its number and the first refused row by its component, and moves the
 * scroll view to them.
 */
#include "songs/SongListUI.h"

#include "songs/BlueprintFactory.h"
#include "songs/DataManager.h"
#include "songs/OwnSongs.h"
#include "songs/RefusedSongUI.h"
#include "songs/SongItemUI.h"
#include "songs/SongLoader.h"

#include "framework/util/SceneObjectExtensions.h"
#include "ui/ScrollRect.h"

namespace Lyrant {

void SongListUI::OnCreate() {
    if (!_content) FailField("content", "the list needs the transform its rows are made under", TypeName);
    platform::SceneObject* row = BlueprintFactory::SongItemUI();
    // The template is checked once here, because the loop below uses the component of each clone
    // without testing it.
    if (!row->GetComponent<SongItemUI>()) {
        FailField("content", "the song row's template \"" + row->Name() + "\" has no Lyrant.SongItemUI on its root", TypeName);
    }
    for (const SongConfig& song : OwnSongs::MenuSongs()) {
        platform::SceneObject& clone = Halcor::SceneObjectExtensions::Create(*row, &_content->GetTransform(), false);
        clone.GetComponent<SongItemUI>()->Construct(song);
    }
    // Without refused folders, their template is neither fetched nor checked.
    if (OwnSongs::Refused().empty()) return;
    platform::SceneObject* refused = BlueprintFactory::RefusedSongUI();
    if (!refused->GetComponent<RefusedSongUI>()) {
        FailField("content", "the refused song's template \"" + refused->Name() + "\" has no Lyrant.RefusedSongUI on its root",
                  TypeName);
    }
    for (const RefusedSong& song : OwnSongs::Refused()) {
        platform::SceneObject& clone = Halcor::SceneObjectExtensions::Create(*refused, &_content->GetTransform(), false);
        clone.GetComponent<RefusedSongUI>()->Construct(song.folder, song.reason);
    }
}

void SongListUI::OnFirstFrame() {
    platform::Transform* view = _content->GetTransform().Parent();
    auto* scroll = view ? view->Owner().GetComponent<platform::ScrollRect>() : nullptr;
    // The scroll view is looked for on the content's direct parent only. An empty menu has no song
    // that could be the selected one.
    if (!scroll || OwnSongs::MenuSongs().empty()) return;
    const SongConfig& selected = SongLoader::SongConfig();
    platform::RectTransform* selectedRow = nullptr;
    platform::RectTransform* firstRefused = nullptr;
    for (platform::Transform* child : _content->GetTransform().Children()) {
        auto* item = child->Owner().GetComponent<SongItemUI>();
        auto* rect = child->Owner().GetComponent<platform::RectTransform>();
        // Rows are told apart by their components, so a child of the content that is neither kind
        // is passed over.
        if (item && rect && item->Config() && item->Config()->Index() == selected.Index()) selectedRow = rect;
        if (!firstRefused && rect && child->Owner().GetComponent<RefusedSongUI>()) firstRefused = rect;
    }
    // With one of the player's own songs selected, the folders refused beside them come into view
    // too, as far as the selected row stays in view.
    if (firstRefused && selected.IsOwn()) scroll->ScrollIntoView(*firstRefused);
    // The order matters: the later scroll decides the final position, so the selected row has the
    // last word.
    if (selectedRow) scroll->ScrollIntoView(*selectedRow);
}

}  // namespace Lyrant
