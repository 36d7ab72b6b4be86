#include "settings/Resolucion.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace qf {

const FieldList& Resolucion::fieldList() {
    static const FieldList f = {field("targetAspect", &Resolucion::targetAspect)};
    return f;
}

void Resolucion::onStart() {
    auto* camera = object().get<Camera>();
    const auto w = static_cast<float>(engine().screenWidth());
    const auto h = static_cast<float>(engine().screenHeight());
    if (!camera || h <= 0) return;
    // An unset aspect gives an infinite (or NaN) ratio, which never passes the test below.
    const float s = (w / h) / targetAspect;
    if (s < 1 && s > 0) camera->orthographicSize /= s;
}

}  // namespace qf
