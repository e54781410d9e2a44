/*
 * Saves and loads blocks whose fields are stored under names, and checks what the reader does when
 * the bytes do not match the type it fills. Write turns a value into bytes, and Read fills an
 * existing value from them, so a field missing from the bytes keeps what the value already held.
 * Pairs of structs that share field names but differ in content stand for older, newer and
 * malformed data. Malformed input has to end in SerializeError, before it can cause large
 * allocations.
 */
#include "serialize/BlockSerializer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Field;
using platform::KeyedInputArchive;
using platform::KeyedOutputArchive;
using platform::SerializeError;

enum class Colour : std::int32_t { Red = 1, Blue = 7 };

struct SongRecord {
    std::int32_t star = 0;
    std::int32_t highscore = 0;
    bool unlocked = false;
    bool operator==(const SongRecord&) const = default;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_star", star), Field("_highscore", highscore), Field("_unlocked", unlocked));
    }
};

// The same block as two builds of the game would write it: the later one dropped a field, reordered
// two and added three.
struct BlockV1 {
    std::int32_t songIndex = 0;
    std::string name;
    std::map<std::int32_t, SongRecord> songs;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_songIndex", songIndex), Field("_name", name), Field("_songs", songs));
    }
};

struct BlockV2 {
    std::map<std::int32_t, SongRecord> songs;
    std::int32_t songIndex = -1;
    std::optional<std::vector<float>> volumes;
    Colour colour = Colour::Red;
    double ratio = 0.5;
    bool operator==(const BlockV2&) const = default;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_songs", songs), Field("_songIndex", songIndex), Field("_volumes", volumes),
                Field("_colour", colour), Field("_ratio", ratio));
    }
};

template <class T>
std::vector<std::uint8_t> Write(const T& value) {
    KeyedOutputArchive archive;
    archive(value);
    return archive.Take();
}

template <class T>
void Read(std::span<const std::uint8_t> bytes, T& value) {
    KeyedInputArchive archive(bytes);
    archive(value);
}

// Each field differs from its default in BlockV2, so a field lost on the way would show up in a
// comparison.
BlockV2 FullBlock() {
    BlockV2 block;
    block.songs = {{0, {3, 1200, true}}, {5, {1, 80, false}}};
    block.songIndex = 5;
    block.volumes = std::vector<float>{1.0f, 0.25f};
    block.colour = Colour::Blue;
    block.ratio = -2.75;
    return block;
}

TEST(KeyedArchiveTest, ABlockComesBackAsItWasSaved) {
    const BlockV2 saved = FullBlock();
    BlockV2 loaded;
    Read(Write(saved), loaded);
    EXPECT_EQ(loaded, saved);

    BlockV2 withoutVolumes = saved;
    withoutVolumes.volumes.reset();
    // Starts with volumes set, so they can be empty afterwards only if the read cleared them. That
    // differs from a field absent from the bytes, which is left alone.
    BlockV2 reloaded = saved;
    Read(Write(withoutVolumes), reloaded);
    EXPECT_FALSE(reloaded.volumes.has_value()) << "an empty optional reads back empty";
}

TEST(KeyedArchiveTest, AnOlderBlockKeepsItsValuesAndLeavesNewFieldsAlone) {
    BlockV1 old;
    old.songIndex = 3;
    old.name = "kept only by the old build";
    old.songs = {{2, {2, 640, true}}};
    BlockV2 loaded;
    // The stored "_name" has no counterpart in BlockV2 and is skipped, and the other fields are
    // found by name although their order differs.
    Read(Write(old), loaded);
    EXPECT_EQ(loaded.songIndex, 3);
    EXPECT_EQ(loaded.songs, old.songs);
    EXPECT_FALSE(loaded.volumes.has_value());
    EXPECT_EQ(loaded.colour, Colour::Red);
    EXPECT_EQ(loaded.ratio, 0.5);

    // And back: a newer block read by the older build skips what it does not know.
    BlockV1 back;
    // A value other than the default shows that the read did not touch the field; an empty name
    // could also have been reset.
    back.name = "untouched";
    Read(Write(FullBlock()), back);
    EXPECT_EQ(back.songIndex, 5);
    EXPECT_EQ(back.songs.size(), 2u);
    EXPECT_EQ(back.name, "untouched");
}

// Writes, under "_songs", a record that claims `count` items and holds none.
struct LyingCount {
    std::uint64_t count;
    template <class Archive>
    void save(Archive& archive) const {
        // Writes the count that a container would put ahead of its items, and then no items.
        archive(cereal::make_size_tag(count));
    }
    template <class Archive>
    void load(Archive&) {}
};
struct LyingBlock {
    LyingCount songs;
    template <class Archive>
    void serialize(Archive& archive) {
        // Uses the field name of BlockV1's map, so the reader takes the false count for the size
        // of that map.
        archive(Field("_songs", songs));
    }
};

TEST(KeyedArchiveTest, ACountAboveTheItemsPresentIsRejectedBeforeAnythingIsAllocated) {
    // The smallest possible lie, a count far beyond the bytes present, and the largest 64-bit
    // value, which would overflow if it were multiplied by an item size.
    for (std::uint64_t count : {std::uint64_t{1}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
        BlockV1 block;
        EXPECT_THROW(Read(Write(LyingBlock{{count}}), block), SerializeError) << count;
    }
}

struct Flags {
    std::vector<bool> flags;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_flags", flags));
    }
};

TEST(KeyedArchiveTest, WhatAPayloadMayMakeTheReaderAllocateIsCapped) {
    // Each item counts as 64 bytes against the 1 MiB of a payload.
    Flags many{std::vector<bool>(10000, true)};
    // 10000 items count as 640,000 bytes and fit under 1,048,576; the 20000 below count as
    // 1,280,000 and do not. The limit lies at 16,384 items, however little room a packed bool
    // takes in memory.
    Flags loaded;
    Read(Write(many), loaded);
    EXPECT_EQ(loaded.flags, many.flags);
    Flags tooMany{std::vector<bool>(20000, true)};
    EXPECT_THROW(Read(Write(tooMany), loaded), SerializeError);
}

struct WideFlag {
    // Stored under the name that SongRecord reads as a bool, where 2 is neither false nor true.
    std::uint8_t unlocked = 2;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_unlocked", unlocked));
    }
};

struct SongsAsNumber {
    std::int32_t songs = 0;
    template <class Archive>
    void serialize(Archive& archive) {
        archive(Field("_songs", songs));
    }
};

TEST(KeyedArchiveTest, AValueOfAnotherTypeOrATruthValueOtherThanZeroOrOneIsRejected) {
    SongRecord record;
    EXPECT_THROW(Read(Write(WideFlag{}), record), SerializeError);
    BlockV1 withSongs;
    // One default record is enough: the field now holds a map, while the reader below expects an
    // integer under the same name.
    withSongs.songs = {{1, {}}};
    SongsAsNumber number;
    EXPECT_THROW(Read(Write(withSongs), number), SerializeError) << "a record where a number was expected";
}

TEST(KeyedArchiveTest, DamagedBytesNeverCrashOrOverread) {
    // Every cut, every byte set to each of a few values, and random bytes: each read either throws or
    // gives some block, and the sanitizer build checks that no read strays outside the bytes.
    const std::vector<std::uint8_t> good = Write(FullBlock());
    // Damaged bytes may still decode, so a read that succeeds is accepted. Just SerializeError is
    // caught; another exception type would escape and fail the test.
    auto attempt = [](std::span<const std::uint8_t> bytes) {
        BlockV2 block;
        try {
            Read(bytes, block);
        } catch (const SerializeError&) {
        }
    };
    // Runs from no bytes at all up to and including the undamaged block.
    for (std::size_t size = 0; size <= good.size(); ++size) attempt(std::span(good).first(size));
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            auto damaged = good;
            damaged[i] = value;
            attempt(damaged);
        }
    }
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(12);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 199, so empty input turns up here as well.
        std::vector<std::uint8_t> noise(random() % 200);
        for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
        attempt(noise);
    }
}

}  // namespace
