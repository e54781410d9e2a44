/*
 * Holds one process-wide platform code, checked against a fixed table before it is stored. Code
 * that branches on the platform therefore sees only codes that have an enumerator.
 */
#include "core/RuntimePlatform.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 5> kPlatforms{{
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
}};

int& Current() {
    static int code = static_cast<int>(RuntimePlatform::LinuxPlayer);
    return code;
}

}  // namespace

int Application::PlatformCode() { return Current(); }

void Application::SetPlatformCode(int code) {
    if (!PlatformName(code)) throw std::invalid_argument("unknown platform code " + std::to_string(code));
    Current() = code;
}

std::optional<std::string_view> Application::PlatformName(int code) {
    for (const auto& [platform, name] : kPlatforms) {
        // Code 11 gives "Android" and 12 matches no row. The view points at a string literal, so
        // it stays valid for the whole run.
        if (static_cast<int>(platform) == code) return name;
    }
    return std::nullopt;
}

}  // namespace platform
