// The menu music loader of a menu scene: stops the level music and makes sure the menu music runs
// (while music is on), going on without a restart from one menu to the next.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class CargarMusicaPrincipal : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef musicaFondo;  // the menu music

    void onCreate() override;

private:
    ObjectRef MusicaPrincipal;
    ObjectRef MusicaJugandoActual;
};

}  // namespace qf
