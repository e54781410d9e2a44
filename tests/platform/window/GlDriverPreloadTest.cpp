// The driver loaded ahead of the window: the window opens on it and draws, and once both are gone SDL's
// video is down again; without a display nothing starts and the window says why.
#include "window/GlDriverPreload.h"
#include "window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace platform;

// Sets an environment variable for the scope, or unsets it (nullptr), and puts it back after.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(GlDriverPreload, TheWindowOpensOnTheLoadedDriverAndEverythingGoesAfter) {
    ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
    {
        GlDriverPreload preload;
        ASSERT_TRUE(preload.HasDisplay());
        preload.Load();
        preload.Wait();
        // Loaded before any window asked for it.
        EXPECT_NE(SDL_GL_GetProcAddress("glClear"), nullptr) << SDL_GetError();
        Window window("preload", 16, 16);
        SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
        if (!context) GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
        SDL_GL_DeleteContext(context);
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    // And again: what the first load let go of loads once more.
    GlDriverPreload again;
    again.Load();
    again.Wait();
    Window window("again", 16, 16);
    SDL_GLContext context = SDL_GL_CreateContext(window.Handle());
    EXPECT_NE(context, nullptr) << SDL_GetError();
    if (context) SDL_GL_DeleteContext(context);
}

TEST(GlDriverPreload, WithoutADisplayNothingStartsAndTheWindowSaysWhy) {
    ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
    ScopedVariable x11("DISPLAY", nullptr);
    ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
    GlDriverPreload preload;
    EXPECT_FALSE(preload.HasDisplay());
    preload.Load();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    try {
        Window window("none", 16, 16);
        FAIL() << "a window opened without a display";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no display found"), std::string::npos) << error.what();
    }
}

}  // namespace
