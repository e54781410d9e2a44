/*
 * Checks that the mp3 probe accepts a complete file and refuses one that is cut, lengthened or no
 * mp3 at all, with a message that fits the damage. The fixture encodes one second of tone and
 * keeps its bytes in memory; the tests build variants from these bytes, write them to the
 * temporary folder and probe them. ErrorOf turns a thrown error into its text and a pass into "",
 * so both outcomes are compared as strings.
 */
#include "audio/AudioFormat.h"
#include "audio/Mp3Probe.h"

#include "support/Mp3Fixture.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using platform::Mp3Probe;

class Mp3ProbeTest : public ::testing::Test {
protected:
    // Runs anew for each test, as gtest builds a fixture per test. The file is read in binary mode
    // so that the size of `bytes` is the size on disk.
    Mp3ProbeTest() {
        whole = testing_support::WriteMp3(folder.Root() / "whole.mp3", testing_support::Tone(44100, 330.0, 0.4));
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path Write(const std::string& name, const std::string& content) const {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed to the probe.
        std::ofstream(folder.Root() / name, std::ios::binary) << content;
        return folder.Root() / name;
    }
    // The message of the probe's error, or "" when the file passes.
    static std::string ErrorOf(const fs::path& file) {
        try {
            Mp3Probe::Check(file);
            return "";
        } catch (const platform::AudioError& error) {
            return error.what();
        }
    }

    testing_support::TempAssets folder;
    fs::path whole;
    std::string bytes;
};

TEST_F(Mp3ProbeTest, AWholeFileMatchesTheLengthItsTagGives) {
    const platform::Mp3Facts facts = Mp3Probe::Check(whole);
    EXPECT_EQ(facts.fileBytes, bytes.size());
    ASSERT_TRUE(facts.tagBytes.has_value()) << "the encoder writes the stream's length";
    EXPECT_EQ(*facts.tagBytes, bytes.size());
    ASSERT_TRUE(facts.tagFrames.has_value());
    // One second is 44100 / 1152, a little over 38 frames; the loose bound only shows that the
    // count is plausible.
    EXPECT_GT(*facts.tagFrames, 30u);
    // Tags around the stream are no harm.
    std::string id3(10, '\0');
    // An ID3v2 header is ten bytes whose last four give the size of what follows, header excluded:
    // here 20, matching the 20 zero bytes put after it. The explicit length of 5 is needed because
    // the literal holds a zero byte that would otherwise end it.
    id3.replace(0, 5, "ID3\x03\x00", 5);
    id3[9] = 20;
    EXPECT_EQ(ErrorOf(Write("leading tag.mp3", id3 + std::string(20, '\0') + bytes)), "");
    // An ID3v1 tag is a fixed 128 bytes at the end of a file: "TAG" and 125 more.
    EXPECT_EQ(ErrorOf(Write("trailing tag.mp3", bytes + "TAG" + std::string(125, ' '))), "");
}

TEST_F(Mp3ProbeTest, AFileCutShortPaddedOrNotAnMp3Fails) {
    // Each pair is a file's content and a part of the message it must cause. One byte too few and
    // one too many are both caught by comparing with the tag's length. The later cases have no
    // such tag and must fail on size or on the missing frame start.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {bytes.substr(0, bytes.size() - 1), "where its tag says"},
        {bytes.substr(0, bytes.size() / 2), "it is cut short"},
        {bytes + "x", "where its tag says"},
        {"", "too short"},
        {"ID3", "too short"},
        {std::string(5000, '\x7f'), "does not start with an mp3 frame"},
        {"<html>not found</html>", "does not start with an mp3 frame"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const fs::path file = Write("case" + std::to_string(i) + ".mp3", cases[i].first);
        const std::string error = ErrorOf(file);
        EXPECT_NE(error.find(cases[i].second), std::string::npos) << "case " << i << ": " << error;
        EXPECT_NE(error.find(file.string()), std::string::npos) << "the error names the file";
    }
    EXPECT_NE(ErrorOf(folder.Root() / "missing.mp3").find("cannot be read"), std::string::npos);
}

}  // namespace
