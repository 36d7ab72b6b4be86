// A level piece that turns an object by a fixed angle each time the player taps it, until the
// first rope of the level is cut.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class GirararTocar : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef obMovel;      // the object that turns (the piece itself or another)
    float numeroRotar = -90;    // degrees per tap, counter-clockwise positive
    bool isPC = true;           // set in onCreate: false where the piece watches the first touch itself
    Ref<AudioSource> audioB;  // the turning sound, on this object; set in onCreate

    void onCreate() override;
    void onFrame() override;
    void onPress() override;

private:
    void turn();
};

}  // namespace qf
