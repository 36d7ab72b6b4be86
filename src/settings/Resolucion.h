// The fit of a scene's view to the screen, on the object that carries the scene's camera: on a
// screen narrower than the shape the scene was laid out for (`targetAspect`, width over height),
// the view grows taller until the whole designed width shows; on a wider screen it keeps its
// height and shows more at the sides. Read once when the scene starts.
#pragma once

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Resolucion : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    float targetAspect = 0;  // designed width / height; 0 leaves the camera as it is

    void onStart() override;
};

}  // namespace qf
