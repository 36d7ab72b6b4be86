#include "art/SnowPictures.h"

#include <cstdint>

namespace qf::art {

namespace {

// A fixed scatter of flakes: the same picture on every build.
struct Flake {
    P c;
    float r;
};
std::vector<Flake> scatter(int count, P half, float rMin, float rMax, uint32_t seed) {
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Flake> v;
    for (int i = 0; i < count; ++i) {
        const float x = (next() * 2 - 1) * half.x, y = (next() * 2 - 1) * half.y;
        const float k = next();
        v.push_back({{x, y}, rMin + (rMax - rMin) * k * k});
    }
    return v;
}

// The offset d taken the short way round a picture that repeats every `period`.
float wrapped(float d, float period) { return d - period * std::round(d / period); }

}  // namespace

void addSnowPictures(Recipes& m) {
    // A sheet of soft flakes that repeats seamlessly both ways, so copies stacked and slid down by
    // one sheet's height fall for ever.
    m["snowfall"] = {512, 192, [flakes = scatter(70, {1, 0.375f}, 0.006f, 0.017f, 7u)](P p, float px) {
                         float a = 0;
                         for (const Flake& f : flakes) {
                             const P d{wrapped(p.x - f.c.x, 2), wrapped(p.y - f.c.y, 0.75f)};
                             const float k = clamp01(1 - (len(d) - f.r * 0.4f) / (f.r + px));
                             a = std::max(a, k * k);
                         }
                         return Sample{a};
                     }};
    // A six-armed crystal with side twigs.
    m["snowflake"] = {128, 128, [](P p, float px) {
                          float d = sdCircle(p, {0, 0}, 0.12f);
                          for (int i = 0; i < 6; ++i) {
                              const float a = 90 + 60.0f * i;
                              const P u = dir(a);
                              d = unite(d, sdSegment(p, {0, 0}, u * 0.9f, 0.05f));
                              for (float t : {0.45f, 0.68f}) {
                                  const P b = u * t;
                                  const float twig = 0.32f * (1.05f - t);
                                  d = unite(d, sdSegment(p, b, b + dir(a + 45) * twig, 0.04f));
                                  d = unite(d, sdSegment(p, b, b + dir(a - 45) * twig, 0.04f));
                              }
                          }
                          return fill(d, px);
                      }};
    // A fir under snow: three tiers, each with snow along its upper edges, on a short trunk.
    m["pine"] = {128, 256, [](P p, float px) {
                     auto tier = [](P q, const float* t) { return sdPolygon(q, {{0, t[0]}, {-t[2], t[1]}, {t[2], t[1]}}); };
                     const float tiers[3][3] = {{0.98f, 0.3f, 0.3f}, {0.62f, -0.25f, 0.4f}, {0.22f, -0.78f, 0.5f}};
                     float d = sdBox(p, {0, -0.88f}, {0.07f, 0.12f});
                     float light = 0.45f;
                     for (const auto& t : tiers) {
                         const float here = tier(p, t);
                         d = unite(d, here);
                         if (here >= 0) continue;
                         // Snow: inside the tier but outside the same tier lowered a little.
                         light = tier(p + P{0, 0.13f}, t) > 0 ? 1.0f : 0.45f + 0.12f * clamp01((p.x + t[2]) / (2 * t[2]));
                     }
                     return fill(d, px, light);
                 }};
    // An ice block under a layer of snow, sliced like `rounded` so it stretches to any ledge: the
    // snow fills the top border, a shine crosses the ice below it, and the ice darkens downwards.
    m["ice"] = {256, 256, [](P p, float px) {
                    Sample s = fill(sdRoundBox(p, {0, 0}, {1 - px, 1 - px}, 0.35f), px);
                    if (p.y > 0.5f + 0.04f * std::sin(p.x * 9)) s.light = 1;
                    else if (std::fabs(p.y - 0.3f) < 0.05f) s.light = 0.9f;
                    else s.light = 0.62f + 0.12f * clamp01((p.y + 1) / 1.5f);
                    return s;
                }, 0.25f};
    // Snow lying on a ledge or the ground: a flat strip under a soft, rolling upper edge, gentle
    // enough to stretch from a short ledge to the whole ground.
    m["drift"] = {512, 64, [](P p, float px) {
                      const float top = 0.07f + 0.035f * std::sin(p.x * 9.4f) + 0.02f * std::sin(p.x * 21 + 1);
                      Sample s = fill(p.y - top, px);
                      s.light = 0.84f + 0.16f * clamp01((p.y + 0.1f) / 0.2f);
                      return s;
                  }};
}

}  // namespace qf::art
