// One of the music switch's two buttons: shows the current state and turns the music on or off,
// saving the settings at every tap. It acts on the menu music only: switched on it starts a menu
// music of its own, switched off it stops the running one; a level music is left alone.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class BotonMusica : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    bool botonMusicaOff = false;  // true on the button shown while music is off
    ObjectRef botonActivaMusica;  // shown while music is on
    ObjectRef botonOffMusica;     // shown while music is off
    TemplateRef musicaFondo;      // the menu music; unset: the next menu scene starts it

    void onStart() override;
    void onTap() override;

private:
    ObjectRef MusicaPrincipal;
};

}  // namespace qf
