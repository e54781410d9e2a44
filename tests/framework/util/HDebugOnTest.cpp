// Built with HALCOR_DEBUG_LOG=1 (see CMakeLists.txt): the debug helpers are compiled in.
#include "framework/util/HDebug.h"

#include "framework/util/HRandom.h"
#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#if !HALCOR_DEBUG_LOG
#error "this test needs the debug helpers compiled in"
#endif

using platform::LogLevel;

namespace {

TEST(HDebugOnTest, TypedLogPutsTheQualifiedTypeNameBeforeTheMessage) {
    platform::LogCapture capture;
    // The macro takes the type itself, and Halcor::HRandom appears in the log with a dot in place
    // of the colons.
    HDEBUG_LOG_T(Halcor::HRandom, "drew {0}", 5);
    // Asserted rather than expected, because the next lines index the first message and must not
    // run on an empty list.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.Messages()[0].text, "[Halcor.HRandom]:drew 5");
}

TEST(HDebugOnTest, EachCallLogsAtItsLevelWithCompositeFormatting) {
    struct Case {
        const char* name;
        std::function<void()> call;
        bool logs;
        // Not compared when logs is false; those rows only fill it in.
        LogLevel level;
    };
    // The format names argument 1 before argument 0, so the text must be "2 before a"; filling in
    // by call order would give "a before 2". Each assert has a row for either condition, as only
    // one of them may log.
    const Case cases[] = {
        {"Log", [] { HDEBUG_LOG("{1} before {0}", "a", 2); }, true, LogLevel::Info},
        {"LogWarning", [] { HDEBUG_WARNING("{1} before {0}", "a", 2); }, true, LogLevel::Warning},
        {"LogError", [] { HDEBUG_ERROR("{1} before {0}", "a", 2); }, true, LogLevel::Error},
        {"AssertIfTrue(true)", [] { HDEBUG_ASSERT_IF_TRUE(true, "{1} before {0}", "a", 2); }, true,
         LogLevel::Error},
        {"AssertIfTrue(false)", [] { HDEBUG_ASSERT_IF_TRUE(false, "{1} before {0}", "a", 2); }, false,
         LogLevel::Error},
        {"AssertIfFalse(false)", [] { HDEBUG_ASSERT_IF_FALSE(false, "{1} before {0}", "a", 2); }, true,
         LogLevel::Error},
        {"AssertIfFalse(true)", [] { HDEBUG_ASSERT_IF_FALSE(true, "{1} before {0}", "a", 2); }, false,
         LogLevel::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row keeps the messages of earlier rows out of the count.
        platform::LogCapture capture;
        c.call();
        if (!c.logs) {
            EXPECT_TRUE(capture.Messages().empty());
            continue;
        }
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].level, c.level);
        EXPECT_EQ(capture.Messages()[0].text, "2 before a");
    }
}

TEST(HDebugOnTest, DrawLineAddsALineForTheCurrentFrameOnly) {
    platform::Runtime runtime;
    // The lines are shared static state, so any left by an earlier test are dropped first.
    platform::DebugLines::Clear();
    HDEBUG_DRAW_LINE(platform::vec3(1, 2, 3), platform::vec3(4, 5, 6), platform::Color::Black());
    const auto& lines = platform::DebugLines::CurrentFrame();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].start, platform::vec3(1, 2, 3));
    EXPECT_EQ(lines[0].end, platform::vec3(4, 5, 6));
    EXPECT_EQ(lines[0].color, platform::Color::Black());

    // A line lasts for the frame it was added in, so one run frame must leave the list empty.
    runtime.RunFrame(0.02);
    EXPECT_TRUE(platform::DebugLines::CurrentFrame().empty());
}

}  // namespace
