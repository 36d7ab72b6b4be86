// Shows the selected character's picture on the UI image of its object; an unknown choice keeps
// the scene's picture.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class LoadImagePlayer : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string Player1, Player2, Player3, Player4, Player5, Player6;

    void onStart() override;
};

}  // namespace qf
