// The root of a UI tree drawn over the screen. Its rectangle is the whole screen; its children's
// rectangles are in canvas units, scaled to pixels by a factor that matches the reference resolution
// to the screen's width, height or a blend of both, or that keeps the whole reference resolution on
// any screen shape. Canvases with a higher sort order are drawn above.
#pragma once

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Component.h"
#include "ui/LayoutChanges.h"

#include <array>
#include <utility>

namespace platform {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

inline auto EnumNames(CanvasScaleMode) {
    return std::array<std::pair<CanvasScaleMode, const char*>, 2>{
        {{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
         {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
}

// How ScaleWithScreenSize meets a screen whose shape differs from the reference resolution.
enum class CanvasScreenMatch {
    MatchWidthOrHeight,  // match the width, the height or a blend of both (MatchWidthOrHeight)
    Expand,              // the canvas holds at least the reference resolution: all of it shows
    Shrink,              // the canvas holds at most the reference resolution: it fills the screen
};

inline auto EnumNames(CanvasScreenMatch) {
    return std::array<std::pair<CanvasScreenMatch, const char*>, 3>{
        {{CanvasScreenMatch::MatchWidthOrHeight, "MatchWidthOrHeight"},
         {CanvasScreenMatch::Expand, "Expand"},
         {CanvasScreenMatch::Shrink, "Shrink"}}};
}

class Canvas : public Component {
    RW_TYPE_NAME("platform.Canvas");

    std::string_view RegisteredTypeName() const override { return TypeName; }

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { Change(_sortOrder, order); }

    CanvasScaleMode ScaleMode() const { return _scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { Change(_scaleMode, mode); }
    const vec2& ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const vec2& resolution) { Change(_referenceResolution, resolution); }
    CanvasScreenMatch ScreenMatch() const { return _screenMatch; }
    void SetScreenMatch(CanvasScreenMatch match) { Change(_screenMatch, match); }
    // With MatchWidthOrHeight: 0 matches the width, 1 the height, values between blend them
    // (logarithmically).
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { Change(_matchWidthOrHeight, match); }
    // The constant factor of ConstantPixelSize.
    float ConstantScale() const { return _constantScale; }
    void SetConstantScale(float scale) { Change(_constantScale, scale); }

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(const vec2& screenSize) const;
    // For the current screen.
    float ScaleFactor() const;

    static void Describe(StructFields<Canvas>& fields) {
        fields.Field("sortOrder", &Canvas::_sortOrder)
            .Field("scaleMode", &Canvas::_scaleMode)
            .Field("referenceResolution", &Canvas::_referenceResolution)
            .Field("screenMatchMode", &Canvas::_screenMatch)
            .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
            .Field("constantScale", &Canvas::_constantScale);
    }

protected:
    void OnEnabled() override;

private:
    template <typename V>
    void Change(V& field, const V& value) {
        if (field == value) return;
        field = value;
        LayoutChanges::Tree();
    }

    int _sortOrder = 0;
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    vec2 _referenceResolution{1080.0f, 1920.0f};
    CanvasScreenMatch _screenMatch = CanvasScreenMatch::MatchWidthOrHeight;
    float _matchWidthOrHeight = 0.0f;
    float _constantScale = 1.0f;
};

}  // namespace platform
