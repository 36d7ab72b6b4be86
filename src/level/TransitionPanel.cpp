/*
 * Sets the trigger on the panel's Animator, which is looked up at each call.
 */
#include "level/TransitionPanel.h"

#include "platform/render/Animator.h"
#include "platform/scene/SceneObject.h"

namespace qf {

void TransitionPanel::cover(SceneObject* panel) {
    if (auto* a = panel ? panel->get<Animator>() : nullptr) a->setTrigger("Salida");
}

}  // namespace qf
