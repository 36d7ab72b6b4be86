// The level music loader of a level scene: stops the menu music and makes sure the level music runs
// (while music is on), going on without a restart from one level to the next. It runs at creation,
// so the pause and replay buttons find "MusicaJugando" when they start.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class JugandoCargarMusica : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    TemplateRef musicaJugando;  // the level music

    void onCreate() override;

private:
    ObjectRef MusicaPrincipal;
    ObjectRef MusicaJugandoActual;
};

}  // namespace qf
