/*
 * Names five UiText fields in a table built on first use; the alignment words stand in the order
 * of TextAlignment's values.
 */
#include "platform/render/UiText.h"

namespace qf {

const FieldList& UiText::fieldList() {
    static const FieldList f = {field("text", &UiText::text_), field("color", &UiText::color),
                                field("fontSize", &UiText::fontSize),
                                enumField("alignment", &UiText::alignment, {"left", "center", "right"}),
                                field("size", &UiText::size)};
    return f;
}

}  // namespace qf
