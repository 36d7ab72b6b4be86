// The boot behaviour and the star-total label, in scenes run by the engine.
#include "EngineFixture.h"

#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "level/TemplateCopies.h"
#include "platform/render/UiText.h"
#include "app/CargaDatos.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"

namespace qf::test {
namespace {

constexpr const char* kBootScene = R"({"objects": [
  {"name": "Boot", "behaviours": [{"type": "CargaDatos"}]},
  {"name": "Canvas", "children": [{"name": "Total", "components": [{"type": "UiText"}],
                                   "behaviours": [{"type": "GetCantidadEstrellas"}]}]}]})";

class BootTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        qf::registerBehaviours(engine().types());
        resetGameState();
        SaveLoad::setDataFolder((assets_ / "data").string());
        std::filesystem::create_directories(assets_ / "data");
    }
    void TearDown() override {
        resetGameState();
        EngineTest::TearDown();
    }
    std::string label() { return engine().findByPath("Canvas/Total")->get<UiText>()->text(); }
};

TEST_F(BootTest, FirstStartLoadsNothingAndTheLabelShowsZero) {
    load("Boot", kBootScene);
    frames(1);
    EXPECT_EQ(label(), "0");
    EXPECT_FALSE(std::filesystem::exists(assets_ / "data" / "Partida.Quillfen"));
}

TEST_F(BootTest, EachLoadOfTheBootSceneReadsTheFilesAgain) {
    SaveLoad::partida.mundo1.Niveles[0].estrellas = 3;
    SaveLoad::partida.mundo3.Niveles[24].estrellas = 2;
    SaveLoad::Save();
    SaveLoad::configGeneral.sonido = false;
    SaveLoad::SaveConfigGeneral();
    // Changes in memory that were never saved are replaced by the files' contents.
    SaveLoad::partida.mundo2.Niveles[0].estrellas = 3;
    SaveLoad::configGeneral.sonido = true;
    load("Boot", kBootScene);
    frames(1);
    EXPECT_EQ(label(), "5");
    EXPECT_FALSE(SaveLoad::configGeneral.sonido);
    // The label keeps what it showed when its scene started.
    SaveLoad::partida.mundo2.Niveles[1].estrellas = 1;
    frames(1);
    EXPECT_EQ(label(), "5");
}

TEST_F(BootTest, ALevelBootsOnlyAsTheFirstSceneOfTheRun) {
    const std::string level = R"({"objects": [{"name": "Arranque", "behaviours": [{"type": "CargaDatos", "soloAlInicio": true}]}]})";
    SaveLoad::partida.mundo1.Niveles[0].estrellas = 2;
    SaveLoad::Save();
    SaveLoad::partida = Partida();
    // Started straight into a level: it boots.
    load("A1", level);
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[0].estrellas, 2);
    // Loaded again, or reached later, it keeps what is in memory.
    SaveLoad::partida.player = 3;
    load("A2", level);
    EXPECT_EQ(SaveLoad::partida.player, 3);
    // The first scene's own boot still reads the files every time.
    load("Boot", kBootScene);
    EXPECT_EQ(SaveLoad::partida.player, 1);
}

// What the state dump does not show is reset too: the boot flag, the silenced templates, the
// word table.
TEST_F(BootTest, TheGameStateResetForgetsTheBootTheSilencedTemplatesAndTheWordTable) {
    const std::string level = R"({"objects": [{"name": "Arranque", "behaviours": [{"type": "CargaDatos", "soloAlInicio": true}]}]})";
    load("A1", level);
    SaveLoad::partida.mundo1.Niveles[0].estrellas = 2;
    SaveLoad::Save();
    SaveLoad::partida = Partida();
    TemplateCopies::silence(TemplateRef{"Explosion"}, *engine().findByPath("Arranque"));
    Config::idioma.emplace();

    resetGameState();
    SaveLoad::setDataFolder((assets_ / "data").string());
    EXPECT_FALSE(TemplateCopies::silenced(TemplateRef{"Explosion"}));
    EXPECT_FALSE(Config::idioma);
    load("A2", level);  // the first scene of a fresh run boots
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[0].estrellas, 2);
}

}  // namespace
}  // namespace qf::test
