// rillway-songmaker: renders the demo songs, five mp3 stems each, and the manifest that lists them.
//   rillway-songmaker --out DIR [--jobs N] [--only ID]   make the songs into DIR
//   rillway-songmaker --key                              print what decides the bytes: the hash of the
//                                                        maker's source, the encoder and its settings
// Every stem is decoded again after it is written and must give back exactly the song's length.
#include "Arranger.h"
#include "Dsp.h"
#include "Mp3.h"
#include "Plan.h"
#include "Pool.h"
#include "SourceHash.h"
#include "Stems.h"

#include <nlohmann/json.hpp>

#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace songmaker;

namespace {

// Goes into both the key and the manifest's "format", so a new value shows in both.
constexpr int kFormatVersion = 1;
// The encoder, the key and the manifest all read these settings from here, so the three agree.
const Mp3Settings kMp3{64, 5};

// Joins the source hash, format version, encoder version, sample rate, bit rate and quality into
// one line. A setting that changes the stems' bytes without changing the source hash has to be
// added here, or the key stays the same.
std::string ParameterKey() {
    return std::string("songmaker ") + SONGMAKER_SOURCE_HASH + " format " + std::to_string(kFormatVersion) + "; " + EncoderVersion() + "; " +
           std::to_string(kSampleRate) + " Hz mono; " + std::to_string(kMp3.kilobitsPerSecond) + " kbps; q" +
           std::to_string(kMp3.quality);
}

// Filled in by EncodeOne. Loudness and peak go only to the printed report, not to the manifest.
struct StemResult {
    std::string file;
    std::uintmax_t bytes = 0;
    std::int64_t decodedSamples = 0;  // as libmpg123 gives them back, gapless
    double loudness = 0.0;
    double peak = 0.0;
};

// What the jobs of one song share. Each job writes only its own slot of the fixed-size arrays, so
// those need no lock.
struct SongWork {
    // Not owned, and read until the final report, so the plan must outlive all the work.
    const SongPlan* plan = nullptr;
    Arrangement arrangement;
    std::int64_t samples = 0;
    std::array<Samples, kStemCount> stems;
    std::array<StemResult, kStemCount> results;
    Balance balance;
    // Changed only under the mutex in main; the job that brings it to kStemCount goes on to
    // balance the song.
    int rendered = 0;
    int encoded = 0;
};

// The largest absolute sample value, or 0 for an empty stem.
double Peak(const Samples& samples) {
    double peak = 0.0;
    for (float v : samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

// The decoded stem must line up with what went in. A decoder that kept the encoder's delay would be
// a thousand samples late, so a window is matched over lags that reach well past that. Only the
// groove is matched: its hits give one sharp match, where a held bass note matches at every period.
void CheckAlignment(const fs::path& file, const Samples& source, const Samples& decoded) {
    constexpr long kReach = 1500;
    constexpr std::size_t kWindow = kSampleRate;
    if (source.size() < kWindow + 4 * kReach) return;
    // Songs last 100 to 150 seconds, so the one-second window starts about 33 to 50 seconds in,
    // well away from both ends.
    const std::size_t from = source.size() / 3;
    long bestLag = 0;
    double best = -1e300;
    // Takes the sum of products at each lag; the largest marks the best fit. A positive lag means
    // the decoded sound is late: source sample 50000 found at decoded 51000 gives 1000.
    for (long lag = -kReach; lag <= kReach; ++lag) {
        double sum = 0.0;
        for (std::size_t i = 0; i < kWindow; ++i) {
            // The sum is done in signed long because the lag can be negative; only the result
            // becomes an index.
            sum += static_cast<double>(source[from + i]) * decoded[static_cast<std::size_t>(static_cast<long>(from + i) + lag)];
        }
        // Equal sums keep the earlier lag, so the groove has to sound within the window: pure
        // silence would leave the result at -1500.
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    if (bestLag != 0) {
        throw std::runtime_error(file.string() + ": decodes " + std::to_string(bestLag) + " samples out of line");
    }
}

// Seconds spent rendering and encoding, summed over the threads.
std::mutex gTimesMutex;
// Written under gTimesMutex while jobs run; main reads them without it once the pool has finished.
double gRenderSeconds = 0.0, gEncodeSeconds = 0.0;
// Adds the time between its construction and destruction to a total, also when the job leaves by
// an exception.
class Timed {
public:
    explicit Timed(double& total) : _total(total), _start(std::chrono::steady_clock::now()) {}
    ~Timed() {
        // Read before the lock is taken, so waiting for the mutex isn't counted as work.
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        std::lock_guard lock(gTimesMutex);
        _total += spent;
    }
    // A copy would add the same span a second time.
    Timed(const Timed&) = delete;
    Timed& operator=(const Timed&) = delete;

private:
    double& _total;
    std::chrono::steady_clock::time_point _start;
};

void RenderOne(SongWork& song, int stem) {
    Timed timed(gRenderSeconds);
    song.stems[static_cast<std::size_t>(stem)] = RenderStem(*song.plan, song.arrangement, stem);
}

// Needs the song balanced first, since it measures and encodes the stem as it then stands. It
// writes the mp3, decodes it and throws if the length or, for the groove, the alignment is off.
void EncodeOne(SongWork& song, int stem, const fs::path& out) {
    Timed timed(gEncodeSeconds);
    const SongPlan& plan = *song.plan;
    const auto s = static_cast<std::size_t>(stem);
    // Relative to the output directory and with a forward slash, as the manifest lists it.
    const std::string name = plan.id + "/stem" + std::to_string(stem) + ".mp3";
    const fs::path file = out / name;
    const Samples& samples = song.stems[s];
    StemResult& result = song.results[s];
    result.file = name;
    result.loudness = Loudness(samples);
    result.peak = Peak(samples);
    result.bytes = WriteMp3(file, samples, kMp3);
    const Samples decoded = DecodeMp3(file);
    result.decodedSamples = static_cast<std::int64_t>(decoded.size());
    if (result.decodedSamples != song.samples) {
        throw std::runtime_error(file.string() + ": decodes to " + std::to_string(decoded.size()) + " samples, not " +
                                 std::to_string(song.samples));
    }
    if (stem == 0) CheckAlignment(file, samples, decoded);
    // Frees the audio early, as nothing reads it after the checks; otherwise every song's stems
    // would stay in memory until the end.
    song.stems[s] = Samples();
}

// Songs appear in the order of the vector, whichever finished first, and the ordered JSON type
// keeps the fields as written here.
nlohmann::ordered_json Manifest(const std::vector<SongWork>& songs) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SongWork& song : songs) {
        const SongPlan& plan = *song.plan;
        nlohmann::ordered_json stems = nlohmann::ordered_json::array();
        for (std::size_t s = 0; s < kStemCount; ++s) {
            stems.push_back({{"part", kStemParts[s]},
                             {"file", song.results[s].file},
                             {"bytes", song.results[s].bytes},
                             {"samples", song.results[s].decodedSamples}});
        }
        list.push_back({{"id", plan.id},
                        {"title", plan.title},
                        {"artist", plan.artist},
                        {"key", plan.key},
                        {"bpm", plan.bpm},
                        {"bars", song.arrangement.bars},
                        {"samples", song.samples},
                        {"seconds", static_cast<double>(song.samples) / kSampleRate},
                        {"stems", stems}});
    }
    return {{"format", kFormatVersion},
            {"sampleRate", kSampleRate},
            {"channels", 1},
            {"kilobitsPerSecond", kMp3.kilobitsPerSecond},
            {"songs", list}};
}

// The processors this process may run on (fewer than the machine's in a container or under taskset).
int UsableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    // Reached when the affinity call fails, for example if the machine has more processors than
    // cpu_set_t can hold. The standard lets hardware_concurrency return 0, hence the minimum of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Returns 2 for a bad command line, so callers can tell it from the 1 that main returns when
// making the songs fails.
int Usage(const char* problem) {
    std::fprintf(stderr, "rillway-songmaker: %s\nusage: rillway-songmaker --out DIR [--jobs N] [--only ID] | --key\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out;
    // The default stops at four threads even on a larger machine; --jobs can ask for up to 64.
    int jobs = std::clamp(UsableProcessors(), 1, 4);
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, so the loop doesn't read the value as an
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        try {
            if (arg == "--key") {
                std::cout << ParameterKey() << "\n";
                return 0;
            } else if (arg == "--out") {
                out = value();
            } else if (arg == "--jobs") {
                // std::stoi throws on text that isn't a number or doesn't fit an int; the catch
                // below turns that into the usage message.
                jobs = std::stoi(value());
                if (jobs < 1 || jobs > 64) return Usage("--jobs takes 1 to 64");
            } else if (arg == "--only") {
                only = value();
            } else {
                return Usage(("unknown argument " + arg).c_str());
            }
        } catch (const std::exception& error) {
            return Usage(error.what());
        }
    }
    if (out.empty()) return Usage("--out is required");

    const auto started = std::chrono::steady_clock::now();
    try {
        std::vector<SongWork> songs;
        for (const SongPlan& plan : Catalogue()) {
            if (!only.empty() && plan.id != only) continue;
            SongWork song;
            song.plan = &plan;
            song.arrangement = Arrange(plan);
            song.samples = SongSamples(plan, song.arrangement);
            const double seconds = static_cast<double>(song.samples) / kSampleRate;
            if (seconds < 100.0 || seconds > 150.0) {
                throw std::runtime_error(plan.id + " lasts " + std::to_string(seconds) + " s, outside 100 to 150 s");
            }
            songs.push_back(std::move(song));
        }
        if (songs.empty()) throw std::runtime_error("no song is called " + only);
        // Made only after every chosen song has passed the length check, and before any job needs
        // to write there.
        for (const SongWork& song : songs) fs::create_directories(out / song.plan->id);

        Pool pool(jobs);
        std::mutex mutex;
        // The jobs keep references to the elements of songs, so the vector must not grow from here
        // on. The stem number is captured by value because the loop changes it.
        for (SongWork& song : songs) {
            for (int stem = 0; stem < kStemCount; ++stem) {
                pool.Push([&, stem] {
                    RenderOne(song, stem);
                    {
                        std::lock_guard lock(mutex);
                        // Four of the five jobs count 1 to 4 and return; the one that reaches 5
                        // goes on alone. Passing through the same mutex also makes the other jobs'
                        // stems visible to it.
                        if (++song.rendered < kStemCount) return;
                    }
                    // The last stem of the song is done: balance them, then encode all five.
                    song.balance = BalanceStems(song.stems);
                    for (int e = 0; e < kStemCount; ++e) pool.Push([&, e] { EncodeOne(song, e, out); }, true);
                });
            }
        }
        // Everything below reads the results without a lock, so it has to come after this call.
        pool.Run();

        const fs::path manifest = out / "songs.json";
        {
            // Written under a temporary name in the same directory and then renamed, so songs.json
            // isn't seen half written. The inner block closes the file before the rename. With
            // --only, the new manifest lists just the chosen song.
            std::ofstream file(manifest.string() + ".part");
            file << Manifest(songs).dump(2) << "\n";
            if (!file) throw std::runtime_error(manifest.string() + " could not be written");
        }
        fs::rename(manifest.string() + ".part", manifest);

        std::uintmax_t total = 0;
        for (const SongWork& song : songs) {
            std::printf("%-16s %-11s %3.0f bpm %6.1f s  mix peak %.2f\n", song.plan->id.c_str(), song.plan->key.c_str(),
                        song.plan->bpm, static_cast<double>(song.samples) / kSampleRate, song.balance.mixPeak);
            for (std::size_t s = 0; s < kStemCount; ++s) {
                const StemResult& r = song.results[s];
                std::printf("    %-9s %8ju bytes  %6.1f LUFS  peak %.2f\n", kStemParts[s], r.bytes, r.loudness, r.peak);
                total += r.bytes;
            }
        }
        // Elapsed is wall-clock time, while the other two are summed over the threads and can
        // exceed it: four threads busy for 10 s add up to 40 s. Balancing is counted in neither
        // sum.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%zu songs, %.1f MB, in %.1f s on %d threads (rendering %.1f s, encoding and checking %.1f s)\n",
                    songs.size(), static_cast<double>(total) / 1e6, elapsed, jobs, gRenderSeconds, gEncodeSeconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "rillway-songmaker: %s\n", error.what());
        return 1;
    }
    return 0;
}
