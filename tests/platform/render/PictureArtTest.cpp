// The pictures drawn by code: every name gives a shape, unknown names give nothing.
#include <gtest/gtest.h>

#include "platform/render/PictureArt.h"

namespace qf {
namespace {

// Draws the built-in pictures by name and judges them by their alpha alone, not their colours. One
// test sweeps every listed name with loose limits on how much is opaque and how much is clear, one
// probes chosen points of three shapes, and one covers names that are not known. Drawing by name
// returns a result that may be empty, so it is tested or dereferenced before use, while the
// placeholder comes back directly.
TEST(RenderPictureArtTest, EveryNamedPictureHasAShapeInsideItsBounds) {
    const auto& names = proceduralPictureNames();
    for (const char* wanted : {"circle", "box", "rounded", "star", "ship", "link", "spark", "portal", "bolt",
                               "arrow", "pause", "play"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const auto& name : names) {
        auto img = drawProceduralPicture(name);
        ASSERT_TRUE(img) << name;
        // Four bytes a pixel. This stops the test before alphaAt is called on a buffer of the
        // wrong size.
        ASSERT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4) << name;
        size_t opaque = 0, clear = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const uint8_t a = img->alphaAt(x, y);
                // Each comparison adds 0 or 1. Alphas from 20 to 200, such as soft edges, count as
                // neither.
                opaque += a > 200;
                clear += a < 20;
            }
        const size_t all = static_cast<size_t>(img->width) * img->height;
        if (name != "glow") {
            // More than 2% of the pixels. "glow" is exempt from this limit.
            EXPECT_GT(opaque, all / 50) << name;  // something is drawn
        }
        if (name != "box" && name != "gradient") {
            // More than 2.5% must be clear, which "box" and "gradient" are not asked to meet.
            EXPECT_GT(clear, all / 40) << name;  // and it is a shape
        }
    }
}

TEST(RenderPictureArtTest, ShapesAreWhereTheyShouldBe) {
    auto circle = *drawProceduralPicture("circle");
    EXPECT_EQ(circle.alphaAt(circle.width / 2, circle.height / 2), 255);
    EXPECT_EQ(circle.alphaAt(0, 0), 0);
    auto glow = *drawProceduralPicture("glow");
    EXPECT_GT(glow.alphaAt(glow.width / 2, glow.height / 2), 240);
    // The middle of the left edge, not a corner: the glow has to reach zero before the picture
    // ends.
    EXPECT_EQ(glow.alphaAt(0, glow.height / 2), 0);
    auto star = *drawProceduralPicture("star");
    // Row 0 is the top, so a tenth of the height down the middle column falls inside the upper
    // point.
    EXPECT_GT(star.alphaAt(star.width / 2, star.height / 10), 200);  // the top point
    EXPECT_LT(star.alphaAt(star.width / 2, star.height - 6), 50);    // between the lower points
}

TEST(RenderPictureArtTest, UnknownNameGivesNothingAndThePlaceholderIsVisible) {
    EXPECT_FALSE(drawProceduralPicture("no-such-picture"));
    EXPECT_FALSE(drawProceduralPicture(""));
    auto p = drawPlaceholderPicture();
    EXPECT_GT(p.width, 0);
    EXPECT_EQ(p.alphaAt(0, 0), 255);
}

}  // namespace
}  // namespace qf
