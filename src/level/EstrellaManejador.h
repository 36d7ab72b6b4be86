// A star of a level: the player body picks it up on touching its zone. The star goes, the pickup
// sound plays, and the bar star matching the new count lights up (first, second, third), whichever
// star of the level was taken.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class EstrellaManejador : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef estrella1, estrella2, estrella3;  // the level's star bar
    Ref<AudioSource> audioB;               // pickup sound, outside the star; optional

    void onCreate() override;
    void onZoneEnter(Collider& other) override;
};

}  // namespace qf
