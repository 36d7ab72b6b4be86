#include "art/SnowPictures.h"

namespace qf::art {

void addSnowPictures(Recipes& m) {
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
