// The menus of worlds, levels and characters on the game's own scenes: locks and stars from the
// records, the rewarded unlocks, the reset, and the whole road from the title screen into a level
// and back to its list.
#include <gmock/gmock.h>

#include "MenusFixture.h"
#include "app/InputScriptFile.h"
#include "menus/LodNivel.h"
#include "progress/PartidaActual.h"

namespace qf::test {
namespace {

// An empty data folder: the title screen, the main menu, the characters, the worlds, the first
// world's list, A1 won by its recorded solution, the next level, and back to the list through the
// pause menu, which shows A1's three stars and A2 open.
TEST_F(MenusTest, TheWholeGameFromAnEmptyDataFolder) {
    ASSERT_TRUE(std::filesystem::is_empty(data()));
    start("Inicio");
    ASSERT_TRUE(reach("MenuPrincipal"));
    tap("Botones/Jugar");
    ASSERT_TRUE(reach("Personajes"));
    EXPECT_EQ(text("Detalle/Nombre"), "Pompón");
    tap("Siguiente");
    ASSERT_TRUE(reach("Mundos"));
    EXPECT_FALSE(shown("Mundos/Mundo1/PanelBloqueo"));
    EXPECT_TRUE(shown("Mundos/Mundo2/Candado"));
    tap("Mundos/Mundo1");
    ASSERT_TRUE(reach("Mundo1"));
    EXPECT_TRUE(shown("Niveles/Nivel1/PanelDes"));
    EXPECT_FALSE(shown("Niveles/Nivel2/PanelDes"));
    tap("Niveles/Nivel1/PanelDes");
    for (int i = 0; i < 120 && loaded_.back() != "A1"; ++i) frames(1);
    ASSERT_EQ(loaded_.back(), "A1");

    // The solution's frames count from the level's first frame.
    std::string error;
    auto solution = readInputScript(QUILLFEN_SOURCE_DIR "/assets/solutions/A1.json", &error);
    ASSERT_TRUE(solution) << error;
    engine().setScreenSize(solution->screenWidth, solution->screenHeight);
    InputScript shifted;
    for (auto& [frame, event] : solution->events) shifted.events.insert({frame + loadedAt_, event});
    engine().input().setSource(std::make_unique<ScriptedInput>(std::move(shifted)));
    for (int i = 0; i < 60 * 30 && !shown("Canvas/MenuGanador"); ++i) frames(1);
    ASSERT_TRUE(shown("Canvas/MenuGanador"));
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[0].estrellas, 3);
    frames(60);
    tap("Canvas/MenuGanador/Panel/SiguienteNivel");
    ASSERT_TRUE(reach("A2"));
    tap("Canvas/HUD/Pause");
    tap("Canvas/MenuPausa/Panel/Niveles");
    ASSERT_TRUE(reach("Mundo1"));
    for (const char* star : {"Estrella1", "Estrella2", "Estrella3"})
        EXPECT_TRUE(lit(std::string("Niveles/Nivel1/PanelDes/") + star)) << star;
    EXPECT_TRUE(shown("Niveles/Nivel2/PanelDes"));
    EXPECT_FALSE(lit("Niveles/Nivel2/PanelDes/Estrella1"));
    EXPECT_FALSE(shown("Niveles/Nivel3/PanelDes"));
    EXPECT_EQ(text("Estrellas/Total"), "3");
    SaveLoad::finishWrites();
    EXPECT_TRUE(std::filesystem::exists(data() / "Partida.Quillfen"));
}

// Each list of 25 buttons shows its world's records: open or locked, stars lit by the count; a
// locked level keeps its look whatever stars its record holds; a list of another length than the
// table leaves the buttons past its end locked.
TEST_F(MenusTest, LevelListsShowLocksAndStarsFromTheRecords) {
    for (int n : {1, 2, 3}) {
        SaveLoad::partida.mundo2.Niveles[static_cast<size_t>(n - 1)].desbloqueado = true;
        SaveLoad::partida.mundo2.Niveles[static_cast<size_t>(n - 1)].estrellas = n - 1;
    }
    SaveLoad::partida.mundo2.Niveles[5].estrellas = 3;  // locked
    SaveLoad::partida.mundo3.Niveles.resize(3);
    SaveLoad::partida.mundo3.Niveles[0].desbloqueado = false;
    SaveLoad::partida.mundo3.Niveles[2].desbloqueado = true;
    start("Mundo2");
    struct Case {
        int level;
        bool open;
        int lit;
    };
    for (const Case c : {Case{1, true, 0}, {2, true, 1}, {3, true, 2}, {4, false, 0}, {6, false, 0}, {25, false, 0}}) {
        const std::string button = "Niveles/Nivel" + std::to_string(c.level);
        SCOPED_TRACE(button);
        EXPECT_EQ(shown(button + "/PanelDes"), c.open);
        EXPECT_EQ(engine().findByPath(button + "/image")->get<UiImage>()->picture, c.open ? "rounded" : "lock");
        int lit = 0;
        for (const char* star : {"Estrella1", "Estrella2", "Estrella3"}) lit += this->lit(button + "/PanelDes/" + star);
        EXPECT_EQ(lit, c.lit);
    }
    start("Mundo3");
    EXPECT_FALSE(shown("Niveles/Nivel1/PanelDes"));
    EXPECT_TRUE(shown("Niveles/Nivel3/PanelDes"));
    EXPECT_FALSE(shown("Niveles/Nivel4/PanelDes"));
}

// A tap on a locked level sets the video's target and offers it; a failed or missing video shows
// the no-video panel; a watched one opens the level in the list at once, with the unlock sound
// while sound is off, and in its file.
TEST_F(MenusTest, ALockedLevelOpensByAVideo) {
    SaveLoad::configGeneral.sonido = false;
    start("Mundo1");
    ADSAndroidVideoBoni::Inicializar();
    tap("Niveles/Nivel7");
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 1);
    EXPECT_EQ(ADSAndroidVideoBoni::nivelDesbloqueo, 7);
    ASSERT_TRUE(shown("OfertaNivel"));
    tap("OfertaNivel/Panel/Ver");  // nothing loaded yet
    EXPECT_TRUE(shown("SinVideo"));
    EXPECT_FALSE(shown("OfertaNivel"));
    tap("SinVideo/Panel/Cerrar");
    EXPECT_FALSE(shown("SinVideo"));

    tap("Niveles/Nivel7");
    watchVideo("OfertaNivel/Panel/Ver");
    EXPECT_TRUE(shown("Niveles/Nivel7/PanelDes"));
    EXPECT_FALSE(shown("Niveles/Nivel8/PanelDes"));
    EXPECT_EQ(unlockSounds(), 1);
    EXPECT_EQ(ADSAndroidVideoBoni::nivelDesbloqueo, 0);
    EXPECT_FALSE(ADSAndroidVideoBoni::desbloquioLavel);
    startGame();
    SaveLoad::Load();
    start("Mundo1");
    EXPECT_TRUE(shown("Niveles/Nivel7/PanelDes")) << "after a restart";
}

// An open level whose scene is not made yet: the tap clicks, nothing covers the list, no scene is
// left for, and the list goes on answering.
TEST_F(MenusTest, AnOpenLevelWithoutItsSceneLeavesTheListUsable) {
    SaveLoad::partida.mundo1.Niveles[1].desbloqueado = true;
    start("Mundo1");
    frames(60);
    engine().findByPath("Niveles/Nivel2/PanelDes")->get<LodNivel>()->escenaNivel = "A99";
    tap("Niveles/Nivel2/PanelDes");
    frames(120);
    EXPECT_EQ(loaded_.back(), "Mundo1");
    EXPECT_EQ(loaded_.size(), 1u);
    EXPECT_FALSE(shown("PanelEntradaSalida/Fondo"));
    tap("Niveles/Nivel1/PanelDes");
    EXPECT_TRUE(reach("A1"));
}

// Worlds open at their thresholds (at least, not more than) or by their record, and a video
// opens a locked one: only its own button refreshes, with the unlock sound, and the world stays
// open after a restart.
TEST_F(MenusTest, WorldsOpenByStarsByRecordOrByAVideo) {
    stars(18, 3);  // 54: one short of world 2
    start("Mundos");
    EXPECT_TRUE(shown("Mundos/Mundo2/Candado"));
    EXPECT_TRUE(shown("Mundos/Mundo2/PanelBloqueo"));
    EXPECT_FALSE(shown("Mundos/Mundo3/Candado")) << "world 3's record is open by default";
    SaveLoad::partida.mundo1.Niveles[18].estrellas = 1;  // 55
    start("Mundos");
    EXPECT_FALSE(shown("Mundos/Mundo2/PanelBloqueo"));

    startGame();
    start("Mundos");
    ADSAndroidVideoBoni::Inicializar();
    tap("Mundos/Mundo2/PanelBloqueo");
    EXPECT_TRUE(shown("ConfirmarMundo"));
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 2);
    watchVideo("ConfirmarMundo/Panel/Ver");
    EXPECT_FALSE(shown("Mundos/Mundo2/Candado"));
    EXPECT_FALSE(shown("Mundos/Mundo2/PanelBloqueo"));
    EXPECT_EQ(ADSAndroidVideoBoni::mundoDesbloqueo, 2);
    EXPECT_EQ(unlockSounds(), 1);
    startGame();
    SaveLoad::Load();
    start("Mundos");
    EXPECT_FALSE(shown("Mundos/Mundo2/PanelBloqueo")) << "after a restart";
    tap("Mundos/Mundo2");
    EXPECT_TRUE(reach("Mundo2"));
}

// The character select: entering selects character 1; a locked one can be looked at (lock panel,
// count, unlock button) but not continued with; one at its exact star requirement is open; a
// video opens the selected one, in its roster file.
TEST_F(MenusTest, CharactersLockUnlockAndContinue) {
    SaveLoad::partida.player = 4;
    stars(12, 3);
    SaveLoad::partida.mundo1.Niveles[12].estrellas = 1;  // 37
    start("Personajes");
    EXPECT_EQ(SaveLoad::partida.player, 1);
    EXPECT_EQ(color("Personajes/Panel1").a, 255);
    EXPECT_EQ(color("Personajes/Panel4").a, 0);
    EXPECT_FALSE(shown("PanelBloqueo"));
    EXPECT_FALSE(shown("DesbloqueoButton"));
    EXPECT_FALSE(shown("Personajes/Personaje2/Candado")) << "20 stars open character 2";

    tap("Personajes/Personaje3");
    EXPECT_EQ(SaveLoad::partida.player, 3);
    EXPECT_EQ(text("Detalle/Nombre"), "Guiño");
    EXPECT_EQ(text("Detalle/Peso"), "Weight: 8");
    EXPECT_EQ(text("PanelBloqueo/Cantidad"), "37/80");
    EXPECT_TRUE(shown("PanelBloqueo"));
    EXPECT_TRUE(shown("DesbloqueoButton"));
    EXPECT_EQ(color("Personajes/Panel1").a, 0);
    tap("Siguiente");
    EXPECT_TRUE(shown("MenuDesbloqueo"));
    frames(120);
    EXPECT_EQ(loaded_.back(), "Personajes");
    tap("MenuDesbloqueo/Panel/Cerrar");

    tap("Personajes/Personaje2");
    EXPECT_FALSE(shown("PanelBloqueo"));
    EXPECT_FALSE(shown("DesbloqueoButton"));

    ADSAndroidVideoBoni::Inicializar();
    tap("Personajes/Personaje3");
    tap("DesbloqueoButton");
    ASSERT_TRUE(shown("MenuDesbloqueo"));
    watchVideo("MenuDesbloqueo/Panel/Ver");
    EXPECT_FALSE(shown("PanelBloqueo"));
    EXPECT_FALSE(shown("Personajes/Personaje3/Candado"));
    EXPECT_EQ(color("Personajes/Personaje3"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(unlockSounds(), 1);
    tap("Siguiente");
    EXPECT_TRUE(reach("Mundos"));
    startGame();
    start("Personajes");
    EXPECT_FALSE(shown("Personajes/Personaje3/Candado")) << "the roster file keeps it";
    EXPECT_TRUE(shown("Personajes/Personaje4/Candado"));
}

// A stored character outside the roster: the continue button treats it as locked.
TEST_F(MenusTest, AnUnknownCharacterIsLocked) {
    for (const char* roster : {"short", "player out of range"}) {
        SCOPED_TRACE(roster);
        startGame();
        start("Personajes");
        if (std::string(roster) == "short") SaveLoad::players.Playes.resize(1);
        SaveLoad::partida.player = 2;
        if (std::string(roster) != "short") SaveLoad::partida.player = 9;
        SaveLoad::SavePlayer();
        tap("Siguiente");
        EXPECT_TRUE(shown("MenuDesbloqueo"));
        frames(120);
        EXPECT_EQ(loaded_.back(), "Personajes");
    }
}

// The options' reset, behind its question: every record back to the defaults, in all three
// files, sound back on, and every menu shows the default locks and a star total of 0.
TEST_F(MenusTest, ResetReturnsEveryMenuToTheDefaults) {
    stars(25, 3);
    SaveLoad::partida.mundo2.desbloqueado = true;
    SaveLoad::players.Playes[5].desbloqueado = true;
    SaveLoad::configGeneral.sonido = false;
    SaveLoad::configGeneral.calificoJuego = true;
    SaveLoad::Save();
    SaveLoad::SavePlayer();
    SaveLoad::SaveConfigGeneral();
    start("Opciones");
    frames(60);
    tap("Restablecer");
    ASSERT_TRUE(shown("PreguntaReset"));
    tap("PreguntaReset/Panel/No");
    EXPECT_FALSE(shown("PreguntaReset"));
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 75);
    tap("Restablecer");
    tap("PreguntaReset/Panel/Si");
    frames(2);
    EXPECT_EQ(loaded_.back(), "Opciones");
    EXPECT_FALSE(shown("PreguntaReset"));
    EXPECT_TRUE(shown("Aviso/Panel/Texto"));  // the reloaded screen says what happened
    EXPECT_EQ(engine().findByPath("Aviso/Panel/Texto")->get<UiText>()->text(), Config::idioma->progresoBorrado);
    EXPECT_TRUE(SaveLoad::configGeneral.sonido);
    EXPECT_FALSE(SaveLoad::configGeneral.calificoJuego);
    SaveLoad::finishWrites();
    for (const char* file : {"Partida.Quillfen", "Players.Quillfen", "ConfigGeneral.Quillfen"})
        EXPECT_TRUE(std::filesystem::exists(data() / file)) << file;

    startGame();
    start("Inicio");
    ASSERT_TRUE(reach("MenuPrincipal"));
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 0);
    start("Mundos");
    EXPECT_TRUE(shown("Mundos/Mundo2/PanelBloqueo"));
    EXPECT_EQ(text("Estrellas/Total"), "0");
    start("Mundo1");
    EXPECT_TRUE(shown("Niveles/Nivel1/PanelDes"));
    EXPECT_FALSE(shown("Niveles/Nivel2/PanelDes"));
    EXPECT_FALSE(lit("Niveles/Nivel1/PanelDes/Estrella1"));
    start("Personajes");
    EXPECT_TRUE(shown("Personajes/Personaje6/Candado"));
    EXPECT_TRUE(shown("Personajes/Personaje2/Candado"));
}

// The main menu's share button shares (outside Android: the click only) and its rate button
// records the rating; the menu stays usable.
TEST_F(MenusTest, TheMainMenuSharesAndRates) {
    start("MenuPrincipal");
    frames(60);
    tap("Compartir");
    tap("Calificar");
    EXPECT_TRUE(SaveLoad::configGeneral.calificoJuego);
    EXPECT_EQ(loaded_.back(), "MenuPrincipal");
    tap("Botones/Jugar");
    EXPECT_TRUE(reach("Personajes"));
}

// The main menu's logo is the chosen character; back keys lead one step back from every menu.
TEST_F(MenusTest, BackKeysLeadOneStepBack) {
    SaveLoad::partida.player = 6;
    start("MenuPrincipal");
    EXPECT_EQ(engine().findByPath("Titulo/Logo")->get<UiImage>()->picture, "ball_surprised");
    for (auto [from, to] : {std::pair{"Mundo3", "Mundos"}, {"Mundo1", "Mundos"}, {"Mundos", "MenuPrincipal"},
                            {"Personajes", "MenuPrincipal"}}) {
        SCOPED_TRACE(from);
        start(from);
        InputScript script;
        script.events.insert({engine().frameCount() + 1, InputEvent{InputEvent::Kind::Back, {}, 0, {}}});
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(script)));
        EXPECT_TRUE(reach(to));
    }
}

}  // namespace
}  // namespace qf::test
