// What the UI's cached layout depends on besides the scene tree (which its objects report through
// their watcher): rectangles that move or resize, and the settings that change which elements are
// laid out, how they are hit or how big a canvas unit is (canvases, groups' flags, raycast targets,
// the screen's size). Each change bumps a counter; a UI system lays out again what changed when a
// counter differs from the one it saw last. A scroll offset is a rectangle's move like any other.
#pragma once

#include <cstdint>

namespace platform {

class LayoutChanges {
public:
    // Something that decides which elements are laid out, or the size of a canvas unit.
    static void Tree() { ++_tree; }
    // A rectangle marked itself for layout (RectTransform::MarkLayoutDirty).
    static void Rects() { ++_rects; }

    static std::uint64_t TreeCount() { return _tree; }
    static std::uint64_t RectCount() { return _rects; }

private:
    static inline std::uint64_t _tree = 0;
    static inline std::uint64_t _rects = 0;
};

}  // namespace platform
