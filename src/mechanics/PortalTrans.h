// A portal: the player body entering its zone is placed at `portar2`, with the effect at both
// ends. The pair number `circulo` locks the pair for 1.5 s (DatosEstaticos::circuloDesaparecio),
// so arriving inside the exit does not send the body back.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class PortalTrans : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef portar2;
    TemplateRef Efecto;
    int circulo = 1;
    Ref<AudioSource> audioB;

    void onCreate() override;
    void onZoneEnter(Collider& other) override;

    void ReseCirculo();
};

}  // namespace qf
