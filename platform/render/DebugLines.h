// Debug lines that last one frame: code adds them while a frame runs, the renderer draws the current
// frame's lines. Lines of earlier frames are dropped as soon as a later frame adds or reads its own.
#pragma once

#include "core/Color.h"
#include "core/Math3d.h"
#include "scene/Runtime.h"

#include <vector>

namespace platform {

struct DebugLine {
    vec3 start{0.0f};
    vec3 end{0.0f};
    Color color;
};

class DebugLines {
public:
    static void Add(const vec3& start, const vec3& end, const Color& color) {
        ForCurrentFrame().lines.push_back(DebugLine{start, end, color});
    }
    // The lines added during the current frame, in the order they were added.
    static const std::vector<DebugLine>& CurrentFrame() { return ForCurrentFrame().lines; }
    static void Clear() { State().lines.clear(); }

private:
    struct FrameLines {
        long long frame = 0;
        std::vector<DebugLine> lines;
    };
    static FrameLines& State() {
        static FrameLines lines;
        return lines;
    }
    // Outside a running runtime every line belongs to frame 0.
    static FrameLines& ForCurrentFrame() {
        FrameLines& state = State();
        long long frame = Runtime::HasCurrent() ? Runtime::Current().GetTime().frameCount : 0;
        if (frame != state.frame) {
            state.frame = frame;
            state.lines.clear();  // keeps the capacity: no allocation per frame once warmed up
        }
        return state;
    }
};

}  // namespace platform
