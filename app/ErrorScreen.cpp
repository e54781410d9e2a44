/*
 * Empties the runtime and builds a small canvas in its place: a background, a title, the wrapped
 * message and a footer. AddRect makes and places an object, AddText puts a label on it, and
 * WrapLines cuts the message beforehand by counting characters, without measuring the font. The
 * screen only shows text; the caller runs the frames and decides when to quit.
 */
#include "ErrorScreen.h"

#include "scene/Runtime.h"
#include "scene/Time.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/UiText.h"

#include <string_view>

namespace {

using platform::vec2;

// The message cut into lines of at most `width` characters, at a space or after a '/' where it can.
std::string WrapLines(std::string_view message, std::size_t width) {
    // The width must be at least 1, so that each pass removes something and the loop ends.
    std::string wrapped;
    while (message.size() > width) {
        // One character more than the width is searched, because a space right after a full line
        // is a good cut too: at width 5, "hello world" has its space at index 5 and becomes
        // "hello" and "world".
        std::size_t cut = message.substr(0, width + 1).find_last_of(' ');
        std::size_t next = cut;
        // A space at index 0 is passed over, since cutting there would give an empty line.
        if (cut == std::string_view::npos || cut == 0) {
            cut = message.substr(0, width).find_last_of('/');
            // The slash stays at the end of its line; with none to use, the cut falls in mid-word.
            // At width 8, "Scenes/BuildList" becomes "Scenes/", "BuildLis" and "t".
            cut = cut == std::string_view::npos || cut == 0 ? width : cut + 1;
            next = cut;
        } else {
            next = cut + 1;  // the space goes
        }
        wrapped.append(message.substr(0, cut)).push_back('\n');
        message.remove_prefix(next);
    }
    wrapped.append(message);
    return wrapped;
}

platform::SceneObject& AddRect(platform::Runtime& runtime, const char* name, platform::Transform& parent, vec2 anchorMin,
                               vec2 anchorMax, vec2 position, vec2 size) {
    platform::SceneObject& object = runtime.CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

platform::UiText& AddText(platform::SceneObject& object, const std::string& text, float size, const platform::Color& color,
                          platform::TextAlignX alignX, platform::TextAlignY alignY) {
    auto& label = object.AddComponent<platform::UiText>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignX, alignY);
    return label;
}

}  // namespace

void BuildErrorScreen(platform::Runtime& runtime, const std::string& message, int width, int height) {
    // Nothing of the broken game runs on: its objects go, its frozen time scale too.
    runtime.Shutdown();
    platform::Time::SetTimeScale(1.0f);
    platform::SceneObject& root = runtime.CreateObject("Error Screen");
    root.AddComponent<platform::RectTransform>();
    auto& canvas = root.AddComponent<platform::Canvas>();
    canvas.SetReferenceResolution({1080.0f, 1920.0f});
    // A landscape window is fitted by its height, a portrait one by its width.
    canvas.SetMatchWidthOrHeight(width > height ? 1.0f : 0.0f);
    platform::Transform& parent = root.GetTransform();

    AddRect(runtime, "Background", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0})
        .AddComponent<platform::Image>()
        .SetColor({0.10f, 0.12f, 0.16f, 1.0f});
    AddText(AddRect(runtime, "Title", parent, {0.5f, 1}, {0.5f, 1}, {0, -170}, {960, 120}), "The game's content is broken", 60,
            {1.0f, 0.55f, 0.45f, 1.0f}, platform::TextAlignX::Center, platform::TextAlignY::Middle);
    // Forty characters across 960 units leave 24 units for each, 0.6 of the font size; a change to
    // the box, the font size or the wrap width has to keep the three in step.
    AddText(AddRect(runtime, "Message", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 1200}), WrapLines(message, 40),
            40, {1.0f, 1.0f, 1.0f, 1.0f}, platform::TextAlignX::Left, platform::TextAlignY::Middle);
    AddText(AddRect(runtime, "Footer", parent, {0.5f, 0}, {0.5f, 0}, {0, 150}, {960, 100}),
            "Press any key or close the window to quit", 40, {0.7f, 0.75f, 0.8f, 1.0f}, platform::TextAlignX::Center,
            platform::TextAlignY::Middle);
}

