// On a cutting object (the blade's edge): a rope link ("Cuerda") that enters or stays in its zone
// is cut there, it and every later link of its rope losing their hinge joints; the later links,
// joined to nothing, fall away (FreedLink). Creating it starts a level with no rope cut.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class CortaCuerda : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    Ref<AudioSource> audioB;  // the cutting sound, from this object

    void onCreate() override;
    void onZoneEnter(Collider& other) override;
    void onZoneStay(Collider& other) override;

    // Removes the hinge joints of `hijo` and of every child of `padre` after it.
    void RecorrerCadena(SceneObject* padre, SceneObject* hijo);
};

}  // namespace qf
