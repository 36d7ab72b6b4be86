#include "settings/LoadPalabra.h"

#include "platform/render/UiText.h"
#include "platform/scene/SceneObject.h"
#include "settings/Config.h"

namespace qf {

const FieldList& LoadPalabra::fieldList() {
    static const FieldList f = {field("palabraLoad", &LoadPalabra::palabraLoad)};
    return f;
}

void LoadPalabra::onStart() {
    if (!Config::idioma) return;
    const std::string* word = Config::idioma->word(palabraLoad);
    // A word neither table has leaves the scene's own text.
    if (!word || word->empty()) return;
    if (auto* label = object().get<UiText>()) label->setText(*word);
}

}  // namespace qf
