// Linked programs kept on disk as the driver's own binaries, so that a later start loads them instead
// of compiling GLSL: the compiler's first use alone costs a software driver tens of milliseconds and
// megabytes it keeps. A file is named by a hash of the driver's identity and the program's sources
// and sits in a checked frame; one that does not check out, or that the driver refuses (another
// driver, another version), is compiled again and replaced. The folder holds a bounded number of
// files, the oldest going first.
#pragma once

#include <epoxy/gl.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ProgramCache {
public:
    static constexpr int kMaxFiles = 64;

    explicit ProgramCache(std::filesystem::path folder);

    // A program linked from the binary kept for `sources` (every stage's whole text), or 0.
    GLuint Load(std::string_view sources);
    // Keeps the binary of `program`, linked from `sources` with GL_PROGRAM_BINARY_RETRIEVABLE_HINT.
    // A failure to write costs the next start a compile, and is logged once.
    void Store(std::string_view sources, GLuint program);

    const std::filesystem::path& Folder() const { return _folder; }

private:
    std::filesystem::path FileOf(std::string_view sources) const;
    void Trim();

    std::filesystem::path _folder;
    std::string _driver;  // vendor, renderer and version: a binary is only good for the driver that made it
    bool _warned = false;
};

}  // namespace platform
