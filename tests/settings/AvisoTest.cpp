// The notice: a word of the table on screen for two seconds of real time, over a scene load and a
// pause, replaced by the next one; nothing without a table or for an empty word.
#include "LevelFixture.h"

#include "settings/Aviso.h"
#include "settings/Config.h"

namespace qf::test {
namespace {

class AvisoTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        writeAsset("scenes/Menu.json", R"({"objects": []})");
        ASSERT_FALSE(engine().loadSceneNow("Menu"));
        Config::idioma = Idioma{};
        Config::idioma->progresoBorrado = "Your progress was reset";
        Config::idioma->enlaceCopiado = "Link copied";
    }
};

TEST_F(AvisoTest, AWordShowsForTwoSecondsOverASceneLoadAndAPause) {
    Aviso::Mostrar(engine(), &Idioma::progresoBorrado);
    frames(1);
    EXPECT_EQ(notice(), "Your progress was reset");
    ASSERT_FALSE(engine().loadSceneNow("Menu"));
    engine().time().setTimeScale(0);
    seconds(1.5);
    EXPECT_EQ(notice(), "Your progress was reset");
    seconds(0.6);
    EXPECT_EQ(notice(), "");
}

TEST_F(AvisoTest, ANewNoticeReplacesTheLastAndNothingShowsWithoutAWord) {
    Aviso::Mostrar(engine(), &Idioma::progresoBorrado);
    Aviso::Mostrar(engine(), &Idioma::enlaceCopiado);
    frames(1);
    EXPECT_EQ(notice(), "Link copied");
    int notices = 0;
    for (SceneObject* root : engine().roots()) notices += !root->destroyed() && root->name() == Aviso::kObjectName;
    EXPECT_EQ(notices, 1);
    seconds(2.1);
    Aviso::Mostrar(engine(), &Idioma::sinRecompensa);  // empty in this table
    Config::idioma.reset();
    Aviso::Mostrar(engine(), &Idioma::enlaceCopiado);
    frames(1);
    EXPECT_EQ(notice(), "");
}

}  // namespace
}  // namespace qf::test
