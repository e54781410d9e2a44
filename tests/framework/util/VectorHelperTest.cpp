/*
 * Runs one segment intersection function over a table of crossing, touching, parallel, collinear
 * and degenerate pairs; a shared end point counts as meeting, while overlapping collinear segments
 * do not.
 */
#include "framework/util/VectorHelper.h"

#include <gtest/gtest.h>

using platform::vec2;

namespace {

TEST(VectorHelperTest, SegmentIntersections) {
    struct Case {
        const char* name;
        vec2 p0, p1, p2, p3;
        bool meet;
        vec2 point;
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
        {"collinear, apart", {0, 0}, {2, 2}, {3, 3}, {4, 4}, false, {}},
        {"collinear, overlapping", {0, 0}, {2, 2}, {1, 1}, {4, 4}, false, {}},
        {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}},
        {"touching at an end", {0, 0}, {2, 0}, {2, -1}, {2, 1}, true, {2, 0}},
        {"lines cross past the first segment", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {}},
        {"lines cross past the second segment", {0, 0}, {4, 0}, {2, 1}, {2, 3}, false, {}},
        {"a point segment", {1, 1}, {1, 1}, {0, 2}, {2, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no case expects as its point, so the last check shows that the output argument
        // is written on a hit and left alone on a miss.
        const vec2 untouched{-99.0f, -99.0f};
        vec2 point = untouched;
        EXPECT_EQ(Halcor::VectorHelper::IsTwoLinesIntersection(c.p0, c.p1, c.p2, c.p3, point), c.meet);
        EXPECT_EQ(point, c.meet ? c.point : untouched);
    }
}

}  // namespace
