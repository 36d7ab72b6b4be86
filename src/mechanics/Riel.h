// The track a sliding piece runs on, drawn between its two ends: at the start its object is
// stretched along the line from one end to the other (its sprite as long as the line), so the
// player sees where the piece can go before touching it. Only a look: it has no collider.
#pragma once

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class Riel : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    ObjectRef extremo1;  // one end of the track
    ObjectRef extremo2;  // the other end

    void onStart() override;
};

}  // namespace qf
