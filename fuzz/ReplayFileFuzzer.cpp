// A replay file on any bytes: it is refused with a ReplayError naming what is wrong, or it reads into a
// replay within the file's bounds whose recorded options apply (or are refused) and which, written
// again, reads back the same.
#include "FuzzSupport.h"

#include "Options.h"
#include "ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Parses the input as replay text, checks the result against its bounds, applies its recorded run
// to fresh options, then serializes and parses it once more to compare the two. A ReplayError from
// the first parse ends the run early. One from applying the run only has to carry a message, and
// the round trip is still checked after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    try {
        replay = ParseReplay(text);
    } catch (const ReplayError& error) {
        fuzz_support::Expect(error.what()[0] != '\0', "a replay error says what is wrong");
        return 0;
    }
    fuzz_support::Expect(replay.input.size() <= ReplayFile::kMaxInput, "at most the most events a replay holds");
    fuzz_support::Expect(replay.loads.size() <= ReplayFile::kMaxLoads, "at most the most loads a replay holds");
    for (const auto& [name, bytes] : replay.saves) {
        // The leading-dot test also rules out "." and "..", and both kinds of slash are refused on
        // every platform.
        fuzz_support::Expect(!name.empty() && name[0] != '.' && name.find_first_of("/\\") == std::string::npos,
                             "a saved block's name stays inside the folder");
        fuzz_support::Expect(bytes.size() <= ReplayFile::kMaxSaveBytes + 3, "a saved block is within its bound");
    }
    // Starting at 1 gives each event a predecessor and skips empty lists. Equal frames pass: 4, 4,
    // 7 is in order, 4, 3 is not.
    for (std::size_t i = 1; i < replay.input.size(); ++i) {
        fuzz_support::Expect(replay.input[i - 1].frame <= replay.input[i].frame, "events come in frame order");
    }
    // The end is inclusive: with 10 frames, an event at 10 passes and one at 11 fails.
    for (const ReplayInput& event : replay.input) {
        fuzz_support::Expect(event.frame >= 0 && event.frame <= replay.frames, "events lie inside the run");
    }

    Options options;
    try {
        ApplyRecordedRun(replay.run, options);
        fuzz_support::Expect(options.scene >= 0, "a recorded scene is not negative");
    } catch (const ReplayError& error) {
        fuzz_support::Expect(error.what()[0] != '\0', "a refused run says what is wrong");
    }

    ReplayFile again;
    try {
        again = ParseReplay(SerializeReplay(replay));
    } catch (const ReplayError& error) {
        // The text came from SerializeReplay, so here a refusal is itself the failure.
        fuzz_support::Expect(false, error.what());
    }
    fuzz_support::Expect(again.build == replay.build && again.content == replay.content && again.run == replay.run &&
                             again.screenWidth == replay.screenWidth && again.screenHeight == replay.screenHeight &&
                             again.saves == replay.saves && again.loads == replay.loads && again.input == replay.input &&
                             again.frames == replay.frames,
                         "a replay written again reads back the same");
    return 0;
}
