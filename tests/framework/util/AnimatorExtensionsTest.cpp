/*
 * Checks the clip length lookup by name, which gives 0 when the animator has no controller or no
 * clip matches.
 */
#include "framework/util/AnimatorExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatorExtensionsTest, LengthOfTheFirstClipWithTheName) {
    platform::AnimatorController controller;
    // Jump stands twice with different lengths, so 0.5 shows that the first one wins.
    controller.SetClips({{"Idle", 1.0f}, {"Jump", 0.5f}, {"Jump", 2.0f}});
    platform::Animator animator;
    EXPECT_EQ(Halcor::AnimatorExtensions::GetLength(animator, "Idle"), 0.0f) << "no controller";

    animator.SetController(&controller);
    EXPECT_EQ(Halcor::AnimatorExtensions::GetLength(animator, "Idle"), 1.0f);
    EXPECT_EQ(Halcor::AnimatorExtensions::GetLength(animator, "Jump"), 0.5f);
    EXPECT_EQ(Halcor::AnimatorExtensions::GetLength(animator, "jump"), 0.0f) << "names match exactly";
    EXPECT_EQ(Halcor::AnimatorExtensions::GetLength(animator, "Land"), 0.0f);
}

}  // namespace
