/*
 * Converts a recorded run to JSON text and back, and moves that text to and from disk. WriteReplay
 * serialises and replaces the target file; ReadReplay checks the file's size, loads it and hands
 * the text to ParseReplay, whose small typed readers throw a ReplayError carrying the field's
 * path. ParseReplay checks only that the run options form an object: their fields are checked when
 * ApplyRecordedRun copies them into Options. RecordedRun is the reverse of that copy, and
 * ReadSavedBlocks collects files in the shape of the replay's saves map.
 */
#include "ReplayFile.h"

#include "Options.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Written by SerializeReplay and compared by ParseReplay. The error message there spells the name
// out again, so the two change together.
constexpr std::string_view kFormat = "rillway-replay";
// Deeper than any field of the format: a document nested further is refused while it is read.
constexpr int kMaxDepth = 8;
// Bounds the run's length and, in ParseInput, an event's frame before ParseReplay compares it with
// the actual length.
constexpr long long kMaxFrames = 1'000'000'000;
// A character's position is its six-bit value: 'A' is 0, 'a' is 26, '0' is 52 and '/' is 63.
// Encoding indexes the string and decoding searches it, so the order must not change.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and writes them as four six-bit characters. "Hi" gives the group
// 0x486900, the indexes 18, 6 and 36, and one '=' for the absent third byte: "SGk=". Empty input
// gives empty text.
std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 3 bytes need 4 characters, 4 bytes need (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
        // otherwise extend its sign and overwrite the first byte's bits in the group.
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kBase64[(group >> 18) & 63];
        text += kBase64[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kBase64[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kBase64[group & 63] : '=';
    }
    return text;
}

// Reverses EncodeBase64 group by group; `field` is used only in the error text. Line breaks and
// spaces are refused like other characters outside the alphabet.
std::string DecodeBase64(std::string_view text, const std::string& field) {
    if (text.size() % 4 != 0) throw ReplayError(field + ": not base64 (its length is not a multiple of 4)");
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            std::uint32_t value = 0;
            // Padding is accepted only as the third or fourth character of the last group. Once
            // one '=' is seen, the next branch takes no more letters, so "AB=C" fails at the C.
            if (c == '=' && i + 4 == text.size() && j >= 2) {
                ++padding;
            } else if (auto at = kBase64.find(c); at != std::string_view::npos && padding == 0) {
                value = static_cast<std::uint32_t>(at);
            } else {
                throw ReplayError(field + ": not base64 (a '" + std::string(1, c) + "' at " + std::to_string(i + j) + ")");
            }
            // A '=' shifts in six zero bits as well, so after four characters the bytes sit at the
            // same places in the group whatever the padding.
            group = (group << 6) | value;
        }
        bytes += static_cast<char>((group >> 16) & 255);
        // No padding yields three bytes, one '=' yields two and two yield one.
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 255);
        if (padding < 1) bytes += static_cast<char>(group & 255);
    }
    return bytes;
}

// The words must match those ParseInput compares with. Back leaves the switch and returns below,
// so there is a return after the switch too. The view points at a literal and stays valid.
std::string_view KindName(ReplayInput::Kind kind) {
    switch (kind) {
        case ReplayInput::Kind::Down: return "down";
        case ReplayInput::Kind::Up: return "up";
        case ReplayInput::Kind::Move: return "move";
        case ReplayInput::Kind::Back: break;
    }
    return "back";
}

// Typed reads of a field, each failing with the field's name.
const json& Member(const json& object, const std::string& key, const std::string& where) {
    // Uses find because operator[] on a const object requires the key to exist. The returned
    // reference points into the document, which must outlive it.
    auto it = object.find(key);
    if (it == object.end()) throw ReplayError(where + key + ": missing");
    return *it;
}

// The limit counts bytes, so a non-ASCII character in UTF-8 uses up more than one.
std::string String(const json& value, const std::string& field, std::size_t maxLength = 256) {
    if (!value.is_string()) throw ReplayError(field + ": expects a string");
    const auto& text = value.get_ref<const std::string&>();
    if (text.size() > maxLength) throw ReplayError(field + ": longer than " + std::to_string(maxLength) + " characters");
    return text;
}

// Accepts whole numbers from min to max, both included. A number written with a fraction, such as
// 1.0, is stored as floating point and refused.
long long Integer(const json& value, const std::string& field, long long min, long long max) {
    if (!value.is_number_integer()) throw ReplayError(field + ": expects a whole number");
    long long number = 0;
    if (value.is_number_unsigned()) {
        const auto raw = value.get<std::uint64_t>();
        // Tested before the cast: 9223372036854775808 is one more than long long holds and would
        // otherwise turn negative and be reported as a different number.
        if (raw > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
            throw ReplayError(field + ": " + value.dump() + " is out of range");
        }
        number = static_cast<long long>(raw);
    } else {
        number = value.get<long long>();
    }
    if (number < min || number > max) {
        throw ReplayError(field + ": " + std::to_string(number) + " is not between " + std::to_string(min) + " and " +
                          std::to_string(max));
    }
    return number;
}

// Negative and fractional positions are allowed. Whole numbers up to the limit of 10,000,000 lie
// below 2^24, so the conversion to float keeps them exact.
float Coordinate(const json& value, const std::string& field) {
    if (!value.is_number()) throw ReplayError(field + ": expects a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > 1.0e7) throw ReplayError(field + ": " + value.dump() + " is not a screen position");
    return static_cast<float>(number);
}

// Reads [300, "back"] or [120, "down", 0, 540, 960]. Only the entry itself is checked here; the
// order of events and the end of the run are checked by ParseReplay.
ReplayInput ParseInput(const json& entry, const std::string& field) {
    if (!entry.is_array() || entry.size() < 2) throw ReplayError(field + ": expects [frame, action, ...]");
    ReplayInput input;
    input.frame = Integer(entry[0], field + "[0]", 0, kMaxFrames);
    const std::string kind = String(entry[1], field + "[1]", 8);
    if (kind == "back") {
        if (entry.size() != 2) throw ReplayError(field + ": a back key is [frame, \"back\"]");
        input.kind = ReplayInput::Kind::Back;
        return input;
    }
    if (kind == "down") {
        input.kind = ReplayInput::Kind::Down;
    } else if (kind == "up") {
        input.kind = ReplayInput::Kind::Up;
    } else if (kind == "move") {
        input.kind = ReplayInput::Kind::Move;
    } else {
        throw ReplayError(field + "[1]: \"" + kind + "\" is not down, up, move or back");
    }
    // Checked after the action's name, so an unknown action is reported as such and not as a wrong
    // length.
    if (entry.size() != 5) throw ReplayError(field + ": a pointer event is [frame, \"" + kind + "\", pointer, x, y]");
    input.pointer = static_cast<int>(Integer(entry[2], field + "[2]", -3, 255));
    input.x = Coordinate(entry[3], field + "[3]");
    input.y = Coordinate(entry[4], field + "[4]");
    return input;
}

// A missing key and null both mean unset, unlike fields read through Member, which must be
// present. Zero is a valid time.
std::optional<double> OptionalSeconds(const json& run, const char* key) {
    auto it = run.find(key);
    if (it == run.end() || it->is_null()) return std::nullopt;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0) {
        throw ReplayError(std::string("run.") + key + ": expects a number of seconds");
    }
    return it->get<double>();
}

}  // namespace

std::string SerializeReplay(const ReplayFile& replay) {
    json document;
    document["format"] = kFormat;
    document["version"] = ReplayFile::kVersion;
    document["build"] = replay.build;
    document["content"] = replay.content;
    document["run"] = replay.run;
    document["screen"] = {replay.screenWidth, replay.screenHeight};
    json saves = json::object();
    // Saved blocks are raw bytes, and dump throws on a string that is not valid UTF-8, hence
    // base64.
    for (const auto& [name, bytes] : replay.saves) saves[name] = EncodeBase64(bytes);
    document["saves"] = std::move(saves);
    json loads = json::array();
    for (const ReplayLoad& load : replay.loads) {
        // A braced list of pairs that each start with a string becomes a JSON object; the screen's
        // two plain numbers above become an array.
        loads.push_back({{"frame", load.frame}, {"index", load.index}, {"title", load.title}, {"stems", load.stems}});
    }
    document["loads"] = std::move(loads);
    document["frames"] = replay.frames;
    // One input a line, so that a replay reads and compares well as text.
    std::string text = document.dump(2);
    // Reopens the document by cutting the outermost closing brace, which is the last one in the
    // dumped text. Other members are already present, so the comma that follows is valid; the
    // closing brace is put back at the end.
    text.erase(text.find_last_of('}'));
    text += ",\n  \"input\": [";
    bool first = true;
    for (const ReplayInput& input : replay.input) {
        json entry = {input.frame, KindName(input.kind)};
        if (input.kind != ReplayInput::Kind::Back) {
            entry.push_back(input.pointer);
            entry.push_back(input.x);
            entry.push_back(input.y);
        }
        text += first ? "\n    " : ",\n    ";
        text += entry.dump();
        first = false;
    }
    // Without events the array closes at once as "[]"; otherwise the bracket gets its own line.
    text += first ? "]\n}\n" : "\n  ]\n}\n";
    return text;
}

// Fields are checked as they are copied, and the result is returned only when all of them passed;
// otherwise an exception leaves the function.
ReplayFile ParseReplay(std::string_view text) {
    if (text.size() > ReplayFile::kMaxBytes) {
        throw ReplayError("larger than " + std::to_string(ReplayFile::kMaxBytes >> 20) + " MiB: not a replay");
    }
    json document;
    try {
        // The parser calls this while it reads, so deep nesting stops it early. ReplayError is not
        // a json::exception and passes the catch below with its own message.
        document = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw ReplayError("nested deeper than a replay is: not a replay");
            return true;
        });
    } catch (const json::exception& error) {
        throw ReplayError(std::string("not a replay, or cut short: ") + error.what());
    }
    if (!document.is_object()) throw ReplayError("not a replay: the document is not an object");
    // The contains test comes first because operator[] on a non-const document would insert a
    // missing key.
    if (!document.contains("format") || document["format"] != kFormat) throw ReplayError("not a replay: format is not \"rillway-replay\"");
    const long long version = Integer(Member(document, "version", ""), "version", 1, 1'000'000);
    // Checked before the remaining fields, so a file of another version is reported by its version
    // and not by some missing field.
    if (version != ReplayFile::kVersion) {
        throw ReplayError("version " + std::to_string(version) + " is not the version this build reads (" +
                          std::to_string(ReplayFile::kVersion) + ")");
    }
    ReplayFile replay;
    replay.build = String(Member(document, "build", ""), "build");

    const json& content = Member(document, "content", "");
    if (!content.is_object() || content.size() > 100000) throw ReplayError("content: expects an object of digests");
    for (const auto& [file, digest] : content.items()) replay.content[file] = String(digest, "content." + file, 64);

    replay.run = Member(document, "run", "");
    if (!replay.run.is_object()) throw ReplayError("run: expects an object");

    const json& screen = Member(document, "screen", "");
    if (!screen.is_array() || screen.size() != 2) throw ReplayError("screen: expects [width, height]");
    replay.screenWidth = static_cast<int>(Integer(screen[0], "screen[0]", 16, 16384));
    replay.screenHeight = static_cast<int>(Integer(screen[1], "screen[1]", 16, 16384));

    const json& saves = Member(document, "saves", "");
    if (!saves.is_object() || saves.size() > 64) throw ReplayError("saves: expects an object of at most 64 blocks");
    for (const auto& [name, bytes] : saves.items()) {
        // The name may hold no separator and no leading dot, which also rules out "..".
        if (name.empty() || name.size() > 128 || name.find_first_of("/\\") != std::string::npos || name[0] == '.') {
            throw ReplayError("saves: \"" + name + "\" is not the name of a saved block");
        }
        // A block of 1,048,576 bytes encodes to 1,398,104 characters; the limit works out at
        // 1,398,105, so the largest block still fits.
        std::string decoded = DecodeBase64(String(bytes, "saves." + name, ReplayFile::kMaxSaveBytes * 4 / 3 + 4), "saves." + name);
        replay.saves[name] = std::move(decoded);
    }

    // Read before the loads and the input, because both are bounded by it.
    replay.frames = Integer(Member(document, "frames", ""), "frames", 0, kMaxFrames);

    const json& loads = Member(document, "loads", "");
    if (!loads.is_array() || loads.size() > ReplayFile::kMaxLoads) throw ReplayError("loads: expects an array");
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const std::string field = "loads[" + std::to_string(i) + "].";
        const json& entry = loads[i];
        if (!entry.is_object()) throw ReplayError(field.substr(0, field.size() - 1) + ": expects an object");
        ReplayLoad load;
        load.frame = Integer(Member(entry, "frame", field), field + "frame", 0, replay.frames);
        load.index = static_cast<int>(Integer(Member(entry, "index", field), field + "index", 0, 1'000'000));
        load.title = String(Member(entry, "title", field), field + "title");
        load.stems = String(Member(entry, "stems", field), field + "stems", 64);
        // Equal frames are allowed, so two loads may share one. The empty test protects back().
        if (!replay.loads.empty() && load.frame < replay.loads.back().frame) throw ReplayError(field + "frame: earlier than the load before");
        replay.loads.push_back(std::move(load));
    }

    const json& input = Member(document, "input", "");
    if (!input.is_array() || input.size() > ReplayFile::kMaxInput) {
        throw ReplayError("input: expects an array of at most " + std::to_string(ReplayFile::kMaxInput) + " events");
    }
    replay.input.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::string field = "input[" + std::to_string(i) + "]";
        ReplayInput event = ParseInput(input[i], field);
        if (event.frame > replay.frames) throw ReplayError(field + ": frame " + std::to_string(event.frame) + " is after the end of the run");
        if (!replay.input.empty() && event.frame < replay.input.back().frame) throw ReplayError(field + ": earlier than the event before");
        replay.input.push_back(event);
    }
    return replay;
}

ReplayFile ReadReplay(const fs::path& file) {
    std::error_code error;
    // A directory, or a path whose status cannot be read, also ends here with the same message.
    if (!fs::is_regular_file(file, error)) throw ReplayError(file.string() + ": no such file");
    const auto size = fs::file_size(file, error);
    if (error) throw ReplayError(file.string() + ": " + error.message());
    // Tested before the buffer is allocated, so an oversized file is not loaded just to be refused
    // by ParseReplay.
    if (size > ReplayFile::kMaxBytes) {
        throw ReplayError(file.string() + ": larger than " + std::to_string(ReplayFile::kMaxBytes >> 20) + " MiB: not a replay");
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    // Fails when the file could not be opened or delivers fewer bytes than its size promised.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) throw ReplayError(file.string() + ": cannot be read");
    try {
        return ParseReplay(text);
    } catch (const ReplayError& problem) {
        throw ReplayError(file.string() + ": " + problem.what());
    }
}

void WriteReplay(const ReplayFile& replay, const fs::path& file) {
    fs::path temporary = file;
    // Appended to the full path, so "a.json" becomes "a.json.tmp" in the same folder, where a
    // rename can replace the target without copying.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write the replay to " + file.string());
        out << SerializeReplay(replay);
        // Flushing brings write errors, such as a full disk, to light before the rename, so the
        // target keeps its former content. The enclosing block closes the stream first, as Windows
        // may refuse to rename an open file.
        if (!out.flush()) throw std::runtime_error("cannot write the replay to " + file.string());
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) throw std::runtime_error("cannot write the replay to " + file.string() + ": " + error.message());
}

json RecordedRun(const Options& options) {
    // Tests whether the option is set, not its value: a seed of 0 is written as 0 and an unset one
    // as null. The key is written either way, since ApplyRecordedRun requires several of them to
    // be present.
    auto optional = [](const auto& value) { return value ? json(*value) : json(nullptr); };
    return {
        {"scene", options.scene},
        {"seed", optional(options.seed)},
        {"songSeconds", optional(options.songSeconds)},
        {"platformCode", optional(options.platformCode)},
        {"offline", options.offline},
        {"watchAdAt", optional(options.watchAdAt)},
        {"backgroundAt", optional(options.backgroundAt)},
        {"song", optional(options.song)},
    };
}

// Options are assigned one by one as they pass, so after an exception `options` already holds the
// earlier fields. A null resets its option, which removes a value set before.
void ApplyRecordedRun(const json& run, Options& options) {
    options.scene = static_cast<int>(Integer(Member(run, "scene", "run."), "run.scene", 0, 1000));
    if (const json& seed = Member(run, "seed", "run."); seed.is_null()) {
        options.seed.reset();
    } else if (seed.is_number_unsigned()) {
        // Taken directly because a seed may use all 64 bits, while Integer stops at the largest
        // long long. Parsed numbers that are not negative come this way; a negative one falls
        // through to Integer and is refused.
        options.seed = seed.get<std::uint64_t>();
    } else {
        options.seed = static_cast<std::uint64_t>(Integer(seed, "run.seed", 0, std::numeric_limits<long long>::max()));
    }
    options.songSeconds = OptionalSeconds(run, "songSeconds");
    if (options.songSeconds && *options.songSeconds > kMaxSongSeconds) throw ReplayError("run.songSeconds: longer than an hour");
    if (const json& code = Member(run, "platformCode", "run."); code.is_null()) {
        options.platformCode.reset();
    } else {
        // The range is only the outer bound; the next check admits five values within it, so 5
        // passes here and is refused there.
        const int value = static_cast<int>(Integer(code, "run.platformCode", 0, 13));
        if (value != 0 && value != 7 && value != 8 && value != 11 && value != 13) throw ReplayError("run.platformCode: not a platform");
        options.platformCode = value;
    }
    const json& offline = Member(run, "offline", "run.");
    if (!offline.is_boolean()) throw ReplayError("run.offline: expects true or false");
    options.offline = offline.get<bool>();
    options.watchAdAt = OptionalSeconds(run, "watchAdAt");
    options.backgroundAt = OptionalSeconds(run, "backgroundAt");
    if (const json& song = Member(run, "song", "run."); song.is_null()) {
        options.song.reset();
    } else {
        options.song = static_cast<int>(Integer(song, "run.song", 0, 1'000'000));
    }
}

std::map<std::string, std::string> ReadSavedBlocks(const fs::path& dataFolder) {
    std::map<std::string, std::string> blocks;
    std::error_code error;
    // The error_code forms do not throw: a missing folder gives an empty map, and a failure midway
    // ends the loop with the blocks found so far.
    for (auto it = fs::directory_iterator(dataFolder, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        std::error_code ignored;
        // A block's file is named by its class, without an extension or namespace-qualified
        // ("Lyrant.DataProgress"); stems, downloads and logs have lower-case extensions.
        const std::string extension = path.extension().string();
        // "Lyrant.DataProgress" has the extension ".DataProgress" and passes on its capital D,
        // while "song.ogg" does not. A name such as ".cache" counts as having no extension, so the
        // leading dot is tested separately below.
        const bool blockName = extension.empty() || (extension.size() > 1 && std::isupper(static_cast<unsigned char>(extension[1])));
        if (!it->is_regular_file(ignored) || !blockName || name.empty() || name[0] == '.') continue;
        const auto size = fs::file_size(path, ignored);
        // Same limit of 64 blocks as ParseReplay accepts. Directory order is unspecified, so which
        // blocks are kept beyond that is too.
        if (ignored || size > ReplayFile::kMaxSaveBytes || blocks.size() >= 64) continue;
        std::ifstream in(path, std::ios::binary);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (in.read(bytes.data(), static_cast<std::streamsize>(size))) blocks[name] = std::move(bytes);
    }
    return blocks;
}
