/*
 * Lists UiAnchor's one field by name in a table built once.
 */
#include "platform/render/UiAnchor.h"

namespace qf {

const FieldList& UiAnchor::fieldList() {
    static const FieldList f = {field("anchor", &UiAnchor::anchor)};
    return f;
}

}  // namespace qf
