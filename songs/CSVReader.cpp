/*
 * Turns table text into typed rows in stages. Read fetches the text and Parse cuts it into lines,
 * then fields, using string views that point into the original text. ParseValue makes the owned
 * copies, trying ParseInt, then ParseFloat, then plain text. The text must therefore outlive the
 * parsing, but not the returned rows.
 */
#include "songs/CSVReader.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "scene/Runtime.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace Lyrant {
namespace {

// The range from tab to carriage return also covers line feed, vertical tab and form feed.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Blanks around it, a sign, and digits only; a value outside the int32 range is not one.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Allows one above the maximum, 2147483648, because -2147483648 is a valid int32. Checking
        // after every digit also keeps the 64-bit value from overflowing on long input.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Without a minus sign 2147483648 got past the loop's limit; it is refused here and ParseFloat
    // gets its turn.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Blanks around it, a sign, digits with one decimal point (a digit on at least one side), and an
// exponent; the value must be a finite float. Names such as "inf" or "nan" are text.
std::optional<float> ParseFloat(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars does not accept a leading plus, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Refuses a lone sign or point; "5." and ".5" each have a digit and pass.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A well-formed number can still be out of range: "1e50" does not fit a float and stays text.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // CR LF and LF CR are one break each; a CR or LF alone is one too.
        const char pair = c == '\r' ? '\n' : '\r';
        // In "a\r\nb" the break at 1 moves the start to 3. Two line feeds in a row are two breaks
        // with an empty line between them.
        i += (i + 1 < text.size() && text[i + 1] == pair) ? 2 : 1;
        start = i;
    }
    // Text that ends in a break gives a final empty line, which Parse skips.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma separates when the quotes after it on the line are even in number, that is, when it
    // stands outside a quoted field.
    std::size_t quotesAfter = 0;
    // For a,"b,c",d the count starts at 2. The first comma has 2 quotes after it and splits, the
    // one inside has 1 and does not, and the last has 0 and splits, giving three fields.
    for (char c : line) quotesAfter += c == '"';
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            --quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

CSVReader::Value CSVReader::ParseValue(std::string_view field) {
    while (!field.empty() && field.front() == TRIM_CHARS) field.remove_prefix(1);
    while (!field.empty() && field.back() == TRIM_CHARS) field.remove_suffix(1);
    std::string text;
    text.reserve(field.size());
    for (char c : field) {
        // Backslashes go before the number checks, so \12 is read as the integer 12.
        if (c != '\\') text += c;
    }
    if (auto number = ParseInt(text)) return *number;
    if (auto number = ParseFloat(text)) return *number;
    // Only the parsers trim blanks, on their own view, so text keeps its leading and trailing
    // ones.
    return text;
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<Row> rows;
    if (lines.size() < 2) return rows;
    std::vector<std::string> header;
    // Column names are copied as they stand, without ParseValue, so quotes around a name remain
    // part of the key.
    for (std::string_view name : SplitFields(lines[0])) header.emplace_back(name);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        // Skips blank lines and rows with nothing before the first comma. A first field of ""
        // still has its quotes here, so that row is kept.
        if (fields.empty() || fields[0].empty()) continue;
        Row row;
        // A short row simply lacks the keys of its missing columns, and fields beyond the header
        // are dropped.
        for (std::size_t j = 0; j < header.size() && j < fields.size(); ++j) {
            // When two columns share a name, the later one's value wins.
            row.insert_or_assign(header[j], ParseValue(fields[j]));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVReader::Row> CSVReader::Read(const std::string& file) {
    const platform::AssetDatabase& assets = platform::AssetDatabase::Of(platform::Runtime::Current());
    const std::optional<std::string> text = assets.ReadText(file, "");
    if (!text) throw platform::AssetError(file, "", "there is no such table in " + assets.Root().string());
    return Parse(*text);
}

}  // namespace Lyrant
