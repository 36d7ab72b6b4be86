/*
 * Names the two UiButton fields in a table built on first use.
 */
#include "platform/render/UiButton.h"

namespace qf {

const FieldList& UiButton::fieldList() {
    static const FieldList f = {field("interactable", &UiButton::interactable), field("size", &UiButton::size)};
    return f;
}

}  // namespace qf
