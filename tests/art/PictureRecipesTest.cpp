// The game's picture recipes, and the files the build baked from them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <cstring>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "art/CharacterPictures.h"
#include "art/PictureRecipes.h"

namespace qf {
namespace {

TEST(PictureRecipesTest, EveryNamedPictureHasAShapeInsideItsBounds) {
    const auto& names = pictureNames();
    // The loop below draws only what the list holds, so a name dropped from the list would go
    // unnoticed without this check.
    for (const char* wanted : {"circle", "box", "rounded", "star", "ship", "link", "spark", "portal", "bolt",
                               "arrow", "pause", "play"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    for (const auto& name : names) {
        auto img = drawPicture(name);
        ASSERT_TRUE(img) << name;
        // Four bytes per pixel. This has to hold before the pixels are read below.
        ASSERT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4) << name;
        size_t opaque = 0, clear = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const uint8_t a = img->alphaAt(x, y);
                // Alpha from 20 to 200, such as a soft edge, counts as neither opaque nor clear.
                opaque += a > 200;
                clear += a < 20;
            }
        const size_t all = static_cast<size_t>(img->width) * img->height;
        // More than a fiftieth of the pixels must be opaque: over 327 in a 128 by 128 picture. The
        // glow is exempt from this.
        if (name != "glow") {
            EXPECT_GT(opaque, all / 50) << name;  // something is drawn
        }
        // These three are exempt from having clear pixels; any other picture needs more than a
        // fortieth of them.
        if (name != "box" && name != "gradient" && name != "plate") {
            EXPECT_GT(clear, all / 40) << name;  // and it is a shape
        }
    }
}

TEST(PictureRecipesTest, ShapesAreWhereTheyShouldBe) {
    auto circle = *drawPicture("circle");
    EXPECT_EQ(circle.alphaAt(circle.width / 2, circle.height / 2), 255);
    EXPECT_EQ(circle.alphaAt(0, 0), 0);
    auto glow = *drawPicture("glow");
    EXPECT_GT(glow.alphaAt(glow.width / 2, glow.height / 2), 240);
    // The middle of the left edge, not a corner: the glow has to fade out fully before it reaches
    // the picture's side.
    EXPECT_EQ(glow.alphaAt(0, glow.height / 2), 0);
    auto star = *drawPicture("star");
    EXPECT_GT(star.alphaAt(star.width / 2, star.height / 10), 200);  // the top point
    EXPECT_LT(star.alphaAt(star.width / 2, star.height - 6), 50);    // between the lower points
    // An unknown or empty name gives an empty result, not a blank picture.
    EXPECT_FALSE(drawPicture("no-such-picture"));
    EXPECT_FALSE(drawPicture(""));
}

// The six characters tell apart at a glance: each ball has a colour of its own, far from the
// others', and a feature standing out of the ball (a pompom, a visor's ends, ears, a cap, a helmet's
// brim, antennae).
TEST(PictureRecipesTest, TheSixCharactersEachHaveTheirOwnColourAndAFeatureOutOfTheBall) {
    const char* names[] = {"ball", "ball_cool", "ball_wink", "ball_sleepy", "ball_grumpy", "ball_surprised"};
    std::vector<std::array<double, 3>> colours;
    for (const char* name : names) {
        const PictureImage img = *drawPicture(name);
        std::array<double, 3> sum{};
        size_t inside = 0, outside = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // Maps pixel centres to -1..1 with v pointing up, while rows count down from the
                // top. In a picture 100 wide, x = 0 gives u = -0.99 and x = 99 gives 0.99.
                const double u = (x + 0.5) / img.width * 2 - 1, v = 1 - (y + 0.5) / img.height * 2;
                // Distance from the centre in ball radii, so 1 is the ball's edge whatever the
                // picture's size.
                const double r = std::sqrt(u * u + v * v) / art::kBallRadius;
                const uint8_t* px = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
                if (r < 0.5) {  // the middle of the face, between its features
                    for (int c = 0; c < 3; ++c) sum[c] += px[c];
                    // The band from 0.5 to 1.05 is left out, so the ball's own edge is not taken
                    // for a feature standing out of it.
                    ++inside;
                } else if (r > 1.05 && px[3] > 200) {
                    ++outside;
                }
            }
        for (double& c : sum) c /= static_cast<double>(inside);
        colours.push_back(sum);
        // At least one pixel in 200 must be a feature: in a 256 by 256 picture, more than 327.
        EXPECT_GT(outside, static_cast<size_t>(img.width * img.height / 200)) << name << ": nothing out of the ball";
    }
    // Starting j after i compares each pair once: 15 pairs for six characters.
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j) {
            double d = 0;
            for (int c = 0; c < 3; ++c) d += (colours[i][c] - colours[j][c]) * (colours[i][c] - colours[j][c]);
            // Straight-line distance between the mean colours, in channel steps of 0 to 255. Means
            // 30 apart in two channels are 42.4 apart and pass; 20 apart in all three gives 34.6
            // and fails.
            EXPECT_GT(std::sqrt(d), 40) << names[i] << " and " << names[j] << " look alike";
        }
}

// The build's baked folder holds each recipe's exact pixels and its nine-slice border.
TEST(PictureRecipesTest, TheBuildBakedEveryRecipeIntoItsPngFile) {
    const std::filesystem::path dir = std::filesystem::path(QUILLFEN_BAKED_DIR) / "pictures";
    std::ifstream in(dir / "pictures.json");
    ASSERT_TRUE(in) << "no " << (dir / "pictures.json").string();
    const nlohmann::json manifest = nlohmann::json::parse(in);
    // Together with the lookup of each name below, equal sizes mean the manifest has no entry left
    // over from a recipe that is gone.
    EXPECT_EQ(manifest.size(), pictureNames().size());
    for (const auto& name : pictureNames()) {
        const PictureImage img = *drawPicture(name);
        SDL_Surface* loaded = IMG_Load((dir / (name + ".png")).c_str());
        ASSERT_NE(loaded, nullptr) << name << ": " << IMG_GetError();
        // A PNG may load in another pixel layout. RGBA32 is red, green, blue, alpha in byte order
        // on any machine, the order the recipe's bytes are compared in. The conversion makes a new
        // surface, so the loaded one can be freed at once.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        ASSERT_EQ(rgba->w, img.width) << name;
        ASSERT_EQ(rgba->h, img.height) << name;
        size_t differing = 0;
        // Compared row by row because a surface's pitch may be wider than its pixels; the count is
        // of rows that differ, not pixels.
        for (int y = 0; y < img.height; ++y)
            differing += std::memcmp(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch,
                                     &img.rgba[static_cast<size_t>(y) * img.width * 4], img.width * 4) != 0;
        EXPECT_EQ(differing, 0u) << name << ": rows differ";
        SDL_FreeSurface(rgba);
        ASSERT_TRUE(manifest.contains(name)) << name;
        // An entry without a slice reads as 0, which matches a recipe that has no border.
        EXPECT_FLOAT_EQ(manifest[name].value("slice", 0.0f), img.slice) << name;
    }
    // If every recipe's slice were 0, the comparison above would pass without testing a border, so
    // one is required to have it.
    EXPECT_GT(drawPicture("rounded")->slice, 0);
}

}  // namespace
}  // namespace qf
