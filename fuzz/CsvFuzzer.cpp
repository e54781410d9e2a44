// The CSV reader on any text: a table of any bytes parses (in time proportional to its length), and on
// lines short enough for the standard library's backtracking regular expressions the two splits agree
// with the patterns they stand for. Every value is an int32, a finite float, or the field's text.
#include "FuzzSupport.h"

#include "songs/CSVReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lyrant::CSVReader;

// The pieces between the matches of `expression`, as the patterns define the splits.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& expression) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        pieces.push_back(text.substr(start, at - start));
        start = at + static_cast<std::size_t>(it->length());
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

bool Same(const std::vector<std::string_view>& views, const std::vector<std::string>& strings) {
    if (views.size() != strings.size()) return false;
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i] != strings[i]) return false;
    }
    return true;
}

// Short enough for std::regex, whose matching recurses per character.
constexpr std::size_t kRegexLength = 96;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const std::regex lineBreak{std::string(CSVReader::LINE_SPLIT_RE)};
    static const std::regex separator{std::string(CSVReader::SPLIT_RE)};

    const std::vector<CSVReader::Row> rows = CSVReader::Parse(text);
    const std::vector<std::string_view> lines = CSVReader::SplitLines(text);
    if (size <= kRegexLength) {
        fuzz_support::Expect(Same(lines, RegexSplit(std::string(text), lineBreak)), "lines split as the pattern says");
    }
    fuzz_support::Expect(rows.size() < lines.size() || rows.empty(), "a row per line after the header at most");
    for (std::string_view line : lines) {
        const std::vector<std::string_view> fields = CSVReader::SplitFields(line);
        if (line.size() <= kRegexLength) {
            fuzz_support::Expect(Same(fields, RegexSplit(std::string(line), separator)), "fields split as the pattern says");
        }
        for (std::string_view field : fields) {
            const CSVReader::Value value = CSVReader::ParseValue(field);
            if (const float* number = std::get_if<float>(&value)) {
                fuzz_support::Expect(std::isfinite(*number), "a float value is finite");
            } else if (const std::string* kept = std::get_if<std::string>(&value)) {
                fuzz_support::Expect(kept->find('\\') == std::string::npos, "a text value has no backslash");
                fuzz_support::Expect(kept->size() <= field.size(), "a text value is no longer than its field");
            }
        }
    }
    return 0;
}
