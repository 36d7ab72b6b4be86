/*
 * Draws the game's pictures from formulas, with no image files to read. A table built on first use
 * maps each name to a size and a shape function that turns a point and the size of a pixel into
 * coverage, light and colour. Shapes are mostly signed distances, negative inside, joined and cut
 * before fill turns them into antialiased coverage. drawPicture looks a name up and samples its
 * shape once per pixel, while pictureNames lists the same table, so each name it gives can be
 * drawn.
 */
#include "art/PictureRecipes.h"

#include "art/CharacterPictures.h"
#include "art/PictureShapes.h"
#include "art/SnowPictures.h"
#include "art/StationPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace qf {

namespace {
using namespace art;

// The table is built once, on the first call, and never changes afterwards, so references into it
// stay good for the rest of the program.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> r = [] {
        std::map<std::string, Recipe> m;
        m["box"] = {64, 64, [](P, float) { return Sample{1}; }};
        // The radius stops one pixel short of the border, so the soft edge is not cut off by the
        // picture's side.
        m["circle"] = {256, 256, [](P p, float px) { return fill(sdCircle(p, {0, 0}, 1 - px), px); }};
        // Distance from the circle of radius 0.8, less half the thickness: the band runs from 0.63
        // to 0.97.
        m["ring"] = {256, 256, [](P p, float px) { return fill(std::fabs(len(p) - 0.8f) - 0.17f, px); }};
        // Squaring makes the fade steep near the middle and soft at the rim: halfway out the
        // coverage is 0.25, and the corners, beyond radius 1, clamp to 0.
        m["glow"] = {128, 128, [](P p, float) {
                         const float k = clamp01(1 - len(p));
                         return Sample{k * k};
                     }};
        // The corner radius of 0.35 is 0.175 of the picture's width of 2, less than the 0.25
        // slice, so stretching the middle leaves the round corners alone.
        m["rounded"] = {256, 256, [](P p, float px) { return fill(sdRoundBox(p, {0, 0}, {1 - px, 1 - px}, 0.35f), px); },
                        0.25f};
        // Light climbs from 0.55 at the bottom to 1 at the top; coverage is full everywhere.
        m["gradient"] = {64, 256, [](P p, float) { return Sample{1, 0.55f + 0.45f * clamp01((p.y + 1) / 2)}; }};
        // Gold of its own, so that a white tint shows it lit and a grey one clearly dark: a bright
        // face lit from the top left inside a deeper rim.
        m["star"] = {256, 256, [](P p, float px) {
                         const float d = sdStar5(p - P{0, -0.08f}, 0.98f, 0.45f) - 0.02f;
                         Sample s = fill(d, px);
                         // 0 deeper than 0.1 inside the edge and 1 from 0.06 inside outwards, so
                         // the rim blends into the face over 0.04.
                         const float rim = clamp01((d + 0.1f) / 0.04f);
                         // Grows towards the top left, the direction (-0.6, 0.8) of length 1; the
                         // centre gets 0.5.
                         const float sheen = clamp01(0.5f + 0.45f * dot(p, P{-0.6f, 0.8f}));
                         s.paint = mix(mix(Rgb{1, 0.7f, 0.1f}, Rgb{1, 0.9f, 0.42f}, sheen), Rgb{0.86f, 0.52f, 0.06f}, rim);
                         return s;
                     }};
        m["spark"] = {128, 128, [](P p, float px) {
                          const std::vector<P> v = {{0, 1}, {0.16f, 0.16f}, {1, 0}, {0.16f, -0.16f},
                                                    {0, -1}, {-0.16f, -0.16f}, {-1, 0}, {-0.16f, 0.16f}};
                          const Sample s = fill(sdPolygon(p, v), px);
                          const float g = clamp01(1 - len(p) / 0.7f);
                          // The larger of the two, not their sum, keeps the solid star at its own
                          // coverage and lets the glow show only around it.
                          return Sample{std::max(s.alpha, 0.6f * g * g)};
                      }};
        m["ship"] = {256, 256, [](P p, float px) {
                         // A saucer: glass dome, hull with three lights, two legs.
                         const P hullR{0.95f, 0.3f};
                         // Squeezes the ellipse to a unit circle. Scaling back by the smaller
                         // radius keeps the outline exact, but the distance beside it is only
                         // approximate, shortest of the truth at the left and right ends.
                         const P q{(p.x) / hullR.x, (p.y + 0.1f) / hullR.y};
                         const float hull = (len(q) - 1) * hullR.y;
                         // The larger of two distances is their overlap: the part of the circle
                         // above y = -0.05.
                         const float dome = std::max(sdCircle(p, {0, 0.05f}, 0.48f), -(p.y + 0.05f));
                         float legs = unite(sdSegment(p, {-0.45f, -0.3f}, {-0.68f, -0.82f}, 0.06f),
                                            sdSegment(p, {0.45f, -0.3f}, {0.68f, -0.82f}, 0.06f));
                         legs = unite(legs, sdSegment(p, {-0.8f, -0.82f}, {-0.56f, -0.82f}, 0.05f));
                         legs = unite(legs, sdSegment(p, {0.56f, -0.82f}, {0.8f, -0.82f}, 0.05f));
                         const float body = unite(unite(hull, dome), legs);
                         float light = 1;
                         // Only the glass not covered by the hull is shaded, brighter upwards and
                         // to the left: at (0.3, 0.3) the light is 0.72 + 0.28 * 0.32, about 0.81.
                         if (dome < 0 && hull > 0) light = 0.72f + 0.28f * clamp01((p.y - 0.05f) / 0.5f - p.x * 0.6f);
                         for (float x : {-0.55f, 0.0f, 0.55f})
                             if (sdCircle(p, {x, -0.12f}, 0.085f) < 0) light = 0.45f;
                         // Takes the minimum because the lights reach down to y = -0.205, just
                         // into this shaded belly, and must keep their 0.45 there.
                         if (hull < 0 && p.y < -0.2f) light = std::min(light, 0.8f);
                         return fill(body, px, light);
                     }};
        m["link"] = {64, 192, [](P p, float px) {
                         // A 64 by 192 picture is only 1/3 wide on each side of the centre, so
                         // this radius fills the width less one pixel.
                         const float w = 1.0f / 3 - px;
                         const Sample s = fill(sdSegment(p, {0, -1 + w}, {0, 1 - w}, w), px);
                         // Adding some x to y slants the stripes, like the strands of a rope; one
                         // stripe repeats about every 0.35 in height.
                         const float twist = 0.5f + 0.5f * std::sin((p.x * 0.8f + p.y) * 18.0f);
                         return Sample{s.alpha, 0.78f + 0.22f * twist};
                     }};
        m["portal"] = {256, 256, [](P p, float px) {
                           const float r = len(p), a = std::atan2(p.y, p.x);
                           const float disc = sdCircle(p, {0, 0}, 1 - px);
                           const float rim = std::fabs(r - 0.9f) - 0.08f;
                           // The angle has to be multiplied by a whole number: atan2 jumps from pi
                           // to -pi on the left, and three full turns of the sine hide that seam.
                           const float swirl = 0.5f + 0.5f * std::sin(3 * a + 11 * r);
                           Sample s = fill(disc, px);
                           // The disc never falls below 0.35 of its coverage, and the rim, from
                           // 0.82 to 0.98, gets all of it. In between, at r = 0.5 with swirl 1,
                           // the factor is 0.35 + 0.65 * 0.55, about 0.71.
                           s.alpha *= 0.35f + 0.65f * clamp01(std::max(swirl * r * 1.1f, rim < 0 ? 1.0f : 0.0f));
                           s.light = rim < 0 ? 1.0f : 0.65f + 0.35f * swirl;
                           return s;
                       }};
        m["bolt"] = {256, 256, [](P p, float px) {
                         const std::vector<P> v = {{0.2f, 1}, {-0.6f, -0.05f}, {-0.05f, -0.05f}, {-0.25f, -1},
                                                   {0.6f, 0.15f}, {0.05f, 0.15f}, {0.45f, 1}};
                         return fill(sdPolygon(p, v) - 0.015f, px);
                     }};
        m["arrow"] = {256, 256, [](P p, float px) {
                          const std::vector<P> v = {{-0.85f, 0.18f}, {0.1f, 0.18f}, {0.1f, 0.58f}, {0.88f, 0},
                                                    {0.1f, -0.58f}, {0.1f, -0.18f}, {-0.85f, -0.18f}};
                          // Taking 0.04 off the distance grows the outline by that much and rounds
                          // its corners, so the tip at 0.88 reaches 0.92.
                          return fill(sdPolygon(p, v) - 0.04f, px);
                      }};
        m["triangle"] = {256, 256, [](P p, float px) {
                             return fill(sdPolygon(p, {{0, 0.92f}, {-0.95f, -0.8f}, {0.95f, -0.8f}}) - 0.03f, px);
                         }};
        m["pause"] = {256, 256, [](P p, float px) {
                          return fill(unite(sdRoundBox(p, {-0.36f, 0}, {0.2f, 0.72f}, 0.08f),
                                            sdRoundBox(p, {0.36f, 0}, {0.2f, 0.72f}, 0.08f)),
                                      px);
                      }};
        m["play"] = {256, 256, [](P p, float px) {
                         return fill(sdPolygon(p, {{-0.5f, 0.72f}, {-0.5f, -0.72f}, {0.76f, 0}}) - 0.1f, px);
                     }};
        m["lock"] = {256, 256, [](P p, float px) {
                         const float body = sdRoundBox(p, {0, -0.35f}, {0.72f, 0.55f}, 0.12f);
                         // A half ring above y = 0.25 and two upright bars below it. Both are
                         // centred 0.44 from the middle and 0.12 thick to each side, so they meet
                         // without a step.
                         const float shackle = p.y > 0.25f ? std::fabs(len(p - P{0, 0.25f}) - 0.44f) - 0.12f
                                                           : std::fabs(std::fabs(p.x) - 0.44f) - 0.12f;
                         const float keyhole = unite(sdCircle(p, {0, -0.25f}, 0.14f), sdBox(p, {0, -0.5f}, {0.06f, 0.22f}));
                         // The bars have no lower end of their own; they are cut at y = -0.3,
                         // hidden in the body, or they would come out beneath it. The keyhole is
                         // cut last, from the joined shape.
                         return fill(subtract(unite(body, std::max(shackle, -p.y - 0.3f)), keyhole), px);
                     }};
        m["retry"] = {256, 256, [](P p, float px) {
                          const float ring = std::fabs(len(p) - 0.6f) - 0.14f;
                          // Opens the ring between 30 and 95 degrees, anticlockwise from the
                          // right, to make room for the arrow head.
                          const float arc = subtract(ring, sdWedge(p, {0, 0}, 30, 95));
                          const P c = dir(30) * 0.6f, t = dir(120);
                          // The head's base crosses the ring at the 30 degree end, from radius
                          // 0.26 to 0.94, and its tip points along the tangent into the gap.
                          // Moving the gap means moving c and t with it.
                          const float head = sdPolygon(p, {c + dir(30) * 0.34f, c + t * 0.4f, c - dir(30) * 0.34f});
                          return fill(unite(arc, head), px);
                      }};
        m["home"] = {256, 256, [](P p, float px) {
                         const float house = sdPolygon(p, {{0, 0.95f}, {0.95f, 0.05f}, {0.68f, 0.05f}, {0.68f, -0.9f},
                                                           {-0.68f, -0.9f}, {-0.68f, 0.05f}, {-0.95f, 0.05f}});
                         // The door reaches down to -0.92, the same as the grown house, so it is
                         // open at the bottom with no sill.
                         return fill(subtract(house - 0.02f, sdBox(p, {0, -0.58f}, {0.17f, 0.34f})), px);
                     }};
        m["close"] = {256, 256, [](P p, float px) {
                          return fill(unite(sdSegment(p, {-0.68f, -0.68f}, {0.68f, 0.68f}, 0.16f),
                                            sdSegment(p, {-0.68f, 0.68f}, {0.68f, -0.68f}, 0.16f)),
                                      px);
                      }};
        m["check"] = {256, 256, [](P p, float px) {
                          return fill(unite(sdSegment(p, {-0.72f, 0.02f}, {-0.22f, -0.5f}, 0.15f),
                                            sdSegment(p, {-0.22f, -0.5f}, {0.74f, 0.56f}, 0.15f)),
                                      px);
                      }};
        m["sound"] = {256, 256, [](P p, float px) {
                          const float speaker = sdPolygon(p, {{-0.88f, 0.28f}, {-0.48f, 0.28f}, {0.02f, 0.72f},
                                                              {0.02f, -0.72f}, {-0.48f, -0.28f}, {-0.88f, -0.28f}});
                          const P c{0.02f, 0};
                          const float wedge = sdWedge(p, c, -48, 48);
                          // Each wave is a full ring cut down to the wedge, 48 degrees either side
                          // of straight right.
                          const float waves = unite(std::max(std::fabs(len(p - c) - 0.42f) - 0.08f, wedge),
                                                    std::max(std::fabs(len(p - c) - 0.78f) - 0.08f, wedge));
                          return fill(unite(speaker - 0.02f, waves), px);
                      }};
        m["music"] = {256, 256, [](P p, float px) {
                          // An ellipse about c, measured like the ship's hull: scaled to a unit
                          // circle, then back by the smaller radius.
                          auto head = [&](P c) {
                              const P q{(p.x - c.x) / 0.27f, (p.y - c.y) / 0.2f};
                              return (len(q) - 1) * 0.2f;
                          };
                          float d = unite(head({-0.5f, -0.62f}), head({0.42f, -0.45f}));
                          d = unite(d, sdSegment(p, {-0.28f, -0.6f}, {-0.28f, 0.62f}, 0.06f));
                          d = unite(d, sdSegment(p, {0.64f, -0.43f}, {0.64f, 0.8f}, 0.06f));
                          // The beam's ends line up with the outer sides of the stems, -0.28 -
                          // 0.06 and 0.64 + 0.06; move them together.
                          d = unite(d, sdPolygon(p, {{-0.34f, 0.5f}, {0.7f, 0.68f}, {0.7f, 0.94f}, {-0.34f, 0.76f}}));
                          return fill(d, px);
                      }};
        m["saw"] = {256, 256, [](P p, float px) {
                        // The angle counted in teeth, from -7 to 7. The count of 14 must stay
                        // whole so that the teeth close up where atan2 jumps.
                        const float a = std::atan2(p.y, p.x) / (2 * 3.14159265f) * 14;
                        const float tooth = a - std::floor(a);  // a sawtooth around the rim
                        const float rim = len(p) - (0.74f + 0.24f * tooth);
                        // Rim is measured along the radius, which overstates the distance to a
                        // slanted tooth, so it is scaled down; the outline, where it is 0, stays
                        // put.
                        Sample s = fill(subtract(rim * 0.7f, sdCircle(p, {0, 0}, 0.14f)), px);
                        s.light = len(p) < 0.6f ? 0.8f : 1.0f;
                        return s;
                    }};
        // Wide pictures for level pieces: an electric field's beam and a row of spikes.
        m["zigzag"] = {256, 64, [](P p, float px) {
                           const float period = 0.25f;
                           // Folds x into one of eight equal cells, which fit the width of 2
                           // exactly, so copies laid side by side join up. For x = -0.4 it gives
                           // 0.6 - 0.5 = 0.1.
                           const float u = p.x + 1 - period * std::floor((p.x + 1) / period);  // 0..period
                           const P a{-period / 2, -0.16f}, b{0, 0.16f}, c{period / 2, -0.16f};
                           const P q{u - period / 2, p.y};
                           // Both strokes end at the cell's sides at the same height, so the line
                           // runs on unbroken into the next cell.
                           const float d = unite(sdSegment(q, a, b, 0.035f), sdSegment(q, b, c, 0.035f));
                           const Sample line = fill(d, px);
                           // The glow dies out at 0.25 from the middle line, which is the top and
                           // bottom edge of this 256 by 64 picture.
                           const float g = clamp01(1 - std::fabs(p.y) / 0.25f);
                           return Sample{std::max(line.alpha, 0.35f * g * g)};
                       }};
        m["spikes"] = {256, 64, [](P p, float px) {
                           const float period = 0.25f;
                           const float u = p.x + 1 - period * std::floor((p.x + 1) / period);
                           const P q{u - period / 2, p.y};
                           // The base is 0.24 wide in a cell of 0.25, leaving a thin gap between
                           // spikes, and sits just above the bottom edge at -0.25.
                           return fill(sdPolygon(q, {{-0.12f, -0.245f}, {0.12f, -0.245f}, {0, 0.24f}}), px);
                       }};
        // A flame pointing down (under the ship as it takes off), brighter at its core.
        m["flame"] = {128, 256, [](P p, float px) {
                          // Divides the point by k and multiplies the result by k, so that the
                          // drop is k times as large and its distance still in picture units.
                          auto drop = [](P q, float k) {
                              q = q * (1 / k);
                              const float head = sdCircle(q, {0, 0.5f}, 0.44f);
                              const float tail = sdPolygon(q, {{-0.4f, 0.4f}, {0.4f, 0.4f}, {0, -0.97f}});
                              const float h = clamp01(0.5f + 0.5f * (tail - head) / 0.2f);  // smooth union
                              // Blends the two distances by h and takes off up to 0.05 where they
                              // are equal, which fills the crease between the round head and the
                              // tail.
                              return (tail * (1 - h) + head * h - 0.2f * h * (1 - h)) * k;
                          };
                          Sample s = fill(drop(p, 1), px);
                          // The core is the same drop at 0.55 of the size, moved up a little; it
                          // changes the light only, not the outline.
                          s.light = drop(p - P{0, 0.12f}, 0.55f) < 0 ? 1.0f : 0.72f;
                          return s;
                      }};
        // Switched-off variants of the sound and music icons, and sharing and level grid icons.
        const Shape sound = m["sound"].shape, music = m["music"].shape;
        // Captures the shape by value, because the recipe outlives the local variable it was
        // copied from.
        m["sound_off"] = {256, 256, [sound](P p, float px) {
                              // The cut falls between the speaker, which ends at about 0.04, and
                              // the waves, which start near 0.25, so only the waves give way to
                              // the cross.
                              if (p.x < 0.1f) return sound(p, px);
                              return fill(unite(sdSegment(p, {0.32f, 0.3f}, {0.86f, -0.3f}, 0.08f),
                                                sdSegment(p, {0.32f, -0.3f}, {0.86f, 0.3f}, 0.08f)),
                                          px);
                          }};
        m["music_off"] = {256, 256, [music](P p, float px) {
                              const float slash = sdSegment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.06f);
                              const float gap = sdSegment(p, {-0.85f, 0.85f}, {0.85f, -0.85f}, 0.15f);
                              // Clears the note along a strip wider than the slash, leaving 0.09
                              // bare on each side. The factor is 0 inside the strip and 1 outside,
                              // over a ramp one pixel wide.
                              const float note = music(p, px).alpha * clamp01(gap / px + 0.5f);
                              return Sample{std::max(note, fill(slash, px).alpha)};
                          }};
        m["share"] = {256, 256, [](P p, float px) {
                          const P a{0.55f, 0.6f}, b{-0.55f, 0}, c{0.55f, -0.6f};
                          float d = unite(unite(sdCircle(p, a, 0.22f), sdCircle(p, b, 0.22f)), sdCircle(p, c, 0.22f));
                          d = unite(d, unite(sdSegment(p, b, a, 0.07f), sdSegment(p, b, c, 0.07f)));
                          return fill(d, px);
                      }};
        m["grid"] = {256, 256, [](P p, float px) {
                         // Starts farther away than any square, so the first union simply takes
                         // that square's distance.
                         float d = 1e9f;
                         for (int i = -1; i <= 1; ++i)
                             for (int j = -1; j <= 1; ++j)
                                 d = unite(d, sdRoundBox(p, {i * 0.66f, j * 0.66f}, {0.27f, 0.27f}, 0.08f));
                         return fill(d, px);
                     }};
        // Picture names share one table: assigning to a name that is already there replaces its
        // recipe, so each must be used once.
        addCharacterPictures(m);
        addSnowPictures(m);
        addStationPictures(m);
        return m;
    }();
    return r;
}

}  // namespace

// The names come in the map's sorted order, and the list is made once. The baking program draws
// each of them without checking for an empty result.
const std::vector<std::string>& pictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [name, recipe] : recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

// An unknown name gives nullopt. Otherwise every call draws the picture afresh, into rows of four
// bytes per pixel, top row first.
std::optional<PictureImage> drawPicture(const std::string& name) {
    auto it = recipes().find(name);
    if (it == recipes().end()) return std::nullopt;
    const Recipe& r = it->second;
    PictureImage img;
    img.width = r.width;
    img.height = r.height;
    img.slice = r.slice;
    img.rgba.resize(static_cast<size_t>(r.width) * r.height * 4);
    // The longer side spans -1 to 1 and the shorter one less: at 256 by 64 a pixel is 1/128 and y
    // stays within 0.25 of the centre.
    const float unit = 2.0f / std::max(r.width, r.height);  // one pixel in picture units
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            // Samples the middle of the pixel and turns y upwards, while rows count downwards: in
            // a 256 by 256 picture the first pixel lies at about (-0.996, 0.996).
            const P p{(x + 0.5f - r.width * 0.5f) * unit, (r.height * 0.5f - y - 0.5f) * unit};
            const Sample s = r.shape(p, unit);
            uint8_t* px = &img.rgba[(static_cast<size_t>(y) * r.width + x) * 4];
            // Light scales the paint before clamping, so too bright a value stops at 255 instead
            // of wrapping round; 0.5 becomes 128. Coverage is not multiplied in: it goes to the
            // alpha byte alone.
            const auto channel = [&](float paint) {
                return static_cast<uint8_t>(std::lround(clamp01(s.light * paint) * 255));
            };
            px[0] = channel(s.paint.r);
            px[1] = channel(s.paint.g);
            px[2] = channel(s.paint.b);
            px[3] = static_cast<uint8_t>(std::lround(clamp01(s.alpha) * 255));
        }
    return img;
}

}  // namespace qf
