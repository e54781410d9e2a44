// Building blocks for UI tests: a runtime with a screen of known size and helpers that add canvases
// and rectangles.
#pragma once

#include "scene/Runtime.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>

namespace ui_testing {

using namespace platform;

inline constexpr double kFrame = 1.0 / 60.0;

class UiScene : public ::testing::Test {
protected:
    UiScene() {
        Screen::SetSize(1080, 1920);
        Screen::ResetSafeArea();
        Screen::ResetOrientation();
    }

    SceneObject& AddCanvas(const std::string& name, int sortOrder = 0) {
        SceneObject& object = runtime.CreateObject(name);
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // A rectangle with both anchors at the lower left of its parent: `min` and `size` in canvas units.
    SceneObject& AddRect(const std::string& name, SceneObject& parent, vec2 min, vec2 size) {
        SceneObject& object = runtime.CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition(min);
        rect.SetSizeDelta(size);
        return object;
    }

    UiSystem& Ui() { return runtime.Extension<UiSystem>(); }

    Runtime runtime;
};

}  // namespace ui_testing
