// A label whose text is a word of the language table: at its scene's start it shows the word of
// its key. Without a table, or with a key that is not one, it keeps the text of the scene data.
#pragma once

#include <string>

#include "platform/scene/SceneBehaviour.h"

namespace qf {

class LoadPalabra : public SceneBehaviour {
public:
    static const FieldList& fieldList();

    std::string palabraLoad;  // the key of the word shown

    void onStart() override;
};

}  // namespace qf
