// Reads a comma-separated table from the packaged resources into rows of named values, for preparing
// catalogue records. Line 0 names the columns; a field is split at every comma outside double quotes,
// loses its outer quotes and every backslash, and is kept as an int32, else a float, else as text.
// Splitting is one linear pass over each line, so a line of any length costs time in proportion to it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Lyrant {

class CSVReader {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Row = std::map<std::string, Value, std::less<>>;

    // The line break: CR LF, LF CR, LF or CR, tried in that order.
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    // The field separator: a comma with an even number of double quotes after it on its line.
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    static constexpr char TRIM_CHARS = '"';

    // The rows of the text resource `file` (its path in the packaged resources, with its extension:
    // "Tables/Songs.csv"). A resource that does not exist throws platform::AssetError naming it.
    static std::vector<Row> Read(const std::string& file);
    // The rows of a table's whole text.
    static std::vector<Row> Parse(std::string_view text);

    // The two splits, for the table's text and for one line: every piece between two separators, so
    // an empty text gives one empty piece.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // A field's value: int32 when it reads as one, else a finite float, else the text.
    static Value ParseValue(std::string_view field);
};

}  // namespace Lyrant
