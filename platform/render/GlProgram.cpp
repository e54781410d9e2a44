/*
 * Builds GLSL programs from source text or from a cached binary, and owns the GL handle of each.
 * The GlProgram constructor assembles both stage sources, asks the cache first, and only on a miss
 * compiles, links and stores the result. Failures are thrown as std::runtime_error, which
 * LazyProgram::Get turns into a logged error and a null pointer. GL calls run throughout, so a
 * context must be current.
 */
#include "render/GlProgram.h"

#include "core/Log.h"
#include "render/ProgramCache.h"

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// GLSL wants #version ahead of the defines. The #line directive restarts the count, so line
// numbers in the driver's log refer to the body however many defines precede it.
std::string Source(std::string_view defines, std::string_view body) {
    std::string source = "#version 330 core\n";
    source += defines;
    source += "\n#line 1\n";
    source += body;
    return source;
}

// The caller owns the returned shader; on failure it is deleted here, after its log has been read.
GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

// A block of defines as the names it defines: "#define A 1\n#define B 1" is "A B".
std::string Flags(std::string_view defines) {
    std::string names;
    for (std::size_t at = defines.find("#define "); at != std::string_view::npos; at = defines.find("#define ", at)) {
        // Skips the 8 characters of "#define ", so the name starts at `at` and runs to the next
        // space or newline, or to the end of the text.
        at += 8;
        const std::size_t end = defines.find_first_of(" \n", at);
        if (!names.empty()) names += ' ';
        names += defines.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    }
    return names;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment, std::string_view defines,
                     ProgramCache* cache) {
    const std::string vertexSource = Source(defines, vertex);
    const std::string fragmentSource = Source(defines, fragment);
    std::string sources;
    if (cache) {
        // The zero character marks where one stage ends, so moving text from one stage to the
        // other gives a different key.
        sources = vertexSource + '\0' + fragmentSource;
        _id = cache->Load(sources);
        // `_compiled` stays false here, which is how Compiled() tells a loaded program from a
        // built one.
        if (_id) return;
    }
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // The vertex shader is a bare handle that nothing else would free when the fragment stage
        // throws.
        glDeleteShader(vs);
        throw;
    }
    _id = glCreateProgram();
    // The hint has to be set before linking to apply to that link.
    if (cache) glProgramParameteri(_id, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(_id, vs);
    glAttachShader(_id, fs);
    glLinkProgram(_id);
    // Detached, the stages are freed at once: attached, the driver would keep each stage's compiled
    // form for as long as the program lives.
    glDetachShader(_id, vs);
    glDetachShader(_id, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(_id, sizeof log, nullptr, log);
        // A constructor that throws never gets its destructor run, so the program is deleted by
        // hand.
        glDeleteProgram(_id);
        _id = 0;
        throw std::runtime_error("the " + std::string(name) + " shader does not link: " + log);
    }
    _compiled = true;
    if (cache) cache->Store(sources, _id);
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)), _compiled(other._compiled), _uniforms(std::move(other._uniforms)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (_id) glDeleteProgram(_id);
        // Zeroing the source's handle keeps its destructor from deleting the program that now
        // belongs here.
        _id = std::exchange(other._id, 0);
        _compiled = other._compiled;
        _uniforms = std::move(other._uniforms);
    }
    return *this;
}

GLint GlProgram::Uniform(const char* name) {
    auto found = _uniforms.find(name);
    if (found != _uniforms.end()) return found->second;
    GLint location = glGetUniformLocation(_id, name);
    // A location of -1 is remembered too, so the driver is asked once per name.
    _uniforms.emplace(name, location);
    return location;
}

LazyProgram::LazyProgram(std::string name, std::string_view vertex, std::string_view fragment, std::string defines,
                         std::function<void(GlProgram&)> linked)
    : _name(std::move(name)), _vertex(vertex), _fragment(fragment), _defines(std::move(defines)),
      _linked(std::move(linked)) {}

// Once either `_program` or `_failed` is set, later calls skip the build and ignore `cache`.
GlProgram* LazyProgram::Get(ProgramCache* cache) {
    if (!_program && !_failed) {
        try {
            GlProgram program(_name, _vertex, _fragment, _defines, cache);
            if (_linked) {
                program.Use();
                _linked(program);
            }
            // Stored only after `_linked` has returned, so a std::runtime_error from it also
            // discards the program and counts as a failure.
            _program.emplace(std::move(program));
            Log::Info("render", "{} the {} program{}", _program->Compiled() ? "compiled" : "loaded", _name,
                      _defines.empty() ? "" : " (" + Flags(_defines) + ")");
        } catch (const std::runtime_error& error) {
            _failed = true;
            Log::Error("render", "{}; what it draws is left out", error.what());
        }
    }
    return _program ? &*_program : nullptr;
}

}  // namespace platform
