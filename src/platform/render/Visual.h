// Base of everything that draws with a tint: world sprites, UI images and UI texts. The tint is
// scene data; the fade is a separate factor the Animator drives, so a fade never overwrites the
// colour the scene gave.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace qf {

class Visual : public Component {
public:
    Color color;  // tint, alpha included

    // Multiplies the tint's alpha when drawing (0 to 1). The Animator's fade tracks set it.
    float fade() const { return fade_; }
    void setFade(float f) { fade_ = f < 0 ? 0 : (f > 1 ? 1 : f); }
    // The colour drawing uses: the tint with its alpha multiplied by the fade.
    Color drawColor() const { return {color.r, color.g, color.b, color.a * fade_}; }

private:
    float fade_ = 1;
};

}  // namespace qf
