// A linked GLSL program and its uniform locations, compiled from vertex and fragment sources with an
// optional block of #defines. Throws std::runtime_error with the driver's log when a stage fails.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines = {});
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return _id; }
    void Use() const { glUseProgram(_id); }
    // -1 for a uniform the program does not use (setting it is then a no-op).
    GLint Uniform(const char* name);

private:
    GLuint _id = 0;
    std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace platform
