// The game's mutable statics start at the value their declaration gives, and each class (or file)
// that has some lists them, after them, in one StartingValues:
//
//     static inline std::int32_t acciones = 0;
//     static inline std::int32_t accionesParaMostrar = 5;
//     static inline const StartingValues starting_{acciones, accionesParaMostrar};
//
// It copies their values as the program starts, before anything can change them, so a starting
// value is written once, in its declaration, and resetStatics() puts every listed static back at
// it. The test of the reset holds every static declared in the game's sources to being listed.
#pragma once

#include <cstddef>
#include <functional>

namespace qf {

namespace statics {
void record(std::function<void()> restore);
}  // namespace statics

class StartingValues {
public:
    template <class... T>
    explicit StartingValues(T&... listed) {
        (keep(listed), ...);
    }

private:
    template <class T>
    static void keep(T& variable) {
        statics::record([&variable, start = variable] { variable = start; });
    }
};

// Every listed static back at its starting value. Nothing may be using them meanwhile (the save
// writer's jobs are finished first: SaveLoad::resetStore).
void resetStatics();
// How many statics the program's StartingValues list.
std::size_t listedStatics();

}  // namespace qf
