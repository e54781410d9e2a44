/*
 * Turns the command-line strings into an Options value, then tests the paths it names against the
 * disk. ParseOptions works on the strings alone: it reads one option at a time, converts and
 * range-checks the value, and compares options with one another only once all are read.
 * CheckOptionPaths takes that result and does touch the file system, creating short-lived probe
 * files and, when needed, the data folder. Both report a refusal by throwing OptionError with a
 * message that names the option concerned, so a caller can handle the two steps in one place.
 */
#include "Options.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

// The raw string keeps line breaks and quotes exactly as typed, so the layout here is the layout
// of the help. Defaults and limits are written out by hand (540x960, scene 0, decline, 1 second,
// 3600) and must be changed together with the Options initializers and kMaxSongSeconds. A const
// pointer at namespace scope would normally be private to this file; the extern declaration in
// Options.h gives it external linkage.
const char* const kUsage = R"(Usage: rillway [options]

  --headless          run without a window or sound, at a fixed 1/60 s per frame, as fast as possible
  --frames N          stop after N frames
  --seconds S         stop after S seconds (simulated when headless)
  --scene I           start from the scene with build index I (default 0)
  --size WxH          window size in pixels (default 540x960)
  --data-dir DIR      the folder for saved data (default: $XDG_DATA_HOME/rillway or ~/.local/share/rillway)
  --assets DIR        the packaged resources folder
  --song-host URL     where songs are downloaded from, such as http://127.0.0.1:8765 (scripts/serve-songs);
                      default: the songs the build made, as a file address
  --seed N            seed the shared random source, for reproducible runs
  --report FILE       write a JSON report of the run to FILE at exit
  --song-seconds S    build the slide as if the loaded song lasted S seconds (at most 3600)
  --autoplay=MODE     let the game play itself from the menu: it picks the selected song, waits for its
                      load and plays: good, miss (lets go too early) or strike (dies)
  --song N            select the song at place N of the menu (from 0: the catalogue's songs, then your
                      own) at the start, as if picked before; the menu shows it and the autoplay plays it
  --revive=ANSWER     how the autoplay answers the revive offer after a death: watch (the video),
                      decline (the exit button, the default) or timeout (lets the offer run out)
  --screenshot FILE   render in a window at a fixed 1/60 s per frame and write the frame at --at as a PNG, then exit
  --at S              the simulated second of the screenshot (default 1)
  --audio-capture FILE.wav
                      record what the player would hear to a WAV file (headless: exactly the simulated time)
  --platform-code N   behave as platform N: 0 macOS editor, 7 Windows editor, 8 iPhone, 11 Android,
                      13 Linux desktop (the default)
  --offline           the device cannot reach the network (no ads load; attribution events go to the file only)
  --watch-ad S        ask the ad gateway for a rewarded video S seconds into the run (real time;
                      simulated when headless), to look at the ads
  --verbose           print the info messages of the run too (by default only warnings and errors)
  --background-at S   at S seconds, send the game to the background and back, as a window losing and
                      regaining focus does (a ride in progress pauses)
  --record FILE       write a replay of the run to FILE: its seed, song, options, the content's and the
                      build's identity, and every press and release with its frame (a window then runs
                      on the simulated clock, 1/60 s a frame, as headless runs do)
  --replay FILE       play the replay in FILE, headless or in a window (its presses, not the player's),
                      in a data folder of its own made from the saves it started with; a replay of
                      another build or other content is refused (exit 2)
  --help              show this help
)";

namespace {

// Strict conversion for whole numbers: from_chars skips no leading blanks, accepts no plus sign
// and ignores the locale. T sets the range, so "3000000000" is refused for a 32-bit int but
// accepted for long long. For an unsigned T a minus sign is refused as well, so "-1" cannot wrap
// round to a huge seed.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, value);
    // Both tests are needed. Empty text or a value too large for T sets error, while "12abc"
    // converts to 12 without one and is caught only because rest stops at the "a" instead of at
    // end.
    if (error != std::errc() || rest != end) throw OptionError(option + " expects a number, not \"" + text + "\"");
    return value;
}

// Looser than ParseNumber because it goes through stod: fractions, exponents and leading blanks
// are accepted, so "1e3" gives 1000. Zero is a valid result.
double ParseSeconds(const std::string& option, const std::string& text) {
    std::size_t used = 0;
    double value = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Comparing used with the length refuses trailing text: "5s" converts to 5 with one of its two
    // characters used. stod also understands "inf" and "nan", which isfinite turns away.
    if (used != text.size() || !std::isfinite(value) || value < 0) {
        throw OptionError(option + " expects a number of seconds, not \"" + text + "\"");
    }
    return value;
}

// Creates and removes a file in `folder`; the reason when that fails.
std::string ProbeWrite(const std::filesystem::path& folder, const std::string& name) {
    const std::filesystem::path probe = folder / name;
    // The "x" makes fopen fail when the name already exists, so a probe can never empty or replace
    // a file that was there before. It also means that a leftover file with the probe's name is
    // reported as a failure.
    std::FILE* file = std::fopen(probe.c_str(), "wx");
    // errno has to be read straight after fopen, before another call can change it.
    if (!file) return std::strerror(errno);
    std::fclose(file);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing; by then the file has been
    // created, which is what the probe had to find out.
    std::filesystem::remove(probe, ignored);
    // An empty string means success, and the callers test for exactly that.
    return {};
}

}  // namespace

// The data folder comes last because its step can leave something behind: when the report,
// recording or replay path is refused, no new data folder has been made.
void CheckOptionPaths(const Options& options) {
    namespace fs = std::filesystem;
    // Passing this to the file system calls selects the overloads that don't throw. A query that
    // fails then simply answers false, and the refusal comes out as an OptionError.
    std::error_code error;
    if (options.report) {
        const fs::path& report = *options.report;
        // A bare name such as "run.json" has an empty parent path, which is_directory would not
        // accept, so the current folder stands in for it.
        const fs::path folder = report.has_parent_path() ? report.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, error)) {
            throw OptionError("--report " + report.string() + ": the folder " + folder.string() + " does not exist");
        }
        // The probe alone would not notice this case, since it creates a neighbour of the target
        // and not the target itself.
        if (fs::is_directory(report, error)) throw OptionError("--report " + report.string() + " is a folder, not a file");
        // For "out/run.json" the probe is "out/run.json.probe", so an existing report keeps its
        // contents during the check.
        if (std::string why = ProbeWrite(folder, report.filename().string() + ".probe"); !why.empty()) {
            throw OptionError("--report " + report.string() + ": cannot write in " + folder.string() + ": " + why);
        }
    }
    if (options.record) {
        const fs::path& record = *options.record;
        const fs::path folder = record.has_parent_path() ? record.parent_path() : fs::path(".");
        if (!fs::is_directory(folder, error)) {
            throw OptionError("--record " + record.string() + ": the folder " + folder.string() + " does not exist");
        }
        if (fs::is_directory(record, error)) throw OptionError("--record " + record.string() + " is a folder, not a file");
        if (std::string why = ProbeWrite(folder, record.filename().string() + ".probe"); !why.empty()) {
            throw OptionError("--record " + record.string() + ": cannot write in " + folder.string() + ": " + why);
        }
    }
    // is_regular_file follows symbolic links and is false for a folder as well as for a missing
    // path, so both get this message.
    if (options.replay && !fs::is_regular_file(*options.replay, error)) {
        throw OptionError("--replay " + options.replay->string() + ": no such file");
    }
    if (options.dataDir) {
        const fs::path& folder = *options.dataDir;
        // The exists test lets a missing folder through to be created below; only something
        // present that isn't a folder is refused here.
        if (fs::exists(folder, error) && !fs::is_directory(folder, error)) {
            throw OptionError("--data-dir " + folder.string() + " is a file, not a folder");
        }
        // Missing parent folders are made too. A folder that already exists is no error, and the
        // call resets error, so the next line sees only the outcome of this step.
        fs::create_directories(folder, error);
        if (error) throw OptionError("--data-dir " + folder.string() + ": cannot make the folder: " + error.message());
        // Still needed after create_directories, which also succeeds for an existing folder that
        // the user may not write to.
        if (std::string why = ProbeWrite(folder, ".rillway-probe"); !why.empty()) {
            throw OptionError("--data-dir " + folder.string() + ": cannot write in it: " + why);
        }
    }
}

// Expects the arguments without the program name, since reading starts at index 0 and a word that
// isn't an option is refused. An empty list gives the defaults. When an option is repeated the
// last value stands: "--scene 1 --scene 2" gives 2.
Options ParseOptions(const std::vector<std::string>& arguments) {
    Options options;
    // screenshotAt and revive hold defaults, so their values can't show whether the user set them.
    // These two flags remember it for the checks after the loop.
    bool atGiven = false;
    bool reviveGiven = false;
    std::vector<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first equals sign, so later ones stay in the value, as in
        // an address with a query. rfind with position 0 is a test for the prefix. The value must
        // be taken before option is cut down to its name.
        if (auto equals = option.find('='); option.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = option.substr(equals + 1);
            option = option.substr(0, equals);
            inlineValue = true;
        }
        // Without an inline value this advances i, so the loop doesn't read the value as an
        // option; call it once per option. The following argument is taken whatever it looks like,
        // which lets "--frames -5" reach the check for negative numbers. "--report=" yields an
        // empty string, hence the empty checks further down.
        auto next = [&]() -> std::string {
            if (inlineValue) return value;
            if (i + 1 >= arguments.size()) throw OptionError(option + " needs a value");
            return arguments[++i];
        };
        // Refuses "--headless=no", which would otherwise turn the option on.
        auto flag = [&] {
            if (inlineValue) throw OptionError(option + " takes no value");
        };

        // Recorded after the split, so "--seed=5" is stored as "--seed" and can match a name in
        // kReplayedOptions.
        given.push_back(option);
        if (option == "--help" || option == "-h") {
            flag();
            // Reading goes on after this, so a bad option later on the line still throws even when
            // help was asked for.
            options.help = true;
        } else if (option == "--headless") {
            flag();
            options.headless = true;
        } else if (option == "--frames") {
            long long frames = ParseNumber<long long>(option, next());
            if (frames < 0) throw OptionError("--frames cannot be negative");
            options.frames = frames;
        } else if (option == "--seconds") {
            options.seconds = ParseSeconds(option, next());
        } else if (option == "--scene") {
            options.scene = ParseNumber<int>(option, next());
            if (options.scene < 0) throw OptionError("--scene cannot be negative");
        } else if (option == "--size") {
            std::string size = next();
            auto x = size.find('x');
            if (x == std::string::npos) throw OptionError("--size expects WIDTHxHEIGHT, such as 540x960");
            // "540x960" splits at index 3 into "540" and "960". A missing half is empty and a
            // second "x" stays in the height, so ParseNumber refuses both "540x" and "540x960x2".
            options.width = ParseNumber<int>(option, size.substr(0, x));
            options.height = ParseNumber<int>(option, size.substr(x + 1));
            if (options.width < 16 || options.height < 16 || options.width > 16384 || options.height > 16384) {
                throw OptionError("--size must be between 16x16 and 16384x16384");
            }
        } else if (option == "--data-dir") {
            std::string dir = next();
            if (dir.empty()) throw OptionError("--data-dir needs a folder");
            options.dataDir = dir;
        } else if (option == "--assets") {
            std::string dir = next();
            if (dir.empty()) throw OptionError("--assets needs a folder");
            options.assetsDir = dir;
        } else if (option == "--song-host") {
            std::string url = next();
            // Only the start of the address is checked, in lower case; the rest is stored as
            // given.
            if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0 && url.rfind("file://", 0) != 0) {
                throw OptionError("--song-host expects an http://, https:// or file:// address, not \"" + url + "\"");
            }
            options.songHost = url;
        } else if (option == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(option, next());
        } else if (option == "--song-seconds") {
            options.songSeconds = ParseSeconds(option, next());
            // Exactly 3600 is accepted. The field is already set at this point, but throwing
            // discards the whole Options object.
            if (*options.songSeconds > kMaxSongSeconds) {
                throw OptionError("--song-seconds can be at most " + std::to_string(static_cast<int>(kMaxSongSeconds)) +
                                  " (an hour)");
            }
        } else if (option == "--autoplay") {
            std::string mode = next();
            if (mode != "good" && mode != "miss" && mode != "strike") {
                throw OptionError("--autoplay expects good, miss or strike, not \"" + mode + "\"");
            }
            options.autoplay = mode;
        } else if (option == "--song") {
            const int song = ParseNumber<int>(option, next());
            if (song < 0) throw OptionError("--song cannot be negative (the first song is 0)");
            options.song = song;
        } else if (option == "--revive") {
            std::string answer = next();
            if (answer != "watch" && answer != "decline" && answer != "timeout") {
                throw OptionError("--revive expects watch, decline or timeout, not \"" + answer + "\"");
            }
            options.revive = answer;
            reviveGiven = true;
        } else if (option == "--report") {
            std::string file = next();
            if (file.empty()) throw OptionError("--report needs a file name");
            options.report = file;
        } else if (option == "--screenshot") {
            std::string file = next();
            if (file.empty()) throw OptionError("--screenshot needs a file name");
            options.screenshot = file;
        } else if (option == "--platform-code") {
            const int code = ParseNumber<int>(option, next());
            // These are the codes listed in kUsage; a new one has to be added in both places and
            // in the message.
            if (code != 0 && code != 7 && code != 8 && code != 11 && code != 13) {
                throw OptionError("--platform-code expects 0, 7, 8, 11 or 13, not " + std::to_string(code));
            }
            options.platformCode = code;
        } else if (option == "--offline") {
            flag();
            options.offline = true;
        } else if (option == "--verbose") {
            flag();
            options.verbose = true;
        } else if (option == "--watch-ad") {
            options.watchAdAt = ParseSeconds(option, next());
        } else if (option == "--audio-capture") {
            std::string file = next();
            if (file.empty()) throw OptionError("--audio-capture needs a file name");
            options.audioCapture = file;
        } else if (option == "--background-at") {
            options.backgroundAt = ParseSeconds(option, next());
        } else if (option == "--record") {
            std::string file = next();
            if (file.empty()) throw OptionError("--record needs a file name");
            options.record = file;
        } else if (option == "--replay") {
            std::string file = next();
            if (file.empty()) throw OptionError("--replay needs a file name");
            options.replay = file;
        } else if (option == "--at") {
            options.screenshotAt = ParseSeconds(option, next());
            atGiven = true;
        } else {
            // Quotes arguments[i] rather than option so that the user sees the text as typed,
            // including any "=value". next has not run on this path, so i still points at it.
            throw OptionError("unknown option \"" + arguments[i] + "\" (see --help)");
        }
    }
    // The rules between options wait until the loop is done, so the order on the command line
    // doesn't matter: "--at 2 --screenshot a.png" is as good as the reverse.
    if (options.replay) {
        for (const char* replayed : kReplayedOptions) {
            if (std::find(given.begin(), given.end(), replayed) != given.end()) {
                throw OptionError(std::string(replayed) + " cannot go with --replay: the replay brings its own");
            }
        }
    }
    if (atGiven && !options.screenshot) throw OptionError("--at only goes with --screenshot");
    if (reviveGiven && !options.autoplay) throw OptionError("--revive answers for the autoplay and only goes with --autoplay");
    if (options.screenshot && options.headless) {
        throw OptionError("--screenshot draws in a window and cannot go with --headless (use SDL_VIDEODRIVER=offscreen)");
    }
    return options;
}
