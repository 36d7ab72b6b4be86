// A colour channel of 0..1 as SDL's byte, clamped.
#pragma once

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace qf {

inline Uint8 colorByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace qf
