/*
 * Keeps the pair of sound buttons in step with the saved setting: the start shows the stored
 * state, a tap stores and shows a new one.
 */
#include "settings/BotonAudio.h"

#include "progress/SaveLoad.h"
#include "settings/SwitchButtons.h"

namespace qf {

const FieldList& BotonAudio::fieldList() {
    static const FieldList f = {field("botonAudioOff", &BotonAudio::botonAudioOff),
                                field("botonActivaAudio", &BotonAudio::botonActivaAudio),
                                field("botonOffAudio", &BotonAudio::botonOffAudio)};
    return f;
}

void BotonAudio::onStart() { SwitchButtons::show(botonActivaAudio, botonOffAudio, SaveLoad::configGeneral.sonido); }

void BotonAudio::onTap() {
    // The off-state button switches sound on, the on-state one off.
    SwitchButtons::show(botonActivaAudio, botonOffAudio, botonAudioOff);
    // The new state is the button's own flag, not the opposite of the stored one, so a repeated
    // tap changes nothing.
    SaveLoad::configGeneral.sonido = botonAudioOff;
    SaveLoad::SaveConfigGeneral();
}

}  // namespace qf
