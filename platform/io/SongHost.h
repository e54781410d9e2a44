// Where the songs are downloaded from: one base address (http, https or file) that the catalogue's
// relative links are joined to. The game sets it at start-up: the file address of the songs the build
// made, unless the command line names another host.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class SongHost {
public:
    // The base address, ending in "/"; empty until set.
    static const std::string& BaseAddress();
    // Takes an http or https address with a host, or a file address of an absolute path; a "/" is
    // added at the end when missing. Throws std::invalid_argument naming the address otherwise (other
    // schemes, blanks or control characters, a query or a fragment).
    static void SetBaseAddress(std::string address);

    // The address of `link` on the host. A link is a relative path of plain characters (letters,
    // digits, "-", "_", ".", "~", "/" and %XX escapes) with no empty, "." or ".." step, so no link can
    // leave the host's folder or name another host. Throws std::invalid_argument naming the link
    // otherwise, or when no base address is set.
    static std::string Resolve(std::string_view link);
    // The same rule for a link on its own, without a host: throws std::invalid_argument naming it.
    static void CheckLink(std::string_view link);

    // The file address of a folder ("file:///..."), made absolute, with every character outside the
    // plain ones percent-encoded, ending in "/".
    static std::string FileAddress(const std::filesystem::path& folder);
};

}  // namespace platform
