// The tap action of a locked level: records the level as the rewarded video's target and shows
// the offer window, whose buttons start the video.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class SelectNivelBloqueo : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    int Idmundo = 1;
    int Idnivel = 1;
    ObjectRef menuVideoSoli;  // the offer window

    void onCreate() override;
    void onTap() override;

private:
    ObjectRef audioB;
};

}  // namespace qf
