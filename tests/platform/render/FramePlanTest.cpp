/*
 * Checks how a frame is divided into passes by comparing the planned list, without drawing
 * anything. Camera textures come first, then a depth texture pass if no camera pass can stand in
 * for it, and the screen last. Most tests start from one pair of cameras that meets the conditions
 * for sharing depth, then change a setting or a need and look at what the plan gains or loses. The
 * rest cover the choice of main camera and the arithmetic of target sizes and sampled regions.
 */
#include "render/FramePlan.h"

#include "render/Camera.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A main camera that keeps a depth texture and a normals camera drawing into a half-size screen aid,
// as the game scene sets them up.
struct Rig {
    Camera main;
    Camera normals;
    RenderTextureHandle target = std::make_shared<RenderTexture>();

    Rig() {
        main.SetDepthTextureMode(static_cast<int>(Camera::DepthTextureMode::Depth));
        main.SetDepth(0.0f);
        // The settings that set this camera apart follow the copy, so that the copy cannot
        // overwrite them.
        normals.CopyFrom(main);
        normals.SetDepth(-1.0f);
        target->width = 540;
        target->height = 960;
        // 540x960 at half scale is 270x480, the same as a 540x960 screen at the depth scale of 0.5
        // that several tests pass. That match is one of the conditions for the normals pass to
        // serve as the depth texture.
        target->resolutionScale = 0.5f;
        normals.SetTargetTexture(target);
        normals.SetReplacementShader("Normals", "RenderType");
    }
    // The candidates point at this rig's own cameras, so the rig has to outlive the list.
    std::vector<CameraCandidate> Cameras(bool sharesView = true) const {
        return {{&main, "Main Camera"}, {&normals, "Normals camera", sharesView, true}};
    }
    // The needs are the sampled textures, whether depth is sampled, and the sampled screen region.
    // An empty region means samples may be taken anywhere.
    FrameNeeds Sampling() const { return {{target.get()}, true, {}}; }
};

TEST(FramePlanTest, TheNormalsCameraDrawsFirstAndItsDepthServesAsTheDepthTexture) {
    Rig rig;
    auto cameras = rig.Cameras();
    auto passes = PlanPasses(&rig.main, cameras, 540, 960, rig.Sampling(), 0.5f);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].kind, PlannedPass::Kind::CameraTexture);
    EXPECT_EQ(passes[0].camera, &rig.normals);
    EXPECT_EQ(passes[0].size, (PassSize{270, 480}));
    // Because this pass supplies the depth, the plan has two passes and not three.
    EXPECT_TRUE(passes[0].servesDepthTexture);
    EXPECT_EQ(passes[1].kind, PlannedPass::Kind::Screen);
    EXPECT_EQ(passes[1].size, (PassSize{540, 960}));
}

TEST(FramePlanTest, TexturesNobodySamplesAreNotDrawn) {
    Rig rig;
    auto cameras = rig.Cameras();
    auto passes = PlanPasses(&rig.main, cameras, 540, 960, FrameNeeds{}, 0.5f);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].kind, PlannedPass::Kind::Screen);

    // Normals sampled but no depth: the camera draws, no depth texture is made.
    passes = PlanPasses(&rig.main, cameras, 540, 960, FrameNeeds{{rig.target.get()}, false, {}}, 0.5f);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[0].servesDepthTexture);
}

TEST(FramePlanTest, TheDepthTextureGetsItsOwnPassWhenNoCameraPassCanServeIt) {
    // Each case breaks one condition under which the normals pass served the depth in the first
    // test and leaves the others met, so a failure points to that condition.
    struct Case {
        const char* why;
        bool sharesView;
        float normalsScale;
        const char* replacement;
    };
    const Case cases[] = {
        {"the normals camera looks elsewhere", false, 0.5f, "Normals"},
        {"its texture is another size", true, 1.0f, "Normals"},
        {"it draws with its own shaders", true, 0.5f, ""},
    };
    for (const Case& c : cases) {
        Rig rig;
        // At scale 1.0 the normals texture is 540x960 while the depth texture is 270x480.
        rig.target->resolutionScale = c.normalsScale;
        rig.normals.SetReplacementShader(c.replacement, "RenderType");
        // The last field follows the replacement shader, so the candidate and the camera agree
        // when the name is empty.
        std::vector<CameraCandidate> cameras{{&rig.main, "Main Camera"},
                                             {&rig.normals, "Normals camera", c.sharesView, c.replacement[0] != '\0'}};
        auto passes = PlanPasses(&rig.main, cameras, 540, 960, rig.Sampling(), 0.5f);
        ASSERT_EQ(passes.size(), 3u) << c.why;
        EXPECT_EQ(passes[0].kind, PlannedPass::Kind::CameraTexture) << c.why;
        EXPECT_FALSE(passes[0].servesDepthTexture) << c.why;
        EXPECT_EQ(passes[1].kind, PlannedPass::Kind::DepthTexture) << c.why;
        // The separate pass draws what the main camera sees, and comes before the screen pass that
        // samples it.
        EXPECT_EQ(passes[1].camera, &rig.main) << c.why;
        EXPECT_EQ(passes[1].size, (PassSize{270, 480})) << c.why;
        EXPECT_EQ(passes[2].kind, PlannedPass::Kind::Screen) << c.why;
    }
}

TEST(FramePlanTest, WithoutTheDepthFlagThereIsNoDepthTexture) {
    Rig rig;
    // The needs still say that depth is sampled, so the cleared mode alone has to keep the pass
    // out.
    rig.main.SetDepthTextureMode(0);
    rig.normals.SetReplacementShader("", "");  // so no pass could serve it either
    auto cameras = rig.Cameras(false);
    auto passes = PlanPasses(&rig.main, cameras, 540, 960, rig.Sampling(), 0.5f);
    for (const PlannedPass& pass : passes) EXPECT_NE(pass.kind, PlannedPass::Kind::DepthTexture);
    EXPECT_FALSE(passes.front().servesDepthTexture);
}

TEST(FramePlanTest, CameraTexturesGoInAscendingDepth) {
    Camera main, late, early;
    auto a = std::make_shared<RenderTexture>();
    auto b = std::make_shared<RenderTexture>();
    late.SetTargetTexture(a);
    late.SetDepth(5.0f);
    early.SetTargetTexture(b);
    early.SetDepth(-3.0f);
    // Listed neither in ascending nor in descending depth, with the main camera in the middle, so
    // the expected order cannot come from the list itself.
    std::vector<CameraCandidate> cameras{{&late, "late"}, {&main, "Main Camera"}, {&early, "early"}};
    auto passes = PlanPasses(&main, cameras, 100, 200, FrameNeeds{{a.get(), b.get()}, false, {}}, 0.5f);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].camera, &early);
    EXPECT_EQ(passes[1].camera, &late);
    EXPECT_EQ(passes[1].size, (PassSize{100, 200})) << "a texture of size 0 follows the screen";
    EXPECT_EQ(passes[2].camera, &main);
}

TEST(FramePlanTest, TheMainCameraDrawsToTheScreen) {
    Camera first, named, textured;
    textured.SetTargetTexture(std::make_shared<RenderTexture>());
    // The camera with a texture bears the preferred name and comes first, yet must lose. The named
    // camera without a texture comes last and must still beat the unnamed one before it.
    std::vector<CameraCandidate> cameras{{&textured, "Main Camera"}, {&first, "Side"}, {&named, "Main Camera"}};
    EXPECT_EQ(ChooseMainCamera(cameras), &named);
    cameras.pop_back();
    EXPECT_EQ(ChooseMainCamera(cameras), &first) << "the first camera without a texture";
    cameras.pop_back();
    EXPECT_EQ(ChooseMainCamera(cameras), nullptr) << "a camera with a texture never draws to the screen";
    // Without a main camera the plan is empty.
    EXPECT_TRUE(PlanPasses(nullptr, cameras, 10, 10, FrameNeeds{}, 0.5f).empty());
}

TEST(FramePlanTest, TexturePassesDrawOnlyWhereTheSamplesAreTaken) {
    Rig rig;
    auto cameras = rig.Cameras(false);  // so the depth texture gets a pass of its own too
    FrameNeeds needs = rig.Sampling();
    // The region is given by its edges, not as a corner and a size. At half scale 100 to 301
    // becomes 50 to 150.5, the high edge rounds up to 151, and one spare texel on each side gives
    // 49 to 152. At a quarter it is 25 to 75.25, hence 24 to 77.
    needs.region = {100, 200, 301, 401};
    auto passes = PlanPasses(&rig.main, cameras, 540, 960, needs, 0.25f);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].region, (PixelRect{49, 99, 152, 202})) << "at half size, a texel to spare";
    EXPECT_EQ(passes[1].region, (PixelRect{24, 49, 77, 102})) << "at a quarter";
    EXPECT_TRUE(passes[2].region.Empty()) << "the screen is drawn whole";
    // The spare texel would reach from -1 to 271 across, so the result is cut back to the target.
    EXPECT_EQ(ScaleRegion({0, 0, 540, 960}, {540, 960}, {270, 480}), (PixelRect{0, 0, 270, 480})) << "kept inside";
    EXPECT_TRUE(ScaleRegion({}, {540, 960}, {270, 480}).Empty());
    needs.region = {};
    EXPECT_TRUE(PlanPasses(&rig.main, cameras, 540, 960, needs, 0.25f)[0].region.Empty()) << "sampled anywhere";
}

TEST(FramePlanTest, TargetSizesScaleAndNeverVanish) {
    RenderTexture texture;
    texture.width = 1080;
    texture.height = 1920;
    // The screen size passed here differs from the texture's, which shows that a texture with a
    // size of its own ignores the screen.
    EXPECT_EQ(TargetSize(texture, 540, 960), (PassSize{1080, 1920}));
    texture.resolutionScale = 0.5f;
    EXPECT_EQ(TargetSize(texture, 540, 960), (PassSize{540, 960}));
    texture.resolutionScale = 0.0f;
    // A scale of 0 still gives one pixel each way, so a target never has an empty side.
    EXPECT_EQ(TargetSize(texture, 540, 960), (PassSize{1, 1}));
    texture.resolutionScale = 7.0f;
    EXPECT_EQ(TargetSize(texture, 540, 960), (PassSize{1080, 1920})) << "never more than its size";
}

}  // namespace
}  // namespace platform
