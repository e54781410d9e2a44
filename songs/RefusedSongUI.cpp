/*
 * Puts a refused folder's name and reason into the row's two texts; Construct relies on the check
 * at creation that both are set.
 */
#include "songs/RefusedSongUI.h"

namespace Lyrant {

void RefusedSongUI::OnCreate() {
    if (!_txtFolder) FailField("txtFolder", "the row's template must set it", TypeName);
    if (!_txtReason) FailField("txtReason", "the row's template must set it", TypeName);
}

void RefusedSongUI::Construct(const std::string& folder, const std::string& reason) {
    _folder = folder;
    _reason = reason;
    _txtFolder->SetText(folder);
    _txtReason->SetText(reason);
}

}  // namespace Lyrant
