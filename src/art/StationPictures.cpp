#include "art/StationPictures.h"

namespace qf::art {

void addStationPictures(Recipes& m) {
    // A riveted metal panel: a bevelled rim lit from above, a brushed face and a rivet in each
    // corner; nine-sliced, so the rim and rivets keep their size on long ledges and the deck.
    m["plate"] = {256, 256, [](P p, float px) {
                      const float body = sdRoundBox(p, {0, 0}, {1 - px, 1 - px}, 0.14f);
                      Sample s = fill(body, px);
                      const float rim = -body;  // depth inside the edge
                      if (rim < 0.16f) {
                          s.light = p.y > std::fabs(p.x) - 0.0f || p.y > 0.5f ? 1.0f : 0.62f;
                      } else {
                          const float brushed = 0.5f + 0.5f * std::sin(p.y * 90.0f + std::sin(p.x * 7.0f) * 2.0f);
                          s.light = 0.8f + 0.05f * brushed;
                      }
                      for (float x : {-0.74f, 0.74f})
                          for (float y : {-0.74f, 0.74f}) {
                              const float d = sdCircle(p, {x, y}, 0.075f);
                              if (d < 0) s.light = d < -0.035f && p.y - y > 0 ? 1.0f : 0.55f;
                          }
                      return s;
                  },
                  0.25f};
    // A lattice girder, four times as wide as high: two chords and a zigzag of braces between.
    m["truss"] = {512, 128, [](P p, float px) {
                      const float top = 0.2f, bottom = -0.2f, bay = 0.25f;
                      float d = unite(sdSegment(p, {-1, top}, {1, top}, 0.035f), sdSegment(p, {-1, bottom}, {1, bottom}, 0.035f));
                      float braces = 1e9f;
                      for (float x = -1; x < 1 - 1e-3f; x += bay) {
                          braces = unite(braces, sdSegment(p, {x, bottom}, {x + bay / 2, top}, 0.018f));
                          braces = unite(braces, sdSegment(p, {x + bay / 2, top}, {x + bay, bottom}, 0.018f));
                      }
                      Sample s = fill(unite(d, braces), px);
                      s.light = d < braces ? 1.0f : 0.72f;
                      return s;
                  }};
    // Diagonal warning stripes, the gaps between them clear, for the edges of decks.
    m["stripes"] = {256, 64, [](P p, float px) {
                        const float period = 0.18f;
                        const float u = (p.x + p.y) / period;
                        const float band = std::fabs(u - std::floor(u) - 0.5f) - 0.25f;  // inside: < 0
                        return fill(band * period * 0.7071f, px);
                    }};
    // A planet lit from the upper left, with soft bands across it.
    m["planet"] = {256, 256, [](P p, float px) {
                       Sample s = fill(sdCircle(p, {0, 0}, 1 - px), px);
                       const float z = std::sqrt(std::max(0.0f, 1 - dot(p, p)));
                       const float lit = clamp01(0.25f + 0.8f * (-0.5f * p.x + 0.55f * p.y + 0.65f * z));
                       const float bands = 0.9f + 0.1f * std::sin(p.y * 11.0f + std::sin(p.x * 3.0f) * 0.8f);
                       s.light = lit * bands;
                       return s;
                   }};
}

}  // namespace qf::art
