/*
 * Exercises a text label through a real canvas and draw pass: when it renders its image anew,
 * where the drawn quad lands in its rectangle, how best fit picks a size, how the edges fade apart
 * from the fill, and which error a missing font raises. The tests build a label with AddLabel,
 * then either collect draw batches from the scene's UI system or call Render directly to look at
 * pixels. Render counts are compared between draws, so the number and order of draws in a test is
 * part of what it asserts.
 */
#include "UiTestScene.h"

#include "ui/UiText.h"

#include <filesystem>

namespace {

using namespace ui_testing;

class TextTest : public UiScene {
protected:
    // A skip raised in SetUp keeps the test body from running, so a machine without the font
    // reports skipped tests, not failed ones.
    void SetUp() override {
        if (!std::filesystem::exists(UiText::DefaultFontPath())) {
            GTEST_SKIP() << "font " << UiText::DefaultFontPath() << " is not installed (fonts-dejavu-core)";
        }
    }

    // The rectangle runs from (100, 100) to (700, 300). The alignment test repeats these corners
    // and the best-fit test relies on the width of 600, so change them together.
    UiText& AddLabel(const std::string& text) {
        SceneObject& canvas = AddCanvas("Canvas");
        SceneObject& object = AddRect("Label", canvas, {100, 100}, {600, 200});
        auto& label = object.AddComponent<UiText>();
        label.SetText(text);
        return label;
    }

    // The one quad the label draws.
    ScreenRect DrawnRect() {
        // A fresh list keeps vertices of earlier draws out of the bounds. Drawing is also what
        // makes the label render, which is why some tests call this and ignore the result.
        OverlayList list;
        Ui().Draw(list);
        EXPECT_EQ(list.BatchCount(), 1u);
        // EXPECT_EQ records a failure but does not return, so this guard keeps Batches()[0] from
        // being read on an empty list.
        if (list.BatchCount() != 1) return {};
        // The bounds start inside out, so the first vertex replaces both corners.
        ScreenRect bounds{vec2(1e9f), vec2(-1e9f)};
        for (const OverlayVertex& v : list.Batches()[0].vertices) {
            bounds.min = glm::min(bounds.min, v.position);
            bounds.max = glm::max(bounds.max, v.position);
        }
        return bounds;
    }
};

TEST_F(TextTest, RendersOnlyWhenTextSizeOrStyleChange) {
    UiText& label = AddLabel("Score 120");
    DrawnRect();
    DrawnRect();
    EXPECT_EQ(label.RenderCount(), 1);

    // Setting the text it already has must not count as a change.
    label.SetText("Score 120");
    label.SetColor({1.0f, 1.0f, 1.0f, 0.3f});  // a fade draws the same pixels more transparent
    DrawnRect();
    EXPECT_EQ(label.RenderCount(), 1);

    struct Change {
        const char* label;
        std::function<void(UiText&)> apply;
    };
    // The changes pile up on one label, so each entry must differ from the state the earlier ones
    // left. The colour entry keeps the alpha of 0.3 and changes only green and blue; the last one
    // leaves the label alone and halves the 1080 by 1920 screen.
    const Change changes[] = {
        {"text", [](UiText& t) { t.SetText("Score 125"); }},
        {"size", [](UiText& t) { t.SetFontSize(48.0f); }},
        {"colour", [](UiText& t) { t.SetColor({1.0f, 0.0f, 0.0f, 0.3f}); }},
        {"outline", [](UiText& t) { t.SetOutline(Color::Black(), 2.0f); }},
        {"shadow", [](UiText& t) { t.SetShadow(Color::Black(), {2.0f, -2.0f}); }},
        {"screen scale", [](UiText&) { Screen::SetSize(540, 960); }},
    };
    int expected = 1;
    for (const Change& change : changes) {
        change.apply(label);
        DrawnRect();
        // The count goes from 1 to 2 for the text and reaches 7 at the screen scale; the second
        // draw of each round must leave it there.
        EXPECT_EQ(label.RenderCount(), ++expected) << change.label;
        DrawnRect();
        EXPECT_EQ(label.RenderCount(), expected) << change.label << ", drawn again";
    }
}

TEST_F(TextTest, AlignsTheRenderedTextInsideTheRectangle) {
    UiText& label = AddLabel("Great\n+15");
    const ScreenRect rect{{100, 100}, {700, 300}};
    struct Case {
        TextAlignX x;
        TextAlignY y;
    };
    const Case cases[] = {{TextAlignX::Left, TextAlignY::Top}, {TextAlignX::Center, TextAlignY::Middle},
                          {TextAlignX::Right, TextAlignY::Bottom}};
    for (const Case& c : cases) {
        label.SetAlignment(c.x, c.y);
        const ScreenRect drawn = DrawnRect();
        ASSERT_GT(drawn.Width(), 0.0f);
        // A height above one and a half font sizes shows that the newline split the text into two
        // lines.
        EXPECT_GT(drawn.Height(), label.FontSize() * 1.5f) << "two lines";
        if (c.x == TextAlignX::Left) {
            EXPECT_EQ(drawn.min.x, rect.min.x);
        }
        if (c.x == TextAlignX::Right) {
            EXPECT_EQ(drawn.max.x, rect.max.x);
        }
        if (c.x == TextAlignX::Center) {
            // Centring halves the space left over, which need not come to whole pixels, so a pixel
            // of tolerance is allowed here while the edge alignments must match exactly.
            EXPECT_NEAR(drawn.Center().x, rect.Center().x, 1.0f);
        }
        // Y grows upward, so the top edge is max.y and the bottom edge min.y.
        if (c.y == TextAlignY::Top) {
            EXPECT_EQ(drawn.max.y, rect.max.y);
        }
        if (c.y == TextAlignY::Bottom) {
            EXPECT_EQ(drawn.min.y, rect.min.y);
        }
        if (c.y == TextAlignY::Middle) {
            EXPECT_NEAR(drawn.Center().y, rect.Center().y, 1.0f);
        }
    }
    const auto image = label.Render(vec2(1.0f));
    ASSERT_TRUE(image);
    int opaque = 0;
    // Starting at 3 and stepping by 4 visits the alpha byte of each RGBA pixel; only nearly solid
    // ones, above 200, are counted.
    for (std::size_t i = 3; i < image->rgba.size(); i += 4) opaque += image->rgba[i] > 200 ? 1 : 0;
    EXPECT_GT(opaque, 50) << "the glyphs are drawn";
}

TEST_F(TextTest, BestFitShrinksALineTooWideForItsRectangleAndNothingElse) {
    UiText& label = AddLabel("Good jumps in a row build your combo");  // a rectangle 600 wide
    label.SetFontSize(48.0f);
    label.SetOutline(Color::Black(), 3.0f);
    EXPECT_GT(DrawnRect().Width(), 600.0f) << "runs out of its rectangle";
    label.SetBestFit(true);
    const ScreenRect fitted = DrawnRect();
    EXPECT_LE(fitted.Width(), 600.0f);
    // Together with the check above, this holds the fitted width between 560 and 600, so a fit
    // that shrinks the text too far fails as well.
    EXPECT_GT(fitted.Width(), 560.0f) << "no smaller than it needs to be";
    EXPECT_LT(label.RenderedPixelSize(), 48);
    const int renders = label.RenderCount();
    DrawnRect();
    EXPECT_EQ(label.RenderCount(), renders);

    // Going back to 48 shows that fitting did not overwrite the font size that was set.
    label.SetText("Combo");
    DrawnRect();
    EXPECT_EQ(label.RenderedPixelSize(), 48) << "a line that fits keeps its size";
}

// The outline and shadow in an image of their own, drawn under the fill at a higher alpha while the
// label fades: fully shown, the two give the pixels of the one image.
TEST_F(TextTest, AnOutlineThatFadesSlowerIsDrawnUnderTheFillAtItsOwnAlpha) {
    UiText& label = AddLabel("Great");
    label.SetOutline({0.1f, 0.0f, 0.3f, 1.0f}, 4.0f);
    label.SetShadow({0.0f, 0.0f, 0.0f, 0.35f}, {0.0f, -4.0f});
    // Taken before the outline fade is set, so fill, outline and shadow share this image; it is
    // the reference for the comparison below.
    const auto whole = label.Render(vec2(1.0f));
    label.SetOutlineFade(0.5f);
    label.SetColor({1.0f, 0.9f, 0.3f, 0.25f});
    OverlayList list;
    Ui().Draw(list);
    // Batches are drawn in list order, so the edges in batch 0 lie under the fill in batch 1.
    ASSERT_EQ(list.BatchCount(), 2u);
    EXPECT_EQ(list.Batches()[0].image, label.EdgeImage());
    EXPECT_NEAR(list.Batches()[0].vertices[0].color.a, 0.5f, 1e-5f) << "the edges: the square root of 0.25";
    EXPECT_NEAR(list.Batches()[1].vertices[0].color.a, 0.25f, 1e-5f) << "the fill";

    // Red, green and blue are part of the rendered pixels, so the yellow has to go before the fill
    // can be compared with the reference.
    label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    const auto fill = label.Render(vec2(1.0f));
    const auto& edges = label.EdgeImage();
    ASSERT_TRUE(fill && edges && whole);
    ASSERT_EQ(fill->width, whole->width);
    ASSERT_EQ(edges->height, whole->height);
    int largest = 0;
    for (std::size_t i = 0; i < whole->rgba.size(); i += 4) {
        // Fill over edges, each straight alpha.
        const float fa = fill->rgba[i + 3] / 255.0f;
        const float ea = edges->rgba[i + 3] / 255.0f;
        const float a = fa + ea * (1.0f - fa);
        largest = std::max(largest, std::abs(static_cast<int>(std::lround(a * 255.0f)) - whole->rgba[i + 3]));
        // A fully transparent pixel has no colour to compare, and the division by a below would be
        // by zero.
        if (a <= 0.0f) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            const float v = (fill->rgba[i + c] * fa + edges->rgba[i + c] * ea * (1.0f - fa)) / a;
            largest = std::max(largest, std::abs(static_cast<int>(std::lround(v)) - whole->rgba[i + c]));
        }
    }
    EXPECT_LE(largest, 2) << "rounding only";
}

TEST_F(TextTest, MissingFontIsReportedByPath) {
    UiText& label = AddLabel("x");
    label.SetFontPath("/nonexistent/Font.ttf");
    try {
        // SetFontPath stands outside the try, so the bad path has to surface here, at rendering,
        // and not when it is set.
        label.Render(vec2(1.0f));
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/Font.ttf"), std::string::npos) << error.what();
    }
}

}  // namespace
