#include "mechanics/AvisoCampo.h"

#include <cmath>

#include "mechanics/ActivaEletricidad.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace qf {

namespace {
constexpr float kFaint = 0.25f;        // of the line's own alpha, while the field is off
constexpr double kFlickerPeriod = 0.12; // seconds: one bright and one faint beat
}  // namespace

const FieldList& AvisoCampo::fieldList() {
    static const FieldList f = {field("campo", &AvisoCampo::campo), field("aviso", &AvisoCampo::aviso)};
    return f;
}

void AvisoCampo::onFrame() {
    Sprite* line = object().get<Sprite>();
    const SceneObject* beam = campo.get();
    if (!line) return;
    // A lookup finds only shown objects, so the beam is watched through its handle.
    const bool on = beam && beam->activeSelf();
    const double now = engine().time().now();
    if (!on && wasOn_) offSince_ = now;
    wasOn_ = on;
    if (on) {
        line->setFade(0);
        return;
    }
    const auto* field = beam ? beam->get<ActivaEletricidad>() : nullptr;
    const double left = field ? field->timeInactivo - (now - offSince_) : 1e9;
    const bool bright = left <= aviso && std::fmod(left, kFlickerPeriod) < kFlickerPeriod / 2;
    line->setFade(bright ? 1 : kFaint);
}

}  // namespace qf
