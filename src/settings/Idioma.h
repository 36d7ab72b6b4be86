// The word table of one language: one menu word per key, each field named by its key. A new table
// has every word empty. The sixteen keys of the game come first, then a few of our own.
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
    // Our own words, for what the sixteen above do not cover.
    std::string pausa;  // the pause panel's title
    std::string nivelSuperado;  // the win panel's title
    std::string preguntaCalificar;  // the rate prompt's question
    std::string anuncioPrueba;  // the desktop test ad's title
    std::string videoPrueba;  // the desktop test video's title
    std::string cerrarParaSeguir;  // how to leave a test ad
    std::string recompensaEn;  // before the seconds a test video still has to run
    std::string recompensaGanada;  // a test video that has paid out
    std::string personajes;  // the character select's title
    std::string mundos;  // the world select's title
    std::string mundo1;  // world 1
    std::string mundo2;  // world 2
    std::string mundo3;  // world 3
    std::string continuar;  // the character select's continue button
    std::string desbloquear;  // unlock
    std::string bloqueado;  // a locked world or character
    std::string personajeBloqueado;  // the unlock menu of a locked character
    std::string enlaceCopiado;  // a share outside Android: the text went to the clipboard
    std::string progresoBorrado;  // after a reset
    std::string sinRecompensa;  // a rewarded video closed before its reward

    struct Key {
        std::string_view name;
        std::string Idioma::*word;
    };
    // Every key with its field: the one list the language files and the labels are read through.
    static constexpr std::array<Key, 36> kKeys{{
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
        {"pausa", &Idioma::pausa},
        {"nivelSuperado", &Idioma::nivelSuperado},
        {"preguntaCalificar", &Idioma::preguntaCalificar},
        {"anuncioPrueba", &Idioma::anuncioPrueba},
        {"videoPrueba", &Idioma::videoPrueba},
        {"cerrarParaSeguir", &Idioma::cerrarParaSeguir},
        {"recompensaEn", &Idioma::recompensaEn},
        {"recompensaGanada", &Idioma::recompensaGanada},
        {"personajes", &Idioma::personajes},
        {"mundos", &Idioma::mundos},
        {"mundo1", &Idioma::mundo1},
        {"mundo2", &Idioma::mundo2},
        {"mundo3", &Idioma::mundo3},
        {"continuar", &Idioma::continuar},
        {"desbloquear", &Idioma::desbloquear},
        {"bloqueado", &Idioma::bloqueado},
        {"personajeBloqueado", &Idioma::personajeBloqueado},
        {"enlaceCopiado", &Idioma::enlaceCopiado},
        {"progresoBorrado", &Idioma::progresoBorrado},
        {"sinRecompensa", &Idioma::sinRecompensa},
    }};

    // The word of `key` (exact, case-sensitive), or nullptr when it is not a key.
    const std::string* word(std::string_view key) const {
        for (const Key& k : kKeys)
            if (k.name == key) return &(this->*k.word);
        return nullptr;
    }
};

}  // namespace qf
