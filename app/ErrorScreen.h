// What a window shows once the game cannot go on (broken content): the error written on a plain
// screen, over nothing of the broken game.
#pragma once

#include <string>

namespace platform {
class Runtime;
}  // namespace platform

// Takes down every object of `runtime` and builds the screen that shows `message` in a window of
// `width` x `height` pixels.
void BuildErrorScreen(platform::Runtime& runtime, const std::string& message, int width, int height);
