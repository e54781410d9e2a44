/*
 * Places one orthographic camera and checks the view size and edge helpers against hand-computed
 * numbers, then changes the view through the setters and reads the orthographic size back.
 */
#include "framework/util/CameraExtensions.h"

#include "scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>

using Cam = Halcor::CameraExtensions;
using platform::Camera;

namespace {

TEST(CameraExtensionsTest, ViewSizeAndEdgesFromTheOrthographicSize) {
    platform::Runtime runtime;
    platform::SceneObject& object = runtime.CreateObject("camera");
    // Off the origin, so that the edges differ from plain half sizes: the top is 4 + 5 = 9 and the
    // left 3 - 5 * 2 = -7.
    object.GetTransform().SetPosition({3.0f, 4.0f, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);
    camera.SetAspect(2.0f);

    struct Case {
        const char* name;
        std::function<float(const Camera&)> get;
        float expected;
    };
    const Case cases[] = {
        {"GetHeight", Cam::GetHeight, 10.0f},
        {"GetWidth", Cam::GetWidth, 20.0f},
        {"GetHalfHeight", Cam::GetHalfHeight, 5.0f},
        {"GetHalfWidth", Cam::GetHalfWidth, 10.0f},
        {"Top", Cam::Top, 9.0f},
        {"Bottom", Cam::Bottom, -1.0f},
        {"Right", Cam::Right, 13.0f},
        {"Left", Cam::Left, -7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.get(camera), c.expected);
    }

    Cam::SetHeight(camera, 8.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 4.0f);
    // A width of 8 at aspect 2 means a height of 4, and the orthographic size is half of that.
    Cam::SetWidth(camera, 8.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 2.0f);
    EXPECT_FLOAT_EQ(Cam::GetWidth(camera), 8.0f);
}

}  // namespace
