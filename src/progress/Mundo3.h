#pragma once
// World 3 of the progress, levels "C1" to "C25". World 3 starts open.

#include "progress/MundoBase.h"

namespace qf {

class Mundo3 : public MundoBase {
public:
    Mundo3() : MundoBase(3, "Word Space", true, 100, 'C') {}

    bool operator==(const Mundo3&) const = default;
};

}  // namespace qf
