#pragma once
// World 1 of the progress, levels "A1" to "A25".

#include "progress/MundoBase.h"

namespace qf {

class Mundo1 : public MundoBase {
public:
    Mundo1() : MundoBase(1, "Word Space", false, 100, 'A') {}

    bool operator==(const Mundo1&) const = default;
};

}  // namespace qf
