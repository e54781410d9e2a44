/*
 * Keeps a single base address for the whole process and forms download addresses by appending
 * checked links to it. SetBaseAddress has to succeed before Resolve can answer, and Resolve runs
 * each link through CheckLink before joining it. The join is plain concatenation, so it relies on
 * the base ending in "/" and on the link being relative. FileAddress turns a local folder into an
 * address of the form that SetBaseAddress accepts.
 */
#include "io/SongHost.h"

#include <cctype>
#include <stdexcept>

namespace platform {
namespace {

// A function-local static is built on first use, so code running during static initialisation
// still finds a constructed, empty string.
std::string& Base() {
    static std::string base;
    return base;
}

bool Plain(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~';
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

const std::string& SongHost::BaseAddress() { return Base(); }

void SongHost::SetBaseAddress(std::string address) {
    auto refuse = [&address](const char* why) {
        return std::invalid_argument("song host \"" + address + "\" " + why);
    };
    for (char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) throw refuse("holds a blank or a control character");
        if (c == '?' || c == '#') throw refuse("may not hold a query or a fragment");
    }
    const auto colon = address.find("://");
    const std::string scheme = colon == std::string::npos ? std::string() : Lower(std::string_view(address).substr(0, colon));
    const std::string_view rest = colon == std::string::npos ? std::string_view() : std::string_view(address).substr(colon + 3);
    if (scheme == "http" || scheme == "https") {
        if (rest.empty() || rest.front() == '/') throw refuse("has no host");
    } else if (scheme == "file") {
        if (rest.empty() || rest.front() != '/') throw refuse("is not the file address of an absolute path");
    } else {
        throw refuse("is not an http, https or file address");
    }
    // The scheme checks have ruled out an empty address, so back() is valid here.
    if (address.back() != '/') address += '/';
    Base() = std::move(address);
}

std::string SongHost::Resolve(std::string_view link) {
    if (Base().empty()) throw std::invalid_argument("song link \"" + std::string(link) + "\" has no song host to be fetched from");
    CheckLink(link);
    return Base() + std::string(link);
}

void SongHost::CheckLink(std::string_view link) {
    auto refuse = [link](const char* why) {
        return std::invalid_argument("song link \"" + std::string(link) + "\" " + why);
    };
    if (link.empty()) throw refuse("is empty");
    std::size_t segmentStart = 0;
    // The loop runs one step past the end so that the last segment is checked too. A leading,
    // doubled or trailing "/" yields an empty segment and is refused.
    for (std::size_t i = 0; i <= link.size(); ++i) {
        if (i == link.size() || link[i] == '/') {
            const std::string_view segment = link.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") throw refuse("is not a plain relative path");
            segmentStart = i + 1;
            continue;
        }
        const char c = link[i];
        if (c == '%') {
            if (i + 2 >= link.size() || !IsHex(link[i + 1]) || !IsHex(link[i + 2])) throw refuse("has a broken % escape");
            // An escaped separator or dot could still step out of the folder.
            const std::string escape = Lower(link.substr(i + 1, 2));
            if (escape == "2f" || escape == "5c" || escape == "2e" || escape == "00") throw refuse("escapes a separator or a dot");
            i += 2;
        } else if (!Plain(c)) {
            throw refuse("holds a character that a song link may not");
        }
    }
}

std::string SongHost::FileAddress(const std::filesystem::path& folder) {
    static const char* kHex = "0123456789ABCDEF";
    const std::string path = std::filesystem::absolute(folder).lexically_normal().generic_string();
    std::string address = "file://";
    for (char c : path) {
        if (Plain(c) || c == '/') {
            address += c;
        } else {
            // The unsigned value keeps both table indexes within 0 to 15 where char is signed: a
            // space, 0x20, becomes "%20".
            const auto byte = static_cast<unsigned char>(c);
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 0xF];
        }
    }
    if (address.back() != '/') address += '/';
    return address;
}

}  // namespace platform
