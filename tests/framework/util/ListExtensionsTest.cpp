/*
 * Checks index bounds on a vector, an array and a string with one table of cases.
 */
#include "framework/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using Halcor::ListExtensions;

namespace {

TEST(ListExtensionsTest, IsOutOfRangeForListsAndOtherIndexableCollections) {
    const std::vector<int> list{1, 2, 3};
    const std::array<int, 3> array{1, 2, 3};
    const std::string text = "abc";
    struct Case {
        // Signed, so that negative indices reach the check as they are.
        std::ptrdiff_t index;
        bool outOfRange;
    };
    const Case cases[] = {{-1, true}, {0, false}, {2, false}, {3, true}, {-100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ListExtensions::IsOutOfRange(list, c.index), c.outOfRange);
        EXPECT_EQ(ListExtensions::IsOutOfRange(array, c.index), c.outOfRange);
        EXPECT_EQ(ListExtensions::IsOutOfRange(text, c.index), c.outOfRange);
    }
    // An empty collection has no valid index, so even 0 is out of range.
    EXPECT_TRUE(ListExtensions::IsOutOfRange(std::vector<int>{}, 0));
}

}  // namespace
