// The command line's switch list on any arguments (the input split at NUL bytes): it parses into
// options whose values are in their ranges, or fails with an OptionError.
#include "FuzzSupport.h"

#include "Options.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// An option that was not given passes. The finite test is needed for infinity, which the
// comparison alone would let through.
bool Seconds(const std::optional<double>& value) { return !value || (std::isfinite(*value) && *value >= 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(std::move(current));
            // A moved-from string has an unspecified value, so it is cleared before the next
            // argument is collected. Two NULs in a row yield an empty argument.
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument needs no closing NUL, and an input ending in NUL adds an empty one: "a",
    // NUL gives "a" and "". Empty input gives no arguments at all.
    if (size > 0) arguments.push_back(std::move(current));

    Options options;
    try {
        // Only an OptionError counts as a refusal; an exception of another type leaves the target
        // uncaught and ends the run.
        options = ParseOptions(arguments);
    } catch (const OptionError& error) {
        fuzz_support::Expect(error.what()[0] != '\0', "an option error says what is wrong");
        return 0;
    }
    fuzz_support::Expect(!options.frames || *options.frames >= 0, "--frames is not negative");
    fuzz_support::Expect(options.scene >= 0, "--scene is not negative");
    fuzz_support::Expect(!options.song || *options.song >= 0, "--song is not negative");
    fuzz_support::Expect(options.width >= 16 && options.width <= 16384 && options.height >= 16 && options.height <= 16384,
                         "--size is in its range");
    fuzz_support::Expect(Seconds(options.seconds) && Seconds(options.songSeconds) && Seconds(options.watchAdAt) &&
                             Seconds(options.backgroundAt) && std::isfinite(options.screenshotAt) && options.screenshotAt >= 0,
                         "seconds are finite and not negative");
    // Only the upper bound is tested here, as Seconds has already ruled out negative and
    // non-finite values.
    fuzz_support::Expect(!options.songSeconds || *options.songSeconds <= kMaxSongSeconds, "--song-seconds is at most an hour");
    fuzz_support::Expect(!options.autoplay || *options.autoplay == "good" || *options.autoplay == "miss" ||
                             *options.autoplay == "strike",
                         "--autoplay is one of its modes");
    fuzz_support::Expect(!options.dataDir || !options.dataDir->empty(), "--data-dir names a folder");
    fuzz_support::Expect(!(options.screenshot && options.headless), "--screenshot never goes with --headless");
    if (options.songHost) {
        const std::string& host = *options.songHost;
        // rfind with position 0 can match only at the start, so this is a case-sensitive prefix
        // test; what follows the scheme is not checked.
        fuzz_support::Expect(host.rfind("http://", 0) == 0 || host.rfind("https://", 0) == 0 || host.rfind("file://", 0) == 0,
                             "--song-host is an http, https or file address");
    }
    return 0;
}
