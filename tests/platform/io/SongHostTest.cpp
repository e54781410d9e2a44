/*
 * Checks how song links are joined to a configured base address, and which links and bases are
 * refused. The base is shared by the whole process, so the fixture saves it before each test and
 * puts it back afterwards. Tests set a base and then resolve links against it; refusals are
 * expected as std::invalid_argument.
 */
#include "io/SongHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using platform::SongHost;

class SongHostTest : public ::testing::Test {
protected:
    ~SongHostTest() override { SongHost::SetBaseAddress(_saved.empty() ? "file:///" : _saved); }
    std::string _saved = SongHost::BaseAddress();
};

TEST_F(SongHostTest, LinksAreJoinedToTheBaseAddress) {
    SongHost::SetBaseAddress("http://127.0.0.1:8765");
    // The slash missing from the base is added when it is set, so a link can follow it directly.
    EXPECT_EQ(SongHost::BaseAddress(), "http://127.0.0.1:8765/");
    EXPECT_EQ(SongHost::Resolve("tidewater/stem0.mp3"), "http://127.0.0.1:8765/tidewater/stem0.mp3");
    SongHost::SetBaseAddress("https://songs.example.org/v2/");
    EXPECT_EQ(SongHost::Resolve("a_b-c.d~e/%20x.mp3"), "https://songs.example.org/v2/a_b-c.d~e/%20x.mp3");
    SongHost::SetBaseAddress("file:///srv/songs");
    EXPECT_EQ(SongHost::Resolve("x/..y.mp3"), "file:///srv/songs/x/..y.mp3");
}

TEST_F(SongHostTest, ALinkCannotLeaveTheHostOrNameAnother) {
    SongHost::SetBaseAddress("http://127.0.0.1:8765/songs/");
    // Dots, slashes and backslashes are refused in their escaped form too, as is an escape with a
    // bad or missing digit.
    for (const char* link : {"", "/etc/passwd", "../x.mp3", "a/../../x.mp3", "a/./x.mp3", "a//x.mp3", "a/", "http://evil/x",
                             "//evil/x", "a\\..\\x", "a b.mp3", "a?x=1", "a#b", "%2e%2e/x", "a%2Fb", "a%5cb", "a%00",
                             "a%zz", "a%4", "\x01.mp3", "caf\xc3\xa9.mp3"}) {
        SCOPED_TRACE(link);
        EXPECT_THROW(SongHost::Resolve(link), std::invalid_argument);
    }
}

TEST_F(SongHostTest, TheBaseIsAnHttpHttpsOrAbsoluteFileAddress) {
    for (const char* address : {"", "ftp://host/", "songs/", "http://", "http:///x", "file://relative/x", "file:x",
                                "http://host/a b", "http://host/?q=1", "http://host/#x", "javascript:alert(1)"}) {
        SCOPED_TRACE(address);
        EXPECT_THROW(SongHost::SetBaseAddress(address), std::invalid_argument);
    }
    EXPECT_NO_THROW(SongHost::SetBaseAddress("HTTP://Host:1/"));
}

TEST_F(SongHostTest, AFolderBecomesAnEncodedFileAddress) {
    EXPECT_EQ(SongHost::FileAddress("/srv/rill way/songs #1"), "file:///srv/rill%20way/songs%20%231/");
    EXPECT_EQ(SongHost::FileAddress("/srv/songs/"), "file:///srv/songs/");
    EXPECT_EQ(SongHost::FileAddress("/srv/a/../songs"), "file:///srv/songs/");
}

}  // namespace
