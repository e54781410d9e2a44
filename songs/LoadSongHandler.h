// The song-loading popup: it loads the selected song on its first frame and, once the five stems are
// ready, moves on to the game scene. While loading it spins its disc and shows how far the download
// has come; a failed load stops the disc and shows the retry and back buttons, and a retry loads again
// (the stems already cached come from the cache).
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "framework/behaviours/AutoTransform.h"
#include "scene/Behaviour.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/UiText.h"

#include <cstdint>
#include <string>

namespace Lyrant {

class LoadSongHandler : public platform::Behaviour {
    RW_TYPE_NAME("Lyrant.LoadSongHandler");

public:
    static inline const std::string StrLoading = "Loading";
    static inline const std::string StrError = "Failed to load song";
    // The scene the popup leads to: the game.
    static constexpr int GameSceneIndex = 1;

    void ButtonRetry_OnClick();
    void SongLoader_OnLoadSongComplete();
    void SongLoader_OnLoadSongError();

    bool ShowsError() const { return _showsError; }

    static void Describe(platform::StructFields<LoadSongHandler>& fields) {
        fields.Field("btnRetry", &LoadSongHandler::_btnRetry)
            .Field("objBack", &LoadSongHandler::_objBack)
            .Field("txtMain", &LoadSongHandler::_txtMain)
            .Field("loadingDisc", &LoadSongHandler::_loadingDisc)
            .Field("txtProgress", &LoadSongHandler::_txtProgress)
            .Field("progressFill", &LoadSongHandler::_progressFill);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void ShowLoading();
    void ShowError();
    void ShowProgress();

    platform::Ref<platform::Button> _btnRetry;
    platform::Ref<platform::SceneObject> _objBack;
    platform::Ref<platform::UiText> _txtMain;
    platform::Ref<Halcor::AutoTransform> _loadingDisc;
    // Optional: the download's progress as text ("2.1 of 4.8 MB") and as an image's fill.
    platform::Ref<platform::UiText> _txtProgress;
    platform::Ref<platform::Image> _progressFill;

    bool _showsError = false;
    int _shownPermille = -1;
    std::int64_t _shownTenthsOfMb = -2;  // -2: nothing shown yet
};

}  // namespace Lyrant
