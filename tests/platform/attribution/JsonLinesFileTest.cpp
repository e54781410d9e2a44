/*
 * Writes JSON documents through JsonLinesFile and reads the bytes back from disk to check the
 * log's format. The cases cover the exact text and permissions, the repair of a half-written last
 * line on opening, and the move to a second file past a size cap. Where exact contents are
 * compared, a scope destroys the writer before the file is read.
 */
#include "attribution/JsonLinesFile.h"

#include "core/Log.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps newline bytes as they are for exact comparison. A file that cannot be opened
// reads as empty text.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteRaw(const fs::path& file, const std::string& text) {
    // An ofstream does not create missing folders.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class JsonLinesFileTest : public ::testing::Test {
protected:
    testing_support::TempAssets folder;
    fs::path file = folder.Root() / "data" / "events.jsonl";
};

TEST_F(JsonLinesFileTest, EachDocumentIsOneLineKeepingItsKeyOrder) {
    {
        platform::JsonLinesFile lines(file);
        EXPECT_FALSE(lines.Existed());
        nlohmann::ordered_json first;
        first["event"] = "af_open_session";
        // z comes before a to prove the order is kept; plain nlohmann::json would sort the keys.
        first["values"] = {{"z", "1"}, {"a", "2"}};
        lines.Append(first);
        // The break inside the value must be written as an escape, or one document would take two
        // lines.
        lines.Append({{"event", "line\nbreak"}});
    }
    EXPECT_EQ(Read(file), "{\"event\":\"af_open_session\",\"values\":{\"z\":\"1\",\"a\":\"2\"}}\n"
                          "{\"event\":\"line\\nbreak\"}\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits; 0600 means read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    platform::JsonLinesFile again(file);
    EXPECT_TRUE(again.Existed());
}

TEST_F(JsonLinesFileTest, ALineTornByAnEarlierCrashIsCutOffWhenTheFileOpensAgain) {
    const std::string whole = "{\"event\":\"a\"}\n{\"event\":\"b\"}\n";
    const std::string longTorn(9000, 'x');  // longer than one read block
    const std::vector<std::pair<std::string, std::string>> cases = {
        {whole, whole},                                   // nothing torn
        {whole + "{\"event\":\"c\",\"val", whole},        // the last line torn
        {"{\"eve", ""},                                   // the only line torn
        {whole + longTorn, whole},                        // a long torn line
        {longTorn, ""},
    };
    for (const auto& [before, kept] : cases) {
        WriteRaw(file, before);
        platform::LogCapture log;
        {
            platform::JsonLinesFile lines(file);
            lines.Append({{"event", "d"}});
        }
        EXPECT_EQ(Read(file), kept + "{\"event\":\"d\"}\n") << before.substr(0, 40);
        // The capture is new for each case, so a warning must come from this opening, and only
        // when something was cut.
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "torn"), before != kept);
    }
}

TEST_F(JsonLinesFileTest, PastItsCapTheFileMovesAsideAndANewOneBegins) {
    platform::JsonLinesFile lines(file, 100);
    // Each line is 27 bytes with its newline, so ten make 270 and must pass the cap of 100.
    for (int i = 0; i < 10; ++i) lines.Append({{"event", "event number " + std::to_string(i)}});
    fs::path old = file;
    // Adds to the file name, giving events.jsonl.1, where /= would add a path component.
    old += ".1";
    ASSERT_TRUE(fs::exists(old));
    EXPECT_LT(fs::file_size(file), 100u);
    EXPECT_LT(fs::file_size(old), 200u);
    // Every line of both files is whole.
    for (const auto& path : {file, old}) {
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

}  // namespace
