#pragma once
// World 2 of the progress, levels "B1" to "B25".

#include "progress/MundoBase.h"

namespace qf {

class Mundo2 : public MundoBase {
public:
    Mundo2() : MundoBase(2, "Snow World", false, 55, 'B') {}

    bool operator==(const Mundo2&) const = default;
};

}  // namespace qf
