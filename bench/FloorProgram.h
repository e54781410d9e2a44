// The floor of a rendered frame on this machine: the least any frame of the game can cost. It draws
// the slide's water shader once over the whole screen and a lit layer behind it that the depth test
// rejects everywhere, with nothing else: no scene walk, no texture passes, no UI. It draws with an
// OpenGL context of its own on the window it is given, so it leaves the game renderer's state alone.
#pragma once

#include <memory>

struct SDL_Window;

namespace bench {

class FloorProgram {
public:
    explicit FloorProgram(SDL_Window* window);
    ~FloorProgram();
    FloorProgram(const FloorProgram&) = delete;
    FloorProgram& operator=(const FloorProgram&) = delete;

    // Draws the floor frame into the window's back buffer.
    void Draw(float time);
    // Waits until the GPU has finished it.
    void Finish();

private:
    struct Impl;
    SDL_Window* _window;
    void* _context = nullptr;
    std::unique_ptr<Impl> _impl;
};

}  // namespace bench
