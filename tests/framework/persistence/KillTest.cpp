// A process that saves a block over and over is killed at random moments, hundreds of times; each
// time, the block loads as the last value saved or the one being saved, never as defaults or a mix.
#include "DataFolderFixture.h"

#include "framework/persistence/DataHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Halcor::DataHelper;

// Every field follows from one number, and the file's length changes with it, so a mix of two saves
// or a cut one cannot pass for a value.
class Counter : public Halcor::HDataBlock {
    RW_TYPE_NAME("Test.Counter");

public:
    void Init() override {}
    std::int64_t Value() const { return _value; }
    void Set(std::int64_t value) {
        _value = value;
        _text = std::string(static_cast<std::size_t>(value % 700 + 1), static_cast<char>('a' + value % 26)) +
                std::to_string(value);
        _list.assign(static_cast<std::size_t>(value % 150), static_cast<std::int32_t>(value));
    }
    bool Consistent() const {
        Counter expected;
        expected.Set(_value);
        return expected._text == _text && expected._list == _list;
    }

    template <class Archive>
    void serialize(Archive& archive) {
        archive(platform::Field("_value", _value), platform::Field("_text", _text), platform::Field("_list", _list));
    }

private:
    std::int64_t _value = 0;
    std::string _text;
    std::vector<std::int32_t> _list;
};

// The child: from the stored value on, saves the next value again and again, and reports each
// finished save on the pipe.
[[noreturn]] void SaveForever(int report) {
    auto stored = DataHelper::Load<Counter>("Counter");
    std::int64_t value = stored ? stored->Value() : 0;
    Counter block;
    try {
        for (;;) {
            block.Set(++value);
            DataHelper::Save(block, "Counter");
            if (write(report, &value, sizeof value) != sizeof value) _exit(3);
        }
    } catch (...) {
        _exit(2);
    }
}

class KillTest : public persistence_testing::DataFolderFixture {};

TEST_F(KillTest, AKilledSaveLeavesTheOldValueOrTheNew) {
    Counter first;
    first.Set(1);
    DataHelper::Save(first, "Counter");
    std::int64_t known = 1;  // the last value known to be saved
    std::mt19937 random(2024);
    constexpr int kKills = 300;
    int killedMidway = 0;

    for (int round = 0; round < kKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            SaveForever(pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << status;

        std::int64_t reported = 0;
        std::int64_t lastReported = 0;
        while (read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) lastReported = reported;
        close(pipeEnds[0]);
        const std::int64_t saved = std::max(known, lastReported);

        auto loaded = DataHelper::Load<Counter>("Counter");
        ASSERT_NE(loaded, nullptr) << "round " << round << ": the block was lost";
        ASSERT_TRUE(loaded->Consistent()) << "round " << round << ": value " << loaded->Value() << " is garbled";
        ASSERT_GE(loaded->Value(), saved) << "round " << round;
        ASSERT_LE(loaded->Value(), saved + 1) << "round " << round;
        if (loaded->Value() == saved + 1 || std::filesystem::exists(platform::SafeFile::TemporaryOf(File("Counter")))) {
            ++killedMidway;
        }
        known = loaded->Value();
    }
    // The kills did land inside saves, not only between them.
    EXPECT_GT(killedMidway, kKills / 10);
}

}  // namespace
