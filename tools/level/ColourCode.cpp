/*
 * Converts a tint to hue, saturation and value, turns away dull or dark ones, then matches the
 * rest to a family by hue alone.
 */
#include "ColourCode.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace qf {

namespace {

struct Hsv {
    float hue = 0, saturation = 0, value = 0;  // degrees, 0..1, 0..1
};

Hsv hsv(Color c) {
    const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
    Hsv out{0, high > 0 ? (high - low) / high : 0, high};
    const float d = high - low;
    if (d <= 0) return out;
    float h = high == c.r ? (c.g - c.b) / d : high == c.g ? 2 + (c.b - c.r) / d : 4 + (c.r - c.g) / d;
    // The red-pink reference comes to about -5.5 degrees here; adding 360 before the remainder
    // makes it 354.5.
    out.hue = std::fmod(h * 60 + 360, 360.0f);
    return out;
}

}  // namespace

const ColourFamily* colourFamily(Color c) {
    const Hsv h = hsv(c);
    if (h.saturation < kLeastSaturation || h.value < kLeastValue) return nullptr;
    for (const auto& family : kColourFamilies) {
        const float apart = std::abs(h.hue - hsv(family.reference).hue);
        // Hue is a circle: 0 and 354.5 lie 5.5 degrees apart, not 354.5, so they match.
        if (std::min(apart, 360 - apart) <= kHueSpread) return &family;
    }
    return nullptr;
}

// Each TouchKind must have a row in kColourFamilies, because the search result is dereferenced
// directly.
const ColourFamily& familyOf(TouchKind kind) {
    return *std::find_if(std::begin(kColourFamilies), std::end(kColourFamilies),
                         [&](const ColourFamily& f) { return f.kind == kind; });
}

}  // namespace qf
