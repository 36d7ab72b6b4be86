/*
 * Puts a copy of the notice template on screen with its text set; from then on the copy's own
 * onFrame() counts its time, fades it and destroys it.
 */
#include "settings/Aviso.h"

#include <algorithm>

#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "settings/Config.h"

namespace qf {

void Aviso::Mostrar(Engine& engine, std::string Idioma::*word) {
    if (!Config::idioma) return;
    const std::string& text = (*Config::idioma).*word;
    if (text.empty()) return;
    if (SceneObject* old = engine.find(kObjectName)) engine.destroy(*old);
    SceneObject* notice = engine.instantiate(TemplateRef{kObjectName}, {0, 0});
    if (!notice) return;
    // The name is what the next call's find() looks for when it replaces this notice.
    notice->setName(kObjectName);
    engine.keepAcrossLoads(*notice);
    SceneObject* panel = notice->findChild("Panel");
    if (SceneObject* line = panel ? panel->findChild("Texto") : nullptr)
        if (auto* label = line->get<UiText>()) label->setText(text);
}

// Real time, so that a notice given while paused still goes.
void Aviso::onFrame() {
    shown_ += engine().time().unscaledFrameTime();
    if (shown_ >= kSeconds) {
        engine().destroy(object());
        return;
    }
    // With 2 seconds shown and 0.3 of fade, this stays at 1 until 1.7 seconds and is 0.5 at 1.85.
    const float fade = std::min(1.0f, (kSeconds - shown_) / kFadeSeconds);
    SceneObject* panel = object().findChild("Panel");
    if (!panel) return;
    if (auto* image = panel->get<UiImage>()) image->setFade(fade);
    if (SceneObject* line = panel->findChild("Texto"))
        if (auto* label = line->get<UiText>()) label->setFade(fade);
}

}  // namespace qf
