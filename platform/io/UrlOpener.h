// Opens a web address in the system browser. The address is handed, unchanged, to the browser
// launcher (xdg-open) as the one argument of a process started without a shell (posix_spawnp with an
// argument array): no character of the address can change what is run. Never route it through
// system(), popen() or "sh -c". The call does not wait for the browser, and a launcher that cannot be
// started is logged as a warning; nothing is thrown to the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    static inline const std::string DefaultCommand = "xdg-open";

    // Opens `url` through the handler if one is installed, else through the launcher command. Returns
    // whether the address was handed on.
    static bool Open(std::string_view url);

    // Replaces the opener (test doubles); an empty handler restores the launcher.
    static void SetHandler(Handler handler);

    // The launcher, looked up on PATH: DefaultCommand unless set. An empty command restores the default.
    static const std::string& Command();
    static void SetCommand(std::string command);

    // Starts `command url` detached: the launcher is not a child of this process once the call returns,
    // so it never lingers as a zombie. Returns false (after logging a warning) when it could not start.
    static bool Launch(const std::string& command, std::string_view url);
};

}  // namespace platform
