// On each character button of the character select: a tap selects the character (its highlight
// panel lit, its name, weight, friction and bounce written, its big picture shown, the choice in
// partida.player) and shows its lock state: a locked character shows the lock panel with its star
// count and the unlock button. Entering the screen selects character 1. A rewarded video for the
// selected character refreshes it with the unlock sound.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class SelectPlayer : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef imageMostrar;  // the big picture of the selected character
    ObjectRef TextNombre, TextPeso, TextFrision, TextRebote;
    ObjectRef Panel;  // this character's highlight panel
    ObjectRef TextCantidadEstrella;
    ObjectRef PanelBloqueo;
    ObjectRef LockPlayer;       // the padlock on this button
    ObjectRef butonDesbloqueo;  // replaced at creation by the object "DesbloqueoButton"
    int peso = 0, frision = 0, rebote = 0;  // shown only; the body's own come with the character
    std::string nombrePlayer;
    std::string ImageSelectr;  // the picture shown in imageMostrar
    int idPlayer = 1;
    int estrellasGanada = 0;  // the star total, taken at start

    void DesabilitarPanels();
    void CargarBloqueo();

    void onCreate() override;
    void onStart() override;
    void onTap() override;
    void onFrame() override;

private:
    void Seleccionar(bool conBloqueo);

    ObjectRef audioB, audioDesbloqueo;
};

}  // namespace qf
