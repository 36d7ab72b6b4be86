// A portal: the player body entering its zone is placed at `portar2`, with the effect at both
// ends. The pair number `circulo` locks the pair for 1.5 s (DatosEstaticos::circuloDesaparecio),
// so arriving inside the exit does not send the body back.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class PortalTrans : public qf::SceneBehaviour {
public:
    static const qf::FieldList& fieldList();

    qf::ObjectRef portar2;
    qf::TemplateRef Efecto;
    int circulo = 1;
    qf::Ref<qf::AudioSource> audioB;

    void onCreate() override;
    void onZoneEnter(qf::Collider& other) override;

    void ReseCirculo();
};

}  // namespace qf
