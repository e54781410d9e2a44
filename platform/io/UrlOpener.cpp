#include "io/UrlOpener.h"

#include "core/Log.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {
namespace {

struct OpenerState {
    UrlOpener::Handler handler;
    std::string command = UrlOpener::DefaultCommand;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

// The launcher starts with no blocked signals and with the default action for SIGPIPE, which network
// code in this process may have set to ignore.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&_attributes);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&_attributes, &none);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&_attributes, &defaults);
        posix_spawnattr_setflags(&_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return &_attributes; }

private:
    posix_spawnattr_t _attributes;
};

}  // namespace

bool UrlOpener::Open(std::string_view url) {
    if (const Handler& handler = State().handler) {
        handler(std::string(url));
        return true;
    }
    return Launch(Command(), url);
}

void UrlOpener::SetHandler(Handler handler) { State().handler = std::move(handler); }

const std::string& UrlOpener::Command() { return State().command; }

void UrlOpener::SetCommand(std::string command) {
    State().command = command.empty() ? DefaultCommand : std::move(command);
}

bool UrlOpener::Launch(const std::string& command, std::string_view url) {
    // An argument ends at its first NUL: such an address could not arrive unchanged.
    if (url.find('\0') != std::string_view::npos) {
        Log::Warning("io", "not opening an address that contains a NUL character");
        return false;
    }
    // Everything the middle process needs is built here, before the fork.
    std::string program = command;
    std::string address(url);
    std::vector<char*> argv{program.data(), address.data(), nullptr};
    SpawnAttributes attributes;

    // Two steps, so that nothing waits for the browser and nothing is left to reap: a middle process
    // starts the launcher and leaves at once; the launcher is then adopted (and reaped) by init. The
    // middle process only calls posix_spawnp and _exit, and hands back the spawn's error number as its
    // exit status.
    pid_t middle = fork();
    if (middle < 0) {
        Log::Warning("io", "could not start {} to open an address: {}", command, std::strerror(errno));
        return false;
    }
    if (middle == 0) {
        pid_t launcher = 0;
        int error = posix_spawnp(&launcher, argv[0], nullptr, attributes.Get(), argv.data(), environ);
        _exit(error);
    }

    int status = 0;
    while (waitpid(middle, &status, 0) < 0) {
        if (errno != EINTR) {
            Log::Warning("io", "lost track of the start of {}: {}", command, std::strerror(errno));
            return false;
        }
    }
    if (!WIFEXITED(status)) {
        Log::Warning("io", "could not start {} to open an address", command);
        return false;
    }
    if (int error = WEXITSTATUS(status); error != 0) {
        Log::Warning("io", "could not start {} to open an address: {}", command, std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace platform
