/*
 * Pins the values that newly constructed progress, roster and settings records hold, and the rule
 * by which a character opens. The reader tests compare files against the same default records, so
 * a changed default shows up there too. The tests build their own records, apart from the static
 * level state, which belongs to the whole process.
 */
#include <gtest/gtest.h>

#include "progress/ConfigGeneral.h"
#include "progress/DatosEstaticos.h"
#include "progress/Partida.h"
#include "progress/PartidaActual.h"
#include "progress/Players.h"

namespace qf {

namespace {

// A template, so that one check takes any world type with these members.
template <class Mundo>
void expectWorld(const Mundo& m, int id, const char* nombre, bool open, int required, char letter) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(m.idMundo, id);
    EXPECT_EQ(m.Nombre, nombre);
    EXPECT_EQ(m.desbloqueado, open);
    EXPECT_EQ(m.EstrellasRequeridad, required);
    // Must be an ASSERT: the loop below indexes 25 levels and would run past the end of a shorter
    // list. It leaves this function only; the calling test goes on to the next world.
    ASSERT_EQ(m.Niveles.size(), 25u);
    for (int n = 1; n <= 25; ++n) {
        const Niveles& l = m.Niveles[n - 1];
        EXPECT_EQ(l.idNivel, n);
        EXPECT_EQ(l.idMundo, id);
        EXPECT_EQ(l.nombreEscena, letter + std::to_string(n));
        // The first level is open even in a world that is itself closed.
        EXPECT_EQ(l.desbloqueado, n == 1) << "level " << n;
        EXPECT_EQ(l.estrellas, 0);
    }
}

TEST(Records, NewPartidaHoldsTheDefaultWorlds) {
    Partida p;
    EXPECT_EQ(p.EstrellasTomadas, 0);
    EXPECT_EQ(p.player, 1);
    expectWorld(p.mundo1, 1, "Word Space", false, 100, 'A');
    expectWorld(p.mundo2, 2, "Snow World", false, 55, 'B');
    expectWorld(p.mundo3, 3, "Word Space", true, 100, 'C');
    // Built by appending: the saved capacity of each level list follows from it.
    EXPECT_EQ(p.mundo1.Niveles.front().nombreEscena, "A1");
    EXPECT_EQ(p.mundo3.Niveles.back().nombreEscena, "C25");
}

TEST(Records, NewPlayersHoldsTheRoster) {
    Players roster;
    ASSERT_EQ(roster.Playes.size(), 6u);
    const int stars[] = {0, 20, 80, 100, 150, 200};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(roster.Playes[i].id, i + 1);
        EXPECT_EQ(roster.Playes[i].cantidadEstrella, stars[i]);
        EXPECT_EQ(roster.Playes[i].desbloqueado, i == 0);
    }
    EXPECT_EQ(Player().id, 1);
}

// A character opens at its star count, not only above it, or by its record.
TEST(Records, ACharacterOpensAtItsStarCountOrByItsRecord) {
    Player p;
    p.cantidadEstrella = 80;
    const struct { std::int32_t stars; bool open; bool expected; } table[] = {
        {79, false, false}, {80, false, true}, {81, false, true}, {0, true, true}};
    for (const auto& row : table) {
        p.desbloqueado = row.open;
        EXPECT_EQ(p.abiertoCon(row.stars), row.expected) << row.stars << " stars, record open " << row.open;
    }
}

TEST(Records, NewConfigGeneralAndLevelState) {
    ConfigGeneral c;
    EXPECT_TRUE(c.musica);
    EXPECT_TRUE(c.sonido);
    EXPECT_EQ(c.vecesGanados, 0);
    EXPECT_FALSE(c.calificoJuego);

    // These are statics, so the checks hold only while nothing run earlier in the same process has
    // changed them.
    EXPECT_EQ(PartidaActual::estrellasTomada, 0);
    EXPECT_FALSE(PartidaActual::perdio);
    EXPECT_FALSE(PartidaActual::gano);
    EXPECT_FALSE(PartidaActual::cortoSoga);
    EXPECT_EQ(PartidaActual::ganadosParaEvaluar, 13);
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 0);
}

}  // namespace

}  // namespace qf
