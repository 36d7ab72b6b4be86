/*
 * Asks SaveLoad for the total once and writes it as text; an object without a UiText is left
 * alone.
 */
#include "menus/GetCantidadEstrellas.h"

#include <string>

#include "platform/render/UiText.h"
#include "progress/SaveLoad.h"

namespace qf {

void GetCantidadEstrellas::onStart() {
    if (auto* label = object().get<UiText>()) label->setText(std::to_string(SaveLoad::getCantidadEstrellas()));
}

}  // namespace qf
