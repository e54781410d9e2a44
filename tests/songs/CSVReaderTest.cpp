/*
 * Checks CSVReader from its splitters up to whole tables. Field and line splitting are compared
 * with std::regex running the patterns, on hand-picked and on seeded random lines, while a line
 * too long for the regex is checked against known counts and values. Single fields then go through
 * ParseValue, tables held in strings through Parse, and one table in a temporary asset folder
 * through Read, which needs a Runtime built over that folder.
 */
#include "songs/CSVReader.h"

#include "assets/AssetDatabase.h"
#include "assets/AssetError.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

using Lyrant::CSVReader;
using Value = CSVReader::Value;

// The two patterns themselves, run by the standard library's regular expressions (which backtrack):
// the reference the scanner must agree with, on lines short enough for them.
std::vector<std::string> RegexSplit(const std::string& text, const std::string& pattern) {
    // The expression needs a name of its own: the iterators below keep a pointer to it, so a
    // temporary would be gone before the loop ran.
    const std::regex expression(pattern);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), expression); it != std::sregex_iterator(); ++it) {
        const auto at = static_cast<std::size_t>(it->position());
        // A piece runs from the end of the last separator to the start of this one. For "a,b" the
        // comma matches at 1, so "a" is stored and start moves to 2.
        pieces.push_back(text.substr(start, at - start));
        start = at + static_cast<std::size_t>(it->length());
    }
    // The rest is stored even when it is empty, so n separators give n + 1 pieces: "trailing,"
    // ends with an empty field, and an empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return pieces;
}

// Building from the iterator pair makes an owned string of each view, which lets the result be
// compared with RegexSplit's.
std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

// Lines that a quote-counting split gets wrong in one way or another.
const std::vector<std::string> kTrickyLines = {
    "",
    ",",
    ",,,",
    "a,b,c",
    "\"a,b\",c",
    "a,\"b,c\"",
    "\"a,b\"",
    "\"\"",
    "\"\",\"\"",
    "a,\"\",b",
    "\"a\"\"b\",c",            // a doubled quote inside a quoted field
    "\"a,\"\"b,c\"\"\",d",     // quoted commas around doubled quotes
    "a\"b,c",
    "a,b\"c,d",                // an odd number of quotes: a comma before the lone quote does not split
    "\"unclosed,field,here",
    "x,\"unclosed,field",
    "  padded , field  ",
    "\"q\" , \"r\"",
    "a\\,b,c\\\"d,e",          // backslashes do not escape anything while splitting
    "\",\",\",\"",
    "\"\"\"\",x",
    "trailing,",
    ",leading",
    "a\tb,c\td",
};

TEST(CSVReaderTest, FieldsSplitLikeThePatternOnTrickyLines) {
    for (const std::string& line : kTrickyLines) {
        // The reference runs CSVReader's own SPLIT_RE, so a change to the pattern that the scanner
        // does not follow fails here.
        EXPECT_EQ(Strings(CSVReader::SplitFields(line)), RegexSplit(line, std::string(CSVReader::SPLIT_RE)))
            << "line: " << line;
    }
}

TEST(CSVReaderTest, FieldsSplitLikeThePatternOnRandomLines) {
    // The fixed seed and the plain remainders give the same lines on every platform, which the
    // standard's distributions do not promise. A failing line therefore comes back on the next
    // run.
    std::mt19937 random(12345);
    const std::string alphabet = "ab,\"\\ ";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 23, short enough for the backtracking regex. With six characters
        // in the alphabet, commas and quotes turn up often.
        std::string line(random() % 24, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(Strings(CSVReader::SplitFields(line)), RegexSplit(line, std::string(CSVReader::SPLIT_RE)))
            << "line: " << line;
    }
}

TEST(CSVReaderTest, LinesBreakLikeThePattern) {
    const std::vector<std::string> texts = {"",         "a",           "a\nb",      "a\r\nb",      "a\n\rb",
                                            "a\rb",     "a\r\n\r\nb",  "a\n\r\nb",  "a\r\rb",      "a\n\nb",
                                            "\r\n",     "\n\r\n\r",    "a\r\n\rb",  "end\n",       "\n\nx\r"};
    for (const std::string& text : texts) {
        // The two-character breaks stand first in the pattern, so a pair counts once. "a\n\r\nb"
        // breaks at \n\r and again at \n, giving "a", an empty line and "b".
        EXPECT_EQ(Strings(CSVReader::SplitLines(text)), RegexSplit(text, "\\r\\n|\\n\\r|\\n|\\r")) << "text: " << text;
    }
}

// The crash the pattern gives with backtracking regular expressions: a long line. The scanner takes
// it in one pass.
TEST(CSVReaderTest, AVeryLongLineSplitsInOnePass) {
    std::string line;
    for (int i = 0; i < 200000; ++i) line += (i % 3 == 0) ? "\"q,uoted\"," : "plain,";
    line += "end";
    const auto fields = CSVReader::SplitFields(line);
    // Each of the 200000 rounds adds one field and its comma, and "end" is the last field. The
    // comma inside the quoted fields must add nothing to the count.
    ASSERT_EQ(fields.size(), 200001u);
    EXPECT_EQ(fields[0], "\"q,uoted\"");
    EXPECT_EQ(fields[1], "plain");
    EXPECT_EQ(fields.back(), "end");

    // The header names two columns, so the row keeps only the first two of the 200001 fields.
    const auto rows = CSVReader::Parse("a,b\n" + line + "\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0].at("a")), "q,uoted");
    EXPECT_EQ(std::get<std::string>(rows[0].at("b")), "plain");
}

TEST(CSVReaderTest, ValuesAreIntegersThenFloatsThenText) {
    // The type counts as well as the number: a Value holding the float 3.0f is not equal to one
    // holding the integer 3, so "3." must come back as a float.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"007", 7},
        {"-12", -12},
        {"+5", 5},
        {" 42 ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 2147483648.0f},  // past int32: a float
        {"1.5", 1.5f},
        {"-.25", -0.25f},
        {"3.", 3.0f},
        {"1e3", 1000.0f},
        {"2.5E-2", 0.025f},
        {"1e39", std::string("1e39")},  // beyond a float: text
        {"inf", std::string("inf")},
        {"nan", std::string("nan")},
        {"1,000", std::string("1,000")},
        {"1.2.3", std::string("1.2.3")},
        {"abc", std::string("abc")},
        {"", std::string()},
        {"\"quoted\"", std::string("quoted")},
        {"\"\"\"both\"\"\"", std::string("both")},
        {"\"12\"", 12},
        {"in\"side", std::string("in\"side")},
        {"back\\slash\\", std::string("backslash")},
        {"\\\"7\\\"", std::string("\"7")},  // the quotes are trimmed before the backslashes go
        {"  blanks stay  ", std::string("  blanks stay  ")},
        {"0x10", std::string("0x10")},
    };
    // For \"7\" the text starts with a backslash, so only the closing quote is trimmed; removing
    // the backslashes then leaves "7 with its opening quote.
    for (const auto& [field, expected] : cases) EXPECT_EQ(CSVReader::ParseValue(field), expected) << "field: " << field;
}

TEST(CSVReaderTest, ATableGivesOneRowPerLineByTheHeadersNames) {
    const auto rows = CSVReader::Parse(
        "id,name,\"full, name\",id\r\n"
        "1,Sky,\"a,b\",9\r\n"
        ",skipped,because,empty\n"
        "\n"
        "\"\",kept,quoted empty\n"
        "3,short\n"
        "4,long,x,y,dropped,dropped\r"
        "5,\"He said \"\"hi\"\"\",z,1.5");
    // Seven lines follow the header, ended by all three kinds of break. The blank one and the one
    // with an empty first field are skipped. A first field of two quotes is not empty as written,
    // so its row stays.
    ASSERT_EQ(rows.size(), 5u);
    // A repeated column name keeps the later value.
    EXPECT_EQ(rows[0].at("id"), Value(9));
    EXPECT_EQ(rows[0].at("name"), Value(std::string("Sky")));
    EXPECT_EQ(rows[0].at("\"full, name\""), Value(std::string("a,b"))) << "headers stand as they are";
    EXPECT_EQ(rows[1].at("name"), Value(std::string("kept")));
    EXPECT_EQ(rows[1].at("id"), Value(std::string()));
    EXPECT_EQ(rows[2].size(), 2u) << "a short line gives fewer keys";
    // The line has six fields for four columns, and since two columns are called id, three keys
    // remain.
    EXPECT_EQ(rows[3].size(), 3u) << "fields beyond the header are dropped";
    EXPECT_EQ(rows[3].at("id"), Value(std::string("y")));
    // The field ends in three quotes and all of them go: trimming takes the whole run at each end,
    // not one pair.
    EXPECT_EQ(rows[4].at("name"), Value(std::string("He said \"\"hi"))) << "outer quotes go, doubled ones stay";
    EXPECT_EQ(rows[4].at("id"), Value(1.5f));
}

TEST(CSVReaderTest, AHeaderAloneOrNothingGivesNoRows) {
    EXPECT_TRUE(CSVReader::Parse("").empty());
    EXPECT_TRUE(CSVReader::Parse("a,b,c").empty());
    EXPECT_EQ(CSVReader::Parse("a,b,c\n").size(), 0u) << "the empty line after the header is skipped";
}

TEST(CSVReaderTest, ReadTakesATableFromThePackagedResources) {
    testing_support::TempAssets assets;
    assets.Write("Tables/Songs", "index,fullName\n1,SkyHigh_DJMaker\n", ".csv");
    // Declared after assets, so the Runtime is destroyed before the folder it reads from.
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
    const auto rows = CSVReader::Read("Tables/Songs.csv");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("fullName"), Value(std::string("SkyHigh_DJMaker")));
    try {
        CSVReader::Read("Tables/Missing.csv");
        // FAIL is reached only if Read returns without throwing.
        FAIL() << "a missing table is an error";
    } catch (const platform::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("Tables/Missing.csv"), std::string::npos) << error.what();
    }
}

}  // namespace
