// A linked GLSL program and its uniform locations, compiled from vertex and fragment sources with an
// optional block of #defines. Throws std::runtime_error with the driver's log when a stage fails.
// A LazyProgram compiles its program the first time a frame asks for it.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class ProgramCache;

class GlProgram {
public:
    GlProgram() = default;
    // With a cache, the program is loaded from the binary kept for the same sources when there is one,
    // and its binary kept when it had to be compiled.
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {},
              ProgramCache* cache = nullptr);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _id; }
    // Whether it was compiled from its sources (rather than loaded from a cache).
    bool Compiled() const { return _compiled; }
    void Use() const { glUseProgram(_id); }
    // -1 for a uniform the program does not use (setting it is then a no-op).
    GLint Uniform(const char* name);

private:
    GLuint _id = 0;
    bool _compiled = false;
    std::unordered_map<std::string, GLint> _uniforms;
};

// The recipe of a program, compiled on first use: a driver holds a megabyte or more for every linked
// program, and a compile costs milliseconds of the start, so variants no scene draws are never made.
// `vertex` and `fragment` must outlive it (the shader sources are constants); `linked` runs once,
// right after the link, with the program in use (to bind its samplers, say). A program the driver
// will not compile is tried once: its message is logged as an error and what it would draw is left
// out, so that a game in progress goes on (and keeps its saves) rather than ending mid-frame.
class LazyProgram {
public:
    LazyProgram() = default;
    LazyProgram(std::string name, std::string_view vertex, std::string_view fragment, std::string defines = {},
                std::function<void(GlProgram&)> linked = {});

    // Compiles it (or loads it from `cache`) if no one did yet; nullptr when it does not compile.
    GlProgram* Get(ProgramCache* cache = nullptr);

private:
    std::string _name;
    std::string_view _vertex;
    std::string_view _fragment;
    std::string _defines;
    std::function<void(GlProgram&)> _linked;
    std::optional<GlProgram> _program;
    bool _failed = false;
};

}  // namespace platform
