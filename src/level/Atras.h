// The back key on a menu scene: leaves for a fixed scene through the leave sequence. Its click
// sounds whatever the sound switch says.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Atras : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string escena;  // target scene

    void onCreate() override;
    void onFrame() override;

    void ExecuteAfterTime(float time);

private:
    Ref<AudioSource> audioB;
    ObjectRef PanelEntradaSalida;
};

}  // namespace qf
