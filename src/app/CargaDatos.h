// Boot behaviour of the first scene: loads the progress and the settings from their files each
// time a scene holding it is created, then starts the services that need them.
//
// The levels hold it too, with `soloAlInicio`: there it boots only when no boot has run yet in
// this process, i.e. when the game was started straight into that level. Reached from another
// scene, a level must not read the files again (a character chosen but not saved yet would be
// lost), and started directly it must not play, and save a win, over default records.
#pragma once

#include "platform/scene/SceneBehaviour.h"
#include "progress/StartingValues.h"

namespace qf {

class CargaDatos : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    bool soloAlInicio = false;  // boot only if nothing has booted in this process

    void onCreate() override;

private:
    static inline bool booted_ = false;
    static inline const StartingValues starting_{booted_};
};

}  // namespace qf
