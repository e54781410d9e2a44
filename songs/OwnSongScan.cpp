/*
 * Turns a folder of song folders into a list of playable songs and a list of refusals with
 * reasons. Read lists the root, then takes each song folder through ReadInfo for the texts and
 * ReadStems for the audio. Each check that fails throws a Refusal, which Read catches for that
 * folder alone, so one bad song does not end the scan. A single byte budget runs through all the
 * songs of a scan. The UTF-8 helpers serve both the check of song.json's texts and the display of
 * folder names.
 */
#include "songs/OwnSongScan.h"

#include "audio/AudioClip.h"
#include "audio/AudioFormat.h"
#include "audio/Mp3Probe.h"
#include "core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <system_error>

namespace Lyrant {
namespace {

namespace fs = std::filesystem;

constexpr int kStemCount = 5;

// The code point that starts at byte `i` of `text` and its length in bytes, when it is well-formed
// UTF-8 (no overlong form, no surrogate); a length of 0 when it is not.
std::pair<char32_t, std::size_t> DecodeOne(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
    // 11110xxx is 4. A continuation byte or anything else gives 0.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // Also refuses a sequence cut off by the end of the text, which keeps the loop below within
    // bounds.
    if (length == 0 || i + length > text.size()) return {0, 0};
    // The shift leaves just the lead byte's payload bits: 0x1F for length 2, 0x0F for 3, 0x07 for
    // 4. The bytes C3 A9 start as 3 and become (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        point = (point << 6) | (next & 0x3Fu);
    }
    // Indexed by length: the smallest point that needs that many bytes. C0 80 decodes to 0, which
    // is below 0x80, so it is refused as overlong.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return {0, 0};
    return {point, length};
}

// The code points of `text` when it is well-formed UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto [point, length] = DecodeOne(text, i);
        if (length == 0) return std::nullopt;
        points.push_back(point);
        i += length;
    }
    return points;
}

// Besides the ASCII controls this covers DEL with the C1 range, and the Unicode line and paragraph
// separators, which would break a one-line text.
bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029; }

// Expects a valid code point and checks nothing itself; Shown passes only points that DecodeOne
// accepted.
void AppendUtf8(std::string& to, char32_t point) {
    if (point < 0x80) {
        to += static_cast<char>(point);
    } else if (point < 0x800) {
        to += static_cast<char>(0xC0 | (point >> 6));
        to += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        to += static_cast<char>(0xE0 | (point >> 12));
        to += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        to += static_cast<char>(0xF0 | (point >> 18));
        to += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        to += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        to += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// A folder's name as text to show: bytes that are not UTF-8 and control characters become '?', and a
// long name is cut with an ellipsis.
std::string Shown(const std::string& name) {
    std::string shown;
    std::size_t points = 0;
    for (std::size_t i = 0; i < name.size(); ++points) {
        // The test runs only while bytes remain, so a name of exactly 60 characters stays whole
        // and one of 61 gets 60 and the ellipsis.
        if (points == OwnSongScan::MaxFolderShown) {
            shown += "\u2026";
            break;
        }
        const auto [point, length] = DecodeOne(name, i);
        if (length == 0 || IsControl(point)) {
            shown += '?';
            // A malformed byte is skipped alone, so decoding picks up again at the next byte and
            // the loop always advances. A control character is skipped whole.
            i += length == 0 ? 1 : length;
        } else {
            AppendUtf8(shown, point);
            i += length;
        }
    }
    return shown;
}

// Carries the reason shown to the player from any check up to Read. It does not derive from
// std::exception, so a handler for library errors does not catch it.
class Refusal {
public:
    explicit Refusal(std::string reason) : _reason(std::move(reason)) {}
    const std::string& Reason() const { return _reason; }

private:
    std::string _reason;
};

// Throws a Refusal when the entry at `path` is not a plain file of at most `maxBytes` bytes.
std::uintmax_t CheckPlainFile(const fs::path& path, const std::string& name, std::uintmax_t maxBytes, const std::string& limit) {
    std::error_code error;
    // symlink_status looks at the entry itself; status would follow a link and report its target,
    // and the link test below could never succeed.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) throw Refusal(name + " is missing");
    if (fs::is_symlink(status)) throw Refusal(name + " is a link: a song's files must be in its own folder");
    if (!fs::is_regular_file(status)) throw Refusal(name + " is not a file");
    const std::uintmax_t bytes = fs::file_size(path, error);
    if (error) throw Refusal(name + " cannot be read");
    if (bytes == 0) throw Refusal(name + " is empty");
    if (bytes > maxBytes) throw Refusal(name + " is larger than " + limit);
    return bytes;
}

// Returns the text without the spaces around it. An optional field that is absent or blank gives
// an empty string, but one of the wrong type, null included, is refused even when optional.
std::string ReadText(const nlohmann::json& info, const char* key, bool required) {
    const std::string field = std::string("song.json: \"") + key + "\"";
    auto found = info.find(key);
    if (found == info.end()) {
        if (required) throw Refusal(field + " is missing");
        return {};
    }
    if (!found->is_string()) throw Refusal(field + " must be text");
    const std::string& text = found->get_ref<const std::string&>();
    const std::optional<std::vector<char32_t>> points = DecodeUtf8(text);
    if (!points) throw Refusal(field + " is not UTF-8 text");
    // The parser has already resolved escapes, so a "\n" written in the JSON is a real line feed
    // here and is caught.
    if (std::any_of(points->begin(), points->end(), IsControl)) throw Refusal(field + " holds a control character");
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        if (required) throw Refusal(field + " is empty");
        return {};
    }
    // Counts code points, not bytes: 100 letters of two bytes each pass. Spaces at the ends count
    // too, since the trim comes after.
    if (points->size() > OwnSongScan::MaxTextLength) {
        throw Refusal(field + " is longer than " + std::to_string(OwnSongScan::MaxTextLength) + " characters");
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void ReadInfo(const fs::path& folder, OwnSong& song) {
    const fs::path file = folder / "song.json";
    CheckPlainFile(file, "song.json", OwnSongScan::MaxInfoBytes, "16 KiB");
    std::ifstream in(file, std::ios::binary);
    // One byte more than the limit, 16385, so that a file which grew after the size check is
    // noticed while the read stays bounded.
    std::string text(OwnSongScan::MaxInfoBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early; gcount tells how much really arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > OwnSongScan::MaxInfoBytes) throw Refusal("song.json is larger than 16 KiB");
    nlohmann::json info;
    try {
        info = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw Refusal("song.json is not valid JSON (at byte " + std::to_string(error.byte) + ")");
    }
    if (!info.is_object()) throw Refusal("song.json must be an object with a \"title\" and an \"artist\"");
    song.title = ReadText(info, "title", true);
    song.artist = ReadText(info, "artist", false);
}

// Changes ASCII letters only and does not depend on the locale, which is enough for the stem names
// it is compared with.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Finds the five stems among the folder's entries and checks that each is a whole, decodable mp3 of
// the same length as the others. `budget` is what the scan may still read.
void ReadStems(const fs::path& folder, const std::vector<std::string>& names, OwnSong& song, std::uintmax_t& budget) {
    // For each stem, every entry whose name matches it in any case: a case-sensitive disk can hold
    // both 0.mp3 and 0.MP3. The names keep their spelling on disk, as the path needs it.
    std::array<std::vector<std::string>, kStemCount> found;
    for (const std::string& name : names) {
        for (int j = 0; j < kStemCount; ++j) {
            if (Lower(name) == OwnSongScan::StemName(j)) found[static_cast<std::size_t>(j)].push_back(name);
        }
    }
    // Collected rather than refused one at a time, so that the player sees them all: with 0, 1 and
    // 3 present the reason reads "has 3 of its 5 stems: 2.mp3, 4.mp3 are missing".
    std::vector<std::string> missing;
    for (int j = 0; j < kStemCount; ++j) {
        const auto& candidates = found[static_cast<std::size_t>(j)];
        if (candidates.empty()) missing.push_back(OwnSongScan::StemName(j));
        if (candidates.size() > 1) throw Refusal(fmt::format("{} and {} are both there: keep one", candidates[0], candidates[1]));
    }
    if (!missing.empty()) {
        std::string list;
        for (std::size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + missing[i];
        throw Refusal(fmt::format("has {} of its {} stems: {} {} missing", kStemCount - static_cast<int>(missing.size()),
                                  kStemCount, list, missing.size() == 1 ? "is" : "are"));
    }
    std::array<std::int64_t, kStemCount> samples{};
    for (int j = 0; j < kStemCount; ++j) {
        const std::string& name = found[static_cast<std::size_t>(j)].front();
        const fs::path path = folder / name;
        const std::uintmax_t bytes = CheckPlainFile(path, name, OwnSongScan::MaxStemBytes, "64 MiB");
        // Compared before the subtraction, as the unsigned budget would otherwise wrap round. What
        // is taken stays taken even if the song is refused later, since the budget bounds the
        // reading done.
        if (bytes > budget) throw Refusal("not read: the songs before it already hold 1 GiB of stems");
        budget -= bytes;
        try {
            platform::Mp3Probe::Check(path);
            samples[static_cast<std::size_t>(j)] = platform::AudioClip::FromFile(path)->Samples();
        } catch (const std::exception& error) {
            // The library's own message goes to the log, while the player's reason names just the
            // file.
            platform::Log::Warning("songs", "{}", error.what());
            throw Refusal(name + " does not decode as mp3");
        }
        // Pushed in stem order, so stems[j] is stem j.
        song.stems.push_back(path);
    }
    for (int j = 1; j < kStemCount; ++j) {
        // Stems are started together and must end together: a sample apart is already a drift.
        if (samples[static_cast<std::size_t>(j)] != samples[0]) {
            throw Refusal(fmt::format("stems differ in length: {} has {} samples, {} has {}", found[0].front(), samples[0],
                                      found[static_cast<std::size_t>(j)].front(), samples[static_cast<std::size_t>(j)]));
        }
    }
    song.samples = samples[0];
}

// The names of the entries of `folder`, at most `limit` + 1 of them (one more tells that there are more).
std::vector<std::string> ListNames(const fs::path& folder, std::size_t limit, std::error_code& error) {
    std::vector<std::string> names;
    // With this option a folder that denies access lists as empty instead of setting the error.
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    // Runs until limit + 1 names are held: with a limit of 64 it stops at 65, however many entries
    // the folder has.
    for (; !error && it != fs::directory_iterator() && names.size() <= limit; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting gives the songs and the messages a steady order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string OwnSongScan::StemName(int stem) { return std::to_string(stem) + ".mp3"; }

OwnSongScan OwnSongScan::Read(const fs::path& root) {
    OwnSongScan scan;
    std::error_code error;
    // The overload with an error code does not throw, and a path that is missing or is no folder
    // ends here with an empty result.
    if (!fs::is_directory(root, error)) return scan;
    const std::string rootName = root.filename().string() + "/";
    std::vector<std::string> names = ListNames(root, MaxEntries, error);
    if (error) {
        scan.refused.push_back({rootName, "cannot be read: " + error.message()});
        return scan;
    }
    if (names.size() > MaxEntries) {
        // Drops the one extra name that served only to show that there were more.
        names.resize(MaxEntries);
        scan.refused.push_back({rootName, fmt::format("holds more than {} entries: the rest are not read", MaxEntries)});
    }
    std::uintmax_t budget = MaxTotalBytes;
    std::size_t read = 0;
    for (const std::string& name : names) {
        // Hidden entries get no row and do not count towards MaxSongs.
        if (name.empty() || name.front() == '.') continue;
        const fs::path folder = root / name;
        const fs::file_status status = fs::symlink_status(folder, error);
        if (error) continue;
        // Loose files beside the songs are not songs, and not worth a row.
        if (!fs::is_directory(status) && !fs::is_symlink(status)) continue;
        // Counts the folders tried, refused ones included. Exactly 100 folders bring no notice;
        // the 101st adds it and ends the scan.
        if (read == MaxSongs) {
            scan.refused.push_back({rootName, fmt::format("holds more than {} song folders: only the first {} by name are read",
                                                          MaxSongs, MaxSongs)});
            break;
        }
        ++read;
        try {
            if (fs::is_symlink(status)) throw Refusal("is a link: a song must be a folder of its own in songs/");
            std::vector<std::string> files = ListNames(folder, MaxFilesPerSong, error);
            if (error) throw Refusal("cannot be read: " + error.message());
            if (files.size() > MaxFilesPerSong) throw Refusal(fmt::format("holds more than {} files", MaxFilesPerSong));
            // Local until both readers succeed, so a half-filled song never reaches the list. The
            // small song.json goes first, which spares decoding stems for a folder it already
            // rules out.
            OwnSong song;
            song.folder = name;
            ReadInfo(folder, song);
            ReadStems(folder, files, song, budget);
            scan.songs.push_back(std::move(song));
        } catch (const Refusal& refusal) {
            platform::Log::Warning("songs", "the song folder {} is refused: {}", (root / name).string(), refusal.Reason());
            scan.refused.push_back({Shown(name), refusal.Reason()});
        }
    }
    return scan;
}

}  // namespace Lyrant
