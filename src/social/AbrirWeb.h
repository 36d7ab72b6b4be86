// A button that opens an address with the system, typically the store page. The rate button
// (isCalificar) first records and saves that the player rated the game, which ends the rate
// prompt until a reset.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneBehaviour.h"

namespace qf {

class AbrirWeb : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string url;           // empty: the store page address of the build
    bool isCalificar = false;  // the rate button
    ObjectRef objDesativar;    // hidden once the address is opened; optional

    void onCreate() override;
    void onTap() override;

private:
    Ref<AudioSource> audioB;
};

}  // namespace qf
