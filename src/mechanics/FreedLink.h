// A rope link a cut has freed (below the cut link, so no longer joined to the rope's anchor):
// it collides with nothing, so the links that fall with the body never wedge it, and it fades
// out over kFadeSeconds and is then removed. CortaCuerda adds it to the links it frees.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class FreedLink : public SceneBehaviour {
public:
    static constexpr float kFadeSeconds = 0.8f;
    static const FieldList& fieldList();

    float elapsed = 0;

    void onCreate() override;
    void onFrame() override;
};

}  // namespace qf
