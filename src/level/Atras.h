// The back key on a menu scene: leaves for a fixed scene through the leave sequence. Its click
// sounds whatever the sound switch says.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Atras : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    std::string escena;  // target scene

    void onCreate() override;
    void onFrame() override;

    void ExecuteAfterTime(float time);

private:
    qf::Ref<qf::AudioSource> audioB;
    qf::ObjectRef PanelEntradaSalida;
};

}  // namespace qf
