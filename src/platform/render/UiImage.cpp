/*
 * Names four UiImage fields, the inherited tint among them, in a table built on first use.
 */
#include "platform/render/UiImage.h"

namespace qf {

const FieldList& UiImage::fieldList() {
    static const FieldList f = {field("picture", &UiImage::picture), field("color", &UiImage::color),
                                field("size", &UiImage::size), field("blocksTaps", &UiImage::blocksTaps)};
    return f;
}

}  // namespace qf
