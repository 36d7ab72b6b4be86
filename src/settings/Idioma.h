// The word table of one language: one menu word per key, each field named by its key. A new table
// has every word empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qf {

class Idioma {
public:
    std::string jugar;
    std::string opcion;
    std::string salir;
    std::string preguntaSalir;
    std::string si;
    std::string no;
    std::string friccion;
    std::string rebote;
    std::string mirarVideoDesbloquear;
    std::string peso;
    std::string noVideo;
    std::string creditos;
    std::string restablecer;
    std::string eliminarProgres;
    std::string compartir;
    std::string calificar;

    struct Key {
        std::string_view name;
        std::string Idioma::*word;
    };
    // Every key with its field: the one list the language files and the labels are read through.
    static constexpr std::array<Key, 16> kKeys{{
        {"jugar", &Idioma::jugar},
        {"opcion", &Idioma::opcion},
        {"salir", &Idioma::salir},
        {"preguntaSalir", &Idioma::preguntaSalir},
        {"si", &Idioma::si},
        {"no", &Idioma::no},
        {"friccion", &Idioma::friccion},
        {"rebote", &Idioma::rebote},
        {"mirarVideoDesbloquear", &Idioma::mirarVideoDesbloquear},
        {"peso", &Idioma::peso},
        {"noVideo", &Idioma::noVideo},
        {"creditos", &Idioma::creditos},
        {"restablecer", &Idioma::restablecer},
        {"eliminarProgres", &Idioma::eliminarProgres},
        {"compartir", &Idioma::compartir},
        {"calificar", &Idioma::calificar},
    }};

    // The word of `key` (exact, case-sensitive), or nullptr when it is not a key.
    const std::string* word(std::string_view key) const {
        for (const Key& k : kKeys)
            if (k.name == key) return &(this->*k.word);
        return nullptr;
    }
};

}  // namespace qf
