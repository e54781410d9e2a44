// Built with HALCOR_DEBUG_LOG=0 (see CMakeLists.txt): every debug call vanishes with its arguments.
#include "framework/util/HDebug.h"

#include "core/Log.h"
#include "framework/util/HRandom.h"
#include "render/DebugLines.h"

#include <gtest/gtest.h>

#if HALCOR_DEBUG_LOG
#error "this test needs the debug helpers compiled out"
#endif

namespace {

TEST(HDebugOffTest, CallsAndTheirArgumentsVanish) {
    platform::DebugLines::Clear();
    platform::LogCapture capture;
    int evaluated = 0;
    // Counts its own calls, so an argument that is still evaluated shows in the count. The
    // attribute is needed because no use of the lambda is left once the calls vanish.
    [[maybe_unused]] auto sideEffect = [&evaluated] { return ++evaluated; };

    HDEBUG_LOG("{0}", sideEffect());
    HDEBUG_LOG_T(Halcor::HRandom, "{0}", sideEffect());
    HDEBUG_WARNING("{0}", sideEffect());
    HDEBUG_ERROR("{0}", sideEffect());
    // The conditions hold a call as well, since a condition must vanish along with the message
    // arguments.
    HDEBUG_ASSERT_IF_TRUE(sideEffect() > 0, "{0}", sideEffect());
    HDEBUG_ASSERT_IF_FALSE(sideEffect() < 0, "{0}", sideEffect());
    HDEBUG_DRAW_LINE(platform::vec3(static_cast<float>(sideEffect())), platform::vec3(0.0f),
                     platform::Color::White());

    EXPECT_EQ(evaluated, 0);
    EXPECT_TRUE(capture.Messages().empty());
    EXPECT_TRUE(platform::DebugLines::CurrentFrame().empty());
}

}  // namespace
