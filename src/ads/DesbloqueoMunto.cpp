/*
 * A tap stores IDMundo in the rewarded controller's static target, where it waits for the video
 * started from the confirm window.
 */
#include "ads/DesbloqueoMunto.h"

#include "ads/ADSAndroidVideoBoni.h"

namespace qf {

const FieldList& DesbloqueoMunto::fieldList() {
    static const FieldList f = {field("ventanaConfirm", &DesbloqueoMunto::ventanaConfirm),
                                field("IDMundo", &DesbloqueoMunto::IDMundo)};
    return f;
}

void DesbloqueoMunto::onTap() {
    click();
    show(ventanaConfirm, true);
    ADSAndroidVideoBoni::mundoDesbloqueo = IDMundo;
}

}  // namespace qf
