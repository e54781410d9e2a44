// Keeps the UI rectangle of its own object on the part of the screen that notches and rounded corners
// leave free: it sets the rectangle's anchors from the screen's safe area, again whenever the safe
// area, the screen size or the orientation changes.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/Object.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"

namespace Halcor {

class SafeArea : public platform::Behaviour {
    RW_TYPE_NAME("Halcor.SafeArea");

public:
    // Applies the safe area when it, the screen size or the orientation differs from the last application.
    void Refresh();
    // The screen's safe area in pixels from the lower-left corner, as the platform reports it.
    platform::ScreenRect GetSafeArea() const;
    // Sets the panel's anchors to `r` (after the conform rules); the offsets are left as they are.
    void ApplySafeArea(platform::ScreenRect r);

    platform::RectTransform* Panel() const { return _panel.Get(); }
    const platform::ScreenRect& LastSafeArea() const { return _lastSafeArea; }
    const glm::ivec2& LastScreenSize() const { return _lastScreenSize; }
    platform::ScreenOrientation LastOrientation() const { return _lastOrientation; }

    bool ConformX() const { return _conformX; }
    void SetConformX(bool conform) { _conformX = conform; }
    bool ConformY() const { return _conformY; }
    void SetConformY(bool conform) { _conformY = conform; }
    bool Logging() const { return _logging; }
    void SetLogging(bool logging) { _logging = logging; }

    static void Describe(platform::StructFields<SafeArea>& fields) {
        fields.Field("conformX", &SafeArea::_conformX)
            .Field("conformY", &SafeArea::_conformY)
            .Field("logging", &SafeArea::_logging);
    }

protected:
    // Without a UI rectangle on its object, logs an error and destroys the object.
    void OnCreate() override;
    void OnUpdate() override { Refresh(); }

private:
    platform::Ref<platform::RectTransform> _panel;
    platform::ScreenRect _lastSafeArea;
    glm::ivec2 _lastScreenSize{0, 0};
    platform::ScreenOrientation _lastOrientation = platform::ScreenOrientation::AutoRotation;
    bool _conformX = true;
    bool _conformY = true;
    bool _logging = false;
};

}  // namespace Halcor
