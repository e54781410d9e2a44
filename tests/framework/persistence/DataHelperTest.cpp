/*
 * Drives DataHelper against real files in the test's own folder and checks what reaches memory and
 * what reaches disk. SafeLoad fills an empty slot from the file, from its backup or with defaults,
 * and hands back a slot that is already filled. Save writes the named file and keeps the earlier
 * good version beside it as ".bak". The tests tell these sources apart by giving the file, the
 * backup and the defaults different switch values. One test saves in a forked process, so nothing
 * can survive in memory.
 */
#include "DataFolderFixture.h"
#include "TestBlocks.h"

#include "framework/persistence/DataHelper.h"

#include <gtest/gtest.h>

#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Halcor::DataHelper;
using persistence_testing::Switches;
using persistence_testing::SwitchesBeforeVibration;

class DataHelperTest : public persistence_testing::DataFolderFixture {};

TEST_F(DataHelperTest, AFirstStartCreatesTheDefaultsOnceAndWritesNothing) {
    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    EXPECT_EQ(slot.get(), &block);
    EXPECT_EQ(block.InitCalls(), 1);
    EXPECT_TRUE(block.Sound().Data());
    EXPECT_TRUE(block.Music().Data());
    EXPECT_TRUE(block.Vibration().Data());
    // Creating the defaults must not save them: the folder stays empty until someone calls Save.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));

    // The second call finds the slot filled: no file read, no second Init.
    DataHelper::Save(block, "Switches");
    // The file now holds sound on and memory holds sound off, so the next call shows which of the
    // two it used.
    block.Sound().SetData(false);
    Switches& again = DataHelper::SafeLoad(slot, "Switches");
    EXPECT_EQ(&again, &block);
    EXPECT_EQ(again.InitCalls(), 1);
    EXPECT_FALSE(again.Sound().Data()) << "the changes in memory, not the file";
}

TEST_F(DataHelperTest, AnUnreadableFileGivesTheSameBlockAsAMissingOne) {
    Switches other;
    other.Init();
    // Well-formed block bytes under another type name, so the load has to refuse them for the name
    // and not for damage.
    const std::vector<std::uint8_t> foreign = platform::SerializeBlock("Test.SomethingElse", other);
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    // Nothing calls Save in this test, so there is no backup to fall back to. Load then gives
    // null, and SafeLoad gives a block with its defaults after one Init.
    for (const std::string& content : {std::string(), noise, std::string(foreign.begin(), foreign.end())}) {
        WriteFile("Switches", content);
        EXPECT_EQ(DataHelper::Load<Switches>("Switches"), nullptr);
        std::unique_ptr<Switches> slot;
        Switches& block = DataHelper::SafeLoad(slot, "Switches");
        EXPECT_EQ(block.InitCalls(), 1);
        EXPECT_TRUE(block.Sound().Data() && block.Music().Data() && block.Vibration().Data());
        EXPECT_EQ(ReadFile("Switches"), content) << "the unreadable file stays until the next save";
    }
}

TEST_F(DataHelperTest, ABlockSavedByOneProcessLoadsInTheNextWithItsValuesAndNoListeners) {
    // The child works on its own copy of the memory, so the folder is the one way its values can
    // reach the parent.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::unique_ptr<Switches> slot;
        Switches& block = DataHelper::SafeLoad(slot, "Switches");
        block.Sound().OnDataChanged += Callback<bool>::From(&block, [](bool) {});
        block.Sound().SetData(false);
        block.Vibration().SetData(false);
        // An exception that left this block would carry the child back into the test runner as a
        // second copy of it. Exit code 1 tells the parent instead, and _exit skips the inherited
        // destructors, leaving the fixture's teardown to the parent.
        try {
            DataHelper::Save(block, "Switches");
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    // Waiting for the child ensures that its save is over before the parent loads.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    EXPECT_FALSE(block.Sound().Data());
    EXPECT_TRUE(block.Music().Data());
    EXPECT_FALSE(block.Vibration().Data());
    EXPECT_TRUE(block.Sound().OnDataChanged.Empty());
    // The count is not among the serialized fields, so it starts at 0 in the loaded block. The 1
    // shows that Init also runs after a load, where it leaves switches that already have a value
    // alone.
    EXPECT_EQ(block.InitCalls(), 1);
}

TEST_F(DataHelperTest, ABlockOfAnOlderBuildKeepsItsSwitchesAndGainsTheNewOne) {
    // This class carries the same type name as Switches, so its bytes are accepted as that block.
    // The missing field leaves the third switch empty, and Init then sets it to true.
    SwitchesBeforeVibration old;
    old.Set(false, true);
    DataHelper::Save(old, "Switches");
    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    EXPECT_FALSE(block.Sound().Data());
    EXPECT_TRUE(block.Music().Data());
    EXPECT_TRUE(block.Vibration().Data()) << "the switch the old build did not have, at its default";
}

TEST_F(DataHelperTest, AFileWrittenByAnOlderBuildStillLoads) {
    // Bytes saved by an older build with sound off and music on, before vibration existed. If this
    // fails, the format changed under the players' saved files.
    std::ifstream in(std::filesystem::path(RILLWAY_PERSISTENCE_FIXTURES) / "Switches-before-vibration.block",
                     std::ios::binary);
    // Without this check a missing fixture would be copied as an empty file, and the test would
    // fail further down for a misleading reason.
    ASSERT_TRUE(in);
    WriteFile("Switches", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    EXPECT_FALSE(block.Sound().Data());
    EXPECT_TRUE(block.Music().Data());
    EXPECT_TRUE(block.Vibration().Data());
}

TEST_F(DataHelperTest, ALoadFallsBackToThePreviousGoodVersionWhenTheFileIsDamagedOrGone) {
    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    block.Music().SetData(false);
    DataHelper::Save(block, "Switches");  // music off
    block.Sound().SetData(false);
    DataHelper::Save(block, "Switches");  // sound and music off; the first version is the backup
    const std::string latest = ReadFile("Switches");
    // The second save must have left a backup, or the loads below would have nothing to fall back
    // to.
    ASSERT_FALSE(ReadFile("Switches.bak").empty());

    // Half a file, an empty one and a single byte stand for saves cut off at different points.
    for (const std::string& damaged : {latest.substr(0, latest.size() / 2), std::string(), std::string("x")}) {
        WriteFile("Switches", damaged);
        auto loaded = DataHelper::Load<Switches>("Switches");
        ASSERT_NE(loaded, nullptr);
        loaded->Init();
        // Sound on with music off can only be the backup: the latest version has both off, and the
        // defaults have both on.
        EXPECT_TRUE(loaded->Sound().Data()) << "the backup: only music was off";
        EXPECT_FALSE(loaded->Music().Data());
    }
    std::filesystem::remove(File("Switches"));
    EXPECT_NE(DataHelper::Load<Switches>("Switches"), nullptr) << "a crash between the two renames";

    // A damaged file never replaces the good backup.
    WriteFile("Switches", "garbage");
    const std::string backup = ReadFile("Switches.bak");
    DataHelper::Save(block, "Switches");
    EXPECT_EQ(ReadFile("Switches.bak"), backup);
}

TEST_F(DataHelperTest, DeleteRemovesTheFileAndItsBackupAndIgnoresAMissingOne) {
    std::unique_ptr<Switches> slot;
    Switches& block = DataHelper::SafeLoad(slot, "Switches");
    DataHelper::Save(block, "Switches");
    // The second save turns the first file into the backup, so Delete has two files to remove.
    DataHelper::Save(block, "Switches");
    DataHelper::Delete("Switches");
    EXPECT_TRUE(std::filesystem::is_empty(folder.Root()));
    EXPECT_NO_THROW(DataHelper::Delete("Switches"));

    // The block in memory is the owner's: only an emptied slot makes a new one.
    block.Sound().SetData(false);
    // Delete works on the files alone, so the filled slot still returns the same block with its
    // unsaved change.
    EXPECT_EQ(&DataHelper::SafeLoad(slot, "Switches"), &block);
    slot.reset();
    // With the slot, the file and the backup all gone, sound is back at its default of true.
    EXPECT_TRUE(DataHelper::SafeLoad(slot, "Switches").Sound().Data());
}

TEST_F(DataHelperTest, SaveErrorsReachTheCallerAndNamesStayInsideTheFolder) {
    Switches block;
    block.Init();
    // The last name needs its explicit length of 3. Built from the bare literal it would end at
    // the null character and become the valid name "a".
    for (const std::string& name : std::vector<std::string>{"", ".", "..", "../Switches", "a/b", std::string("a\0b", 3)}) {
        EXPECT_THROW(DataHelper::Save(block, name), std::invalid_argument) << name;
        EXPECT_THROW(DataHelper::Load<Switches>(name), std::invalid_argument) << name;
    }
    // The data folder's place is taken by a file: the save cannot create it.
    WriteFile("occupied", "x");
    platform::DataFolder::SetPath(File("occupied"));
    EXPECT_THROW(DataHelper::Save(block, "Switches"), platform::IoError);
}

}  // namespace
