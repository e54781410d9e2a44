// Programs compiled on first use and kept as the driver's binaries: a second start loads what the first
// compiled, and draws the same; a file that is damaged, or made for other sources, is compiled again
// and replaced; the folder keeps a bounded number of files; a program that does not compile is left
// out with one error.
#include "render/GlProgram.h"
#include <epoxy/gl.h>
#include "core/Log.h"
#include "render/ProgramCache.h"
#include "support/TempDataFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace platform;

// One triangle reaching to 3 covers the whole square from -1 to 1, so every pixel gets the colour.
// The corners are picked by gl_VertexID, so no vertex buffer is needed.
constexpr const char* kVertex = R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
void main() { gl_Position = vec4(kCorners[gl_VertexID], 0.0, 1.0); }
)";
// TINT_SCALE is not defined here. It comes from the defines handed to the program, which lets one
// source text make different programs.
constexpr const char* kFragment = R"(
uniform vec3 uTint;
out vec4 colour;
void main() { colour = vec4(uTint * TINT_SCALE, 1.0); }
)";

// A hidden window's GL 3.3 context on SDL's offscreen driver; the tests skip without one.
class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument of 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        // SDL reads these attributes when the window and context are created, so they have to be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        _window = SDL_CreateWindow("programs", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window) _context = SDL_GL_CreateContext(_window);
        if (!_context) GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
        SDL_GL_MakeCurrent(_window, _context);
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        // Without a binary format the driver has nothing to store or load, and the tests of the
        // kept files could not pass.
        if (formats == 0) GTEST_SKIP() << "the driver keeps no program binaries";
        // A core profile draws nothing without a vertex array bound, even when the shader reads no
        // attributes.
        glGenVertexArrays(1, &_vao);
    }
    // GoogleTest calls this even after SetUp has skipped, so each object is checked before it is
    // released. The vertex array goes while its context still exists, and the context goes before
    // its window.
    void TearDown() override {
        if (_vao) glDeleteVertexArrays(1, &_vao);
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The colour the program draws over the whole target.
    std::array<std::uint8_t, 4> Draw(GlProgram& program) {
        // glUniform3f writes to the program in use, so Use has to come before it.
        program.Use();
        glUniform3f(program.Uniform("uTint"), 0.25f, 0.5f, 0.75f);
        glBindVertexArray(_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        std::array<std::uint8_t, 4> pixel{};
        // Any pixel would do, since the triangle covers the whole 8x8 window; this one is near the
        // middle.
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    // Gives an empty list while the folder does not exist yet. The order of the entries is
    // unspecified, so a test may pick one by index only when there is a single file.
    std::vector<std::filesystem::path> Files() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(folder)) {
            for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
        }
        return files;
    }

    testing_support::TempDataFolder data;
    // Built from data, which has to stay declared above it because members are initialised in
    // order of declaration.
    std::filesystem::path folder = data.Root() / "programs";
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GLuint _vao = 0;
};

TEST_F(GlProgramTest, ASecondStartLoadsWhatTheFirstCompiledAndDrawsTheSame) {
    std::array<std::uint8_t, 4> compiledColour{};
    {
        // The cache and the program end with this block, which stands for the first start. The new
        // cache on the same folder below stands for the second.
        ProgramCache cache(folder);
        GlProgram program("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
        EXPECT_TRUE(program.Compiled());
        compiledColour = Draw(program);
    }
    ASSERT_EQ(Files().size(), 1u);
    ProgramCache cache(folder);
    GlProgram loaded("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
    EXPECT_FALSE(loaded.Compiled()) << "taken from the file";
    EXPECT_EQ(Draw(loaded), compiledColour);
    // The tint in bytes: 0.25 * 255 = 63.75 rounds to 64, 127.5 to 128 and 191.25 to 191.
    EXPECT_EQ(compiledColour, (std::array<std::uint8_t, 4>{64, 128, 191, 255}));

    // Other sources (here, other defines) are another program: compiled, and kept beside the first.
    GlProgram other("tint", kVertex, kFragment, "#define TINT_SCALE 0.5", &cache);
    EXPECT_TRUE(other.Compiled());
    // Half the tint gives 31.875, 63.75 and 95.6, rounded to 32, 64 and 96. Alpha is not scaled.
    EXPECT_EQ(Draw(other), (std::array<std::uint8_t, 4>{32, 64, 96, 255}));
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(GlProgramTest, ADamagedFileIsCompiledAgainAndReplaced) {
    {
        ProgramCache cache(folder);
        GlProgram program("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
    }
    const std::filesystem::path file = Files().at(0);
    // Taken while the file is intact. The damages use it for their offsets, and the loop compares
    // the replaced file with it.
    const auto size = std::filesystem::file_size(file);
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"a byte flipped in the middle", [&] {
             std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
             stream.seekg(static_cast<std::streamoff>(size / 2));
             const char byte = static_cast<char>(stream.get());
             // A file stream has to be repositioned between reading and writing, and reading has
             // moved it one byte on. The exclusive or with a nonzero value guarantees that the
             // byte changes.
             stream.seekp(static_cast<std::streamoff>(size / 2));
             stream.put(static_cast<char>(byte ^ 0x5a));
         }},
        {"cut short", [&] { std::filesystem::resize_file(file, size / 3); }},
        {"emptied", [&] { std::filesystem::resize_file(file, 0); }},
    };
    // The rounds share one file. Each relies on the one before having put back a good file, so
    // that only its own damage is tested.
    for (const auto& [damage, apply] : damages) {
        SCOPED_TRACE(damage);
        apply();
        ProgramCache cache(folder);
        GlProgram again("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
        EXPECT_TRUE(again.Compiled());
        EXPECT_EQ(Draw(again), (std::array<std::uint8_t, 4>{64, 128, 191, 255}));
        EXPECT_EQ(std::filesystem::file_size(file), size) << "replaced by a good one";
        // The right size alone does not prove good contents; loading the replaced file without
        // compiling does.
        GlProgram next("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
        EXPECT_FALSE(next.Compiled());
    }
}

TEST_F(GlProgramTest, TheFolderKeepsABoundedNumberOfFilesTheOldestGoingFirst) {
    std::filesystem::create_directories(folder);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Fills the folder exactly to its limit, so the one program compiled below takes it one over
    // and a single file has to go.
    for (int i = 0; i < ProgramCache::kMaxFiles; ++i) {
        const auto file = folder / ("old" + std::to_string(i) + ".bin");
        std::ofstream(file) << "stale";
        // The stream above is a temporary, closed at the end of its statement, so no later write
        // disturbs this time. The files are a second apart with old0 the oldest, and all are about
        // a day older than the new program.
        std::filesystem::last_write_time(file, old + std::chrono::seconds(i));
    }
    ProgramCache cache(folder);
    GlProgram program("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", &cache);
    const auto files = Files();
    EXPECT_EQ(files.size(), static_cast<std::size_t>(ProgramCache::kMaxFiles));
    EXPECT_FALSE(std::filesystem::exists(folder / "old0.bin")) << "the oldest went";
    EXPECT_TRUE(std::filesystem::exists(folder / "old1.bin"));
}

TEST_F(GlProgramTest, AProgramThatDoesNotCompileIsTriedOnceAndLeftOutWithOneError) {
    // Has to exist before the first Get, so that the error is captured.
    LogCapture log;
    LazyProgram broken("broken", kVertex, "out vec4 colour; void main() { colour = undeclared; }");
    EXPECT_EQ(broken.Get(), nullptr);
    // The second call has to give null again without adding another error, which the count below
    // checks.
    EXPECT_EQ(broken.Get(), nullptr);
    int errors = 0;
    for (const LogMessage& message : log.Messages()) errors += message.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the broken fragment shader does not compile"));

    LazyProgram good("tint", kVertex, kFragment, "#define TINT_SCALE 1.0", [](GlProgram& program) {
        glUniform3f(program.Uniform("uTint"), 1.0f, 0.0f, 0.0f);
    });
    GlProgram* program = good.Get();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(good.Get(), program) << "made once";
}

}  // namespace
