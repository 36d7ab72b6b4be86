// Star pickups: the bar lights left to right whatever star is taken; only the body takes them.
#include "LevelFixture.h"

#include "platform/physics/RigidBody.h"
#include "platform/render/UiImage.h"

namespace qf::test {
namespace {

// Every star names the same three bar images, so nothing in a star says which one it should light;
// that has to come from the number taken so far. std::to_string writes -3 as "-3.000000", which is
// still a valid JSON number.
std::string star(const std::string& name, float x) {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0],
      "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}],
      "behaviours": [{"type": "EstrellaManejador", "estrella1": "Bar/E1", "estrella2": "Bar/E2",
                      "estrella3": "Bar/E3", "audioB": "StarSound"}]})";
}

// Without gravity both bodies stay at y = 10, clear of the stars at y = 0, until a test moves
// them. The stars stand 3 apart and a touch needs at most 0.5 + 0.3 = 0.8, so one position of the
// player reaches one star.
std::string starsScene() {
    return R"({"objects": [
  {"name": "Player", "position": [0, 10], "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Crate", "position": [5, 10], "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "BoxCollider", "size": [0.4, 0.4]}]},
  {"name": "StarSound", "components": [{"type": "AudioSource", "clip": "star"}]},
  )" + star("Star1", -3) + ",\n" + star("Star2", 0) + ",\n" + star("Star3", 3) + R"(,
  {"name": "Bar", "children": [
    {"name": "E1", "components": [{"type": "UiImage", "color": [0.2, 0.2, 0.2, 1]}]},
    {"name": "E2", "components": [{"type": "UiImage", "color": [0.2, 0.2, 0.2, 1]}]},
    {"name": "E3", "components": [{"type": "UiImage", "color": [0.2, 0.2, 0.2, 1]}]}]}]})";
}

class StarsTest : public LevelTest {
protected:
    // Places the body directly instead of moving it along a path, then runs two frames so that the
    // overlap is noticed and the star has acted before the checks.
    void moveTo(const std::string& object, Vec2 p) {
        at(object)->get<RigidBody>()->setPosition(p);
        frames(2);
    }
    // Lit means exactly white; the images start at a grey of 0.2, so an untouched one cannot pass.
    bool lit(const std::string& bar) { return at(bar)->get<UiImage>()->color == (Color{1, 1, 1, 1}); }
};

TEST_F(StarsTest, AnyOrderLightsTheBarFromLeftToRight) {
    PartidaActual::estrellasTomada = 2;  // left over from the previous attempt
    load("A1", starsScene());
    EXPECT_EQ(PartidaActual::estrellasTomada, 0);
    moveTo("Crate", {0, 0});  // a piece passes through
    EXPECT_NE(engine().find("Star2"), nullptr);
    EXPECT_EQ(PartidaActual::estrellasTomada, 0);

    // The rightmost star is taken first and yet E1 lights, since it is the first star of the
    // attempt.
    moveTo("Player", {3, 0});
    EXPECT_EQ(engine().find("Star3"), nullptr);
    EXPECT_EQ(PartidaActual::estrellasTomada, 1);
    EXPECT_TRUE(lit("Bar/E1"));
    EXPECT_FALSE(lit("Bar/E2"));
    // The jump from x = 3 to x = -3 passes over Star2 at 0 without taking it, which the unlit E3
    // confirms.
    moveTo("Player", {-3, 0});
    EXPECT_TRUE(lit("Bar/E2"));
    EXPECT_FALSE(lit("Bar/E3"));
    moveTo("Player", {0, 0});
    EXPECT_TRUE(lit("Bar/E3"));
    EXPECT_EQ(PartidaActual::estrellasTomada, 3);
    EXPECT_EQ(sounds("StarSound"), 3);
}

TEST_F(StarsTest, SoundOffStillCountsAndLights) {
    SaveLoad::configGeneral.sonido = false;
    load("A1", starsScene());
    moveTo("Player", {0, 0});
    EXPECT_EQ(PartidaActual::estrellasTomada, 1);
    EXPECT_TRUE(lit("Bar/E1"));
    // Counts every sound event, not only those of StarSound, so no other source may play either.
    EXPECT_EQ(count({"sound_played"}), 0);
}

}  // namespace
}  // namespace qf::test
