// The player body dressed as the chosen character, and the bump sound of SonarPlayer objects.
#include <climits>

#include "LevelSceneTest.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"

namespace qf::test {
namespace {

// Friction and bounce are a tenth of the character's number in each material, so one value tells
// which material was applied. Character 1 has no entry of its own and keeps the picture and
// material placed here. The circle names no material either, so what it reports has to come
// through the body.
std::string playerScene() {
    return std::string(R"({"objects": [)") + kCamera + R"(,
  {"name": "Player", "tag": "Player",
   "components": [{"type": "Sprite", "picture": "ball"},
                  {"type": "RigidBody", "mass": 10, "gravityScale": 0, "material": {"friction": 0.1, "bounce": 0.1}},
                  {"type": "CircleCollider", "radius": 0.5}],
   "behaviours": [{"type": "PlayerSelect", "Player2": "ball_cool", "Player3": "ball_grumpy", "Player4": "ball_sleepy",
                   "Player5": "ball_surprised", "Player6": "ball_wink",
                   "MPlayer2": {"friction": 0.2, "bounce": 0.2}, "MPlayer3": {"friction": 0.3, "bounce": 0.3},
                   "MPlayer4": {"friction": 0.4, "bounce": 0.4}, "MPlayer5": {"friction": 0.5, "bounce": 0.5},
                   "MPlayer6": {"friction": 0.6, "bounce": 0.6}}]}]})";
}

// What the body must look like after its first frame for one stored player id. The masses other
// than 10 appear nowhere in the scene; they come from the behaviour.
struct Dressing {
    int player;
    const char* picture;
    float friction;  // of both the body and its circle; 0.1 is the scene's own
    float mass;
};

class PlayerSelectTest : public LevelSceneTest, public ::testing::WithParamInterface<Dressing> {};

TEST_P(PlayerSelectTest, DressesTheBodyAsTheChosenCharacter) {
    const Dressing d = GetParam();
    // The choice has to be stored before the scene runs, since the body is dressed once and
    // ignores later changes.
    SaveLoad::partida.player = d.player;
    load("Level", playerScene());
    frames(1);
    SceneObject& body = obj("Player");
    EXPECT_EQ(body.get<Sprite>()->picture, d.picture);
    const RigidBody& rb = *body.get<RigidBody>();
    const CircleCollider& circle = *body.get<CircleCollider>();
    EXPECT_FLOAT_EQ(rb.material.friction, d.friction);
    EXPECT_FLOAT_EQ(circle.effectiveMaterial().friction, d.friction);
    // Bounce is compared with the friction value because the scene gives both the same number in
    // every material.
    EXPECT_FLOAT_EQ(circle.effectiveMaterial().bounce, d.friction);
    EXPECT_FLOAT_EQ(rb.currentMass(), d.mass);
    // Already dressed: a later choice does not reach it.
    SaveLoad::partida.player = 5;
    frames(1);
    EXPECT_EQ(body.get<Sprite>()->picture, d.picture);
}

// The last four rows cover both sides of the range 1 to 6, down to -1 and up to INT_MAX; they
// expect the same picture, friction and mass as character 1.
INSTANTIATE_TEST_SUITE_P(Characters, PlayerSelectTest,
                         ::testing::Values(Dressing{1, "ball", 0.1f, 10}, Dressing{2, "ball_cool", 0.2f, 9},
                                           Dressing{3, "ball_grumpy", 0.3f, 8}, Dressing{4, "ball_sleepy", 0.4f, 10},
                                           Dressing{5, "ball_surprised", 0.5f, 13}, Dressing{6, "ball_wink", 0.6f, 12},
                                           // Stored ids out of range leave the body as placed.
                                           Dressing{0, "ball", 0.1f, 10}, Dressing{7, "ball", 0.1f, 10},
                                           Dressing{-1, "ball", 0.1f, 10}, Dressing{INT_MAX, "ball", 0.1f, 10}));

class SonarPlayerTest : public LevelSceneTest {
protected:
    // Loads a bumper with a ball above it that differs between calls only in its name; no tag is
    // set, so the name is all that can mark it as the player. The bumper's top is at -1 + 0.25 =
    // -0.75 and the ball's lowest point at 0.5 - 0.5 = 0, a fall of 0.75 that must end within the
    // 30 frames the tests wait.
    void drop(const std::string& name) {
        load("Level", std::string(R"({"objects": [)") + kCamera + R"(,
          {"name": "Bumper", "position": [0, -1], "components": [{"type": "BoxCollider", "size": [4, 0.5]},
                                                                  {"type": "AudioSource", "clip": "bump"}],
           "behaviours": [{"type": "SonarPlayer"}]},
          {"name": ")" + name + R"(", "position": [0, 0.5],
           "components": [{"type": "RigidBody", "mass": 10}, {"type": "CircleCollider", "radius": 0.5}]}]})");
    }
};

TEST_F(SonarPlayerTest, EveryContactWithThePlayerStartsTheSoundAgain) {
    drop("Player");
    frames(30);
    EXPECT_EQ(played().size(), 1u);
    // Thrown back before the 0.5 s bump has finished: it starts again.
    obj("Player").get<RigidBody>()->setPosition({0, 0.1f});
    // At y = 0.1 the ball's lowest point is -0.4, clear of the bumper by 0.35, so the old contact
    // ends. At 5 units a second it is back in about 0.07 s, well within the ten frames that
    // follow.
    obj("Player").get<RigidBody>()->setVelocity({0, -5});
    frames(10);
    EXPECT_EQ(played(), (std::vector<std::string>{"bump@Bumper", "bump@Bumper"}));
}

TEST_F(SonarPlayerTest, SilentWithTheSoundOffOrForOtherBodies) {
    SaveLoad::configGeneral.sonido = false;
    drop("Player");
    frames(30);
    EXPECT_TRUE(played().empty());
    // Sound is on again before the second drop, so this silence can only come from the body's
    // name. The trace keeps collecting across both loads, and the last check therefore covers both
    // halves.
    SaveLoad::configGeneral.sonido = true;
    drop("Ball");
    frames(30);
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace qf::test
