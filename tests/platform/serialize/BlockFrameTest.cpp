/*
 * Wraps payloads in a frame that carries a type name, a format version and a checksum, and checks
 * that unwrapping returns the same bytes or throws FrameError. Damage, a wrong type name, another
 * version and sizes beyond the limits each have to be refused.
 */
#include "serialize/BlockFrame.h"
#include "serialize/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::BlockFrame;
using platform::FrameError;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(BlockFrameTest, GivesBackThePayloadItWrapped) {
    const auto payload = Bytes("a few bytes of a block");
    const auto framed = BlockFrame::Wrap("Lyrant.DataSettings", payload);
    // The type name is 19 characters long and is stored in the frame on top of the fixed overhead.
    EXPECT_EQ(framed.size(), BlockFrame::kOverhead + 19 + payload.size());
    const auto inside = BlockFrame::Unwrap(framed, "Lyrant.DataSettings");
    EXPECT_EQ(std::vector<std::uint8_t>(inside.begin(), inside.end()), payload);
    EXPECT_TRUE(BlockFrame::Unwrap(BlockFrame::Wrap("T", {}), "T").empty());
}

TEST(BlockFrameTest, EveryFlippedBitAndEveryCutIsRejected) {
    const auto framed = BlockFrame::Wrap("Rillway.DataPlayer", Bytes("coins: 1234"));
    // Goes through the whole frame, header and checksum included, since damage there must be
    // noticed as well as in the payload.
    for (std::size_t bit = 0; bit < framed.size() * 8; ++bit) {
        auto damaged = framed;
        damaged[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        EXPECT_THROW(BlockFrame::Unwrap(damaged, "Rillway.DataPlayer"), FrameError) << "bit " << bit;
    }
    for (std::size_t size = 0; size < framed.size(); ++size) {
        std::vector<std::uint8_t> cut(framed.begin(), framed.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(BlockFrame::Unwrap(cut, "Rillway.DataPlayer"), FrameError) << "cut at " << size;
    }
    // Surplus bytes at the end are refused too, so a frame has to fill its buffer exactly.
    auto longer = framed;
    longer.push_back(0);
    EXPECT_THROW(BlockFrame::Unwrap(longer, "Rillway.DataPlayer"), FrameError);
}

TEST(BlockFrameTest, AnIntactFrameOfAnotherTypeOrFormatIsRejected) {
    const auto framed = BlockFrame::Wrap("Rillway.DataPlayer", Bytes("x"));
    EXPECT_THROW(BlockFrame::Unwrap(framed, "Rillway.DataSettings"), FrameError);

    // A later format version, with a checksum that matches it.
    auto later = framed;
    // Byte 4 holds the version. The checksum in the last four bytes is computed again over
    // everything before it; otherwise the frame would be refused for its checksum and the version
    // check would go untested.
    later[4] = 2;
    const std::size_t checked = later.size() - 4;
    const std::uint32_t crc = platform::Crc32(std::span(later).first(checked));
    std::memcpy(later.data() + checked, &crc, 4);
    EXPECT_THROW(BlockFrame::Unwrap(later, "Rillway.DataPlayer"), FrameError);
}

TEST(BlockFrameTest, RefusesWhatNoBlockCouldBe) {
    EXPECT_THROW(BlockFrame::Wrap("", Bytes("x")), FrameError);
    // One more than the longest name that fits, 255 characters. The two size cases below also go
    // one byte over their limit.
    EXPECT_THROW(BlockFrame::Wrap(std::string(256, 'T'), Bytes("x")), FrameError);
    EXPECT_THROW(BlockFrame::Wrap("T", std::vector<std::uint8_t>(BlockFrame::kMaxPayload + 1)), FrameError);
    EXPECT_THROW(BlockFrame::Unwrap(std::vector<std::uint8_t>(BlockFrame::kMaxSize + 1), "T"), FrameError);
}

}  // namespace
