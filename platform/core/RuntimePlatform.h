// The platform the program runs as, by the scene runtime's platform numbering. A desktop build is the
// Linux player unless the command line makes it behave as another platform (for checks of code that
// differs by platform).
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class RuntimePlatform : int {
    OSXEditor = 0,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
};

class Application {
public:
    // The running platform's code.
    static int PlatformCode();
    static RuntimePlatform Platform() { return static_cast<RuntimePlatform>(PlatformCode()); }
    // Makes the process behave as the platform with this code; throws std::invalid_argument for a
    // code the runtime does not know.
    static void SetPlatformCode(int code);

    // The name of a known code ("Android"), or nothing.
    static std::optional<std::string_view> PlatformName(int code);
};

}  // namespace platform
