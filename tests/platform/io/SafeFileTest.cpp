/*
 * Checks reading with a size limit and replacing files through a temporary one. Reading gives no
 * value for a missing file but throws for one that is too big or is a folder. Replacing must leave
 * either the new content, with the previous one in the backup if a backup is named, or on failure
 * the old file untouched. The helpers Bytes and Text convert between strings and file content, so
 * the tests can compare plain text.
 */
#include "io/SafeFile.h"

#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::IoError;
using platform::SafeFile;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::string Text(const std::filesystem::path& file) {
    // Reads up to 1 MiB. A missing file becomes "<missing>", which keeps it distinct from an empty
    // one.
    auto bytes = SafeFile::Read(file, 1 << 20);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
}

TEST(SafeFileTest, ReadsWholeFilesAndTellsAMissingOneFromABadOne) {
    testing_support::TempAssets folder;
    EXPECT_FALSE(SafeFile::Read(folder.Root() / "none", 100).has_value());
    // A path whose parent folder is missing too counts as a missing file, not as an error.
    EXPECT_FALSE(SafeFile::Read(folder.Root() / "none" / "deeper", 100).has_value());

    folder.Write("big", std::string(101, 'x'), "");
    // The limit is inclusive: 101 bytes fail against 100 and pass against 101.
    EXPECT_THROW(SafeFile::Read(folder.Root() / "big", 100), IoError);
    EXPECT_EQ(SafeFile::Read(folder.Root() / "big", 101)->size(), 101u);
    EXPECT_THROW(SafeFile::Read(folder.Root(), 100), IoError) << "a folder is not a file";
}

TEST(SafeFileTest, ReplacesTheContentKeepingThePreviousVersionAsBackup) {
    testing_support::TempAssets folder;
    const auto file = folder.Root() / "new" / "folder" / "block";
    const auto backup = folder.Root() / "new" / "folder" / "block.bak";

    // Neither parent folder exists yet, so Replace has to create both. With no earlier version
    // there is nothing to back up, and no backup file may appear.
    SafeFile::Replace(file, Bytes("first"), &backup);
    EXPECT_EQ(Text(file), "first");
    EXPECT_EQ(Text(backup), "<missing>");

    SafeFile::Replace(file, Bytes("second"), &backup);
    EXPECT_EQ(Text(file), "second");
    EXPECT_EQ(Text(backup), "first");

    SafeFile::Replace(file, Bytes("third"));
    EXPECT_EQ(Text(file), "third");
    EXPECT_EQ(Text(backup), "first") << "without a backup named, the old backup stays";
    EXPECT_FALSE(std::filesystem::exists(SafeFile::TemporaryOf(file)));
}

TEST(SafeFileTest, AReplaceThatCannotWriteLeavesTheOldFile) {
    testing_support::TempAssets folder;
    const auto file = folder.Root() / "block";
    SafeFile::Replace(file, Bytes("old"));
    // The temporary file's name is taken by a folder, so the new bytes cannot be written.
    std::filesystem::create_directory(SafeFile::TemporaryOf(file));
    const auto backup = folder.Root() / "block.bak";
    // The failure must come before the old file is touched. Had it been moved to the backup first,
    // the two checks below would find it gone from its place or a backup that should not exist.
    EXPECT_THROW(SafeFile::Replace(file, Bytes("new"), &backup), IoError);
    EXPECT_EQ(Text(file), "old");
    EXPECT_EQ(Text(backup), "<missing>");
}

}  // namespace
