#pragma once
// The one table of class names and field names of the saved records, in saved order. The save-file
// writer and reader and the save tool all walk these tables, so a name is never spelled twice.

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "progress/ConfigGeneral.h"
#include "progress/Partida.h"
#include "progress/Players.h"

namespace qf {

template <class R, class T>
struct RecordField {
    const char* name;
    T R::*member;
};

// Named apart from the engine's field(): a saved name, not a scene field.
template <class R, class T>
constexpr RecordField<R, T> savedField(const char* name, T R::*member) {
    return {name, member};
}

// Specialised for every saved class: className and fields.
template <class R>
struct RecordTable;

template <class T>
concept SavedRecord = requires { RecordTable<T>::className; };

template <class T>
struct IsList : std::false_type {};
template <class E>
struct IsList<std::vector<E>> : std::true_type {
    using Element = E;
};

// The type of the field a member pointer names.
template <class P>
struct FieldTypeOf;
template <class C, class T>
struct FieldTypeOf<T C::*> {
    using type = T;
};
template <class P>
using FieldType = typename FieldTypeOf<P>::type;

// Calls f(name, member pointer) for every field of R, in saved order.
template <SavedRecord R, class F>
constexpr void forEachField(F&& f) {
    std::apply([&](const auto&... fs) { (f(fs.name, fs.member), ...); }, RecordTable<R>::fields);
}

template <SavedRecord R>
constexpr std::size_t fieldCount() {
    return std::tuple_size_v<std::remove_cvref_t<decltype(RecordTable<R>::fields)>>;
}

template <>
struct RecordTable<Niveles> {
    static constexpr const char* className = "Niveles";
    static constexpr auto fields = std::tuple{
        savedField("idNivel", &Niveles::idNivel),           savedField("idMundo", &Niveles::idMundo),
        savedField("nombreEscena", &Niveles::nombreEscena), savedField("desbloqueado", &Niveles::desbloqueado),
        savedField("estrellas", &Niveles::estrellas)};
};

template <class M>
struct MundoTable {
    static constexpr auto fields = std::tuple{
        savedField("idMundo", &M::idMundo), savedField("Nombre", &M::Nombre),
        savedField("desbloqueado", &M::desbloqueado), savedField("EstrellasRequeridad", &M::EstrellasRequeridad),
        savedField("Niveles", &M::Niveles)};
};
template <>
struct RecordTable<Mundo1> : MundoTable<Mundo1> {
    static constexpr const char* className = "Mundo1";
};
template <>
struct RecordTable<Mundo2> : MundoTable<Mundo2> {
    static constexpr const char* className = "Mundo2";
};
template <>
struct RecordTable<Mundo3> : MundoTable<Mundo3> {
    static constexpr const char* className = "Mundo3";
};

template <>
struct RecordTable<Partida> {
    static constexpr const char* className = "Partida";
    static constexpr auto fields = std::tuple{
        savedField("EstrellasTomadas", &Partida::EstrellasTomadas), savedField("mundo1", &Partida::mundo1),
        savedField("mundo2", &Partida::mundo2), savedField("mundo3", &Partida::mundo3),
        savedField("player", &Partida::player)};
};

template <>
struct RecordTable<Player> {
    static constexpr const char* className = "Player";
    static constexpr auto fields =
        std::tuple{savedField("id", &Player::id), savedField("cantidadEstrella", &Player::cantidadEstrella),
                   savedField("desbloqueado", &Player::desbloqueado)};
};

template <>
struct RecordTable<Players> {
    static constexpr const char* className = "Players";
    static constexpr auto fields = std::tuple{savedField("Playes", &Players::Playes)};
};

template <>
struct RecordTable<ConfigGeneral> {
    static constexpr const char* className = "ConfigGeneral";
    static constexpr auto fields =
        std::tuple{savedField("musica", &ConfigGeneral::musica), savedField("sonido", &ConfigGeneral::sonido),
                   savedField("vecesGanados", &ConfigGeneral::vecesGanados),
                   savedField("calificoJuego", &ConfigGeneral::calificoJuego)};
};

}  // namespace qf
