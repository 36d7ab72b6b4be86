/*
 * A tap clicks and opens the confirm window, leaving the unlock target alone.
 */
#include "ads/DesbloqueoNivel.h"

namespace qf {

const FieldList& DesbloqueoNivel::fieldList() {
    static const FieldList f = {field("ventanaConfirm", &DesbloqueoNivel::ventanaConfirm)};
    return f;
}

void DesbloqueoNivel::onTap() {
    click();
    show(ventanaConfirm, true);
}

}  // namespace qf
