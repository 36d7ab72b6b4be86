// The boot behaviour and the star-total label, in scenes run by the engine.
#include "EngineFixture.h"

#include "app/BehaviourList.h"
#include "platform/render/UiText.h"
#include "progress/SaveLoad.h"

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
        quillfen::registerBehaviours(engine().types());
        SaveLoad::partida = Partida();
        SaveLoad::configGeneral = ConfigGeneral();
        SaveLoad::setDataFolder((assets_ / "data").string());
        std::filesystem::create_directories(assets_ / "data");
    }
    void TearDown() override {
        SaveLoad::partida = Partida();
        SaveLoad::configGeneral = ConfigGeneral();
        SaveLoad::setDataFolder("");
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

}  // namespace
}  // namespace qf::test
