// The three ways of losing, their delays, and which of them counts for the full-screen ad.
#include "LevelFixture.h"

#include "platform/physics/RigidBody.h"

namespace qf::test {
namespace {

constexpr const char* kExplosion = R"({"name": "Explosion",
  "components": [{"type": "AudioSource", "clip": "explosion", "playOnEnable": true}]})";
constexpr const char* kBackdrop = R"({"name": "Backdrop",
  "components": [{"type": "AudioSource", "clip": "lose", "playOnEnable": true}]})";

// The body and a crate start inside a lose zone; a hazard waits below a second body.
constexpr const char* kLoseZone = R"({"objects": [
  {"name": "Player", "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Crate", "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "BoxCollider", "size": [0.4, 0.4]}]},
  {"name": "Zone", "components": [{"type": "BoxCollider", "size": [3, 3], "isTrigger": true}],
   "behaviours": [{"type": "Perder", "Esplocion": "Explosion", "FondoPerder": "Backdrop"}]}]})";

constexpr const char* kHazard = R"({"objects": [
  {"name": "Crate", "position": [2, 1], "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [0.4, 0.4]}]},
  {"name": "Player", "position": [0, 1], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Spikes", "components": [{"type": "BoxCollider", "size": [6, 0.5]}],
   "behaviours": [{"type": "ItemMalo", "Esplocion": "Explosion", "FondoPerder": "Backdrop"}]}]})";

// The body rests on a flat item from the first step.
constexpr const char* kFlat = R"({"objects": [
  {"name": "Player", "position": [0, 0.38], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Flat", "components": [{"type": "BoxCollider", "size": [4, 0.2]}],
   "behaviours": [{"type": "ItemPlano", "FondoPerder": "Backdrop"}]}]})";

class LoseTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        writeAsset("templates/Explosion.json", kExplosion);
        writeAsset("templates/Backdrop.json", kBackdrop);
    }
    // Frames until the body is gone (exploded), at most two seconds; false if it never goes.
    bool untilExploded() {
        for (int i = 0; i < 120; ++i) {
            if (!engine().find("Player")) return true;
            frames(1);
        }
        return false;
    }
    RigidBody* body() { return at("Player")->get<RigidBody>(); }
};

TEST_F(LoseTest, ALoseZoneExplodesTheBodyAndReloadsAfterOneAndAHalfSeconds) {
    load("A2", kLoseZone);
    frames(1);
    SceneObject* explosion = engine().find("Explosion");
    ASSERT_NE(explosion, nullptr) << errors_;
    EXPECT_EQ(engine().find("Player"), nullptr);
    EXPECT_NE(engine().find("Crate"), nullptr);  // only the body loses
    EXPECT_EQ(sounds("Explosion"), 1);
    EXPECT_FALSE(PartidaActual::perdio);

    seconds(0.45);
    EXPECT_EQ(engine().find("Backdrop"), nullptr);
    seconds(0.1);
    ASSERT_NE(engine().find("Backdrop"), nullptr);
    EXPECT_EQ(engine().find("Backdrop")->position(), (Vec2{0, 0}));
    EXPECT_TRUE(PartidaActual::perdio);
    EXPECT_EQ(sounds("Backdrop"), 1);

    seconds(0.9);  // 1.45 s
    EXPECT_EQ(loads("A2"), 1);
    EXPECT_EQ(InterticialADS::acciones, 0);
    seconds(0.1);
    EXPECT_EQ(loads("A2"), 2);
    EXPECT_EQ(InterticialADS::acciones, 1);
    // The new attempt starts over.
    EXPECT_FALSE(PartidaActual::perdio);
}

TEST_F(LoseTest, WithSoundOffTheLoseZonesTemplatesStaySilentForWhoeverCopiesThem) {
    SaveLoad::configGeneral.sonido = false;
    load("A2", kLoseZone);
    seconds(1);
    EXPECT_NE(engine().find("Explosion"), nullptr);
    EXPECT_NE(engine().find("Backdrop"), nullptr);
    EXPECT_EQ(count({"sound_played"}), 0);

    // A hazard does not silence them itself...
    load("A4", kHazard);
    ASSERT_TRUE(untilExploded());
    EXPECT_EQ(sounds("Explosion"), 1);
    // ...but shares a lose zone's silence in the same scene.
    std::string both = kHazard;
    both.insert(both.rfind("]}"), R"(, {"name": "Zone", "position": [0, -20], "components": [{"type": "BoxCollider", "isTrigger": true}],
      "behaviours": [{"type": "Perder", "Esplocion": "Explosion", "FondoPerder": "Backdrop"}]})");
    load("A5", both);
    ASSERT_TRUE(untilExploded());
    seconds(1);
    EXPECT_EQ(count({"sound_played"}), 1);
}

TEST_F(LoseTest, AHazardLosesOnContactAndCounts) {
    load("A4", kHazard);
    ASSERT_TRUE(untilExploded());
    EXPECT_NE(engine().find("Explosion"), nullptr);
    EXPECT_NE(engine().find("Crate"), nullptr);
    seconds(0.45);
    EXPECT_EQ(engine().find("Backdrop"), nullptr);
    seconds(0.1);
    EXPECT_NE(engine().find("Backdrop"), nullptr);
    seconds(0.9);
    EXPECT_EQ(loads("A4"), 1);
    seconds(0.1);
    EXPECT_EQ(loads("A4"), 2);
    EXPECT_EQ(InterticialADS::acciones, 1);
}

TEST_F(LoseTest, LeavingAFlatItemAfterSixSecondsStartsTheCountAgain) {
    load("A3", kFlat);
    frames(1);
    seconds(6.5);
    body()->setPosition({10, 10});
    seconds(1);  // the first chain's next tick finds no contact and ends
    body()->setPosition({0, 0.38});
    body()->setVelocity({0, 0});
    frames(1);
    // Not lost one count later: the six counted before were dropped.
    seconds(7.9);
    EXPECT_EQ(engine().find("Backdrop"), nullptr);
    seconds(0.2);
    EXPECT_NE(engine().find("Backdrop"), nullptr);
}

TEST_F(LoseTest, ABodyBouncingOnAFlatItemIsCountedFromItsLastLanding) {
    load("A3", kFlat);
    frames(1);
    // Hops a tenth of a second long, at 0.5 s and at 2.3 s: a tick of the first contact's count
    // must not count the second.
    auto hop = [&] {
        body()->setPosition({10, 10});
        seconds(0.1);
        body()->setPosition({0, 0.38});
        body()->setVelocity({0, 0});
        frames(1);
    };
    seconds(0.5);
    hop();
    seconds(1.7);
    hop();
    // Seven seconds of the last contact, then the backdrop a second later.
    seconds(7.9);
    EXPECT_EQ(engine().find("Backdrop"), nullptr);
    seconds(0.2);
    EXPECT_NE(engine().find("Backdrop"), nullptr);
}

TEST_F(LoseTest, SevenSecondsOnAFlatItemLoseAtNineWithoutCounting) {
    load("A3", kFlat);
    frames(1);  // contact from the first step
    seconds(7.95);
    EXPECT_EQ(engine().find("Backdrop"), nullptr);
    seconds(0.1);
    EXPECT_NE(engine().find("Backdrop"), nullptr);
    EXPECT_TRUE(PartidaActual::perdio);
    EXPECT_NE(engine().find("Player"), nullptr);  // neither removed nor exploded
    EXPECT_EQ(engine().find("Explosion"), nullptr);
    seconds(0.9);
    EXPECT_EQ(loads("A3"), 1);
    seconds(0.1);
    EXPECT_EQ(loads("A3"), 2);
    EXPECT_EQ(InterticialADS::acciones, 0);
}

// Once the body has entered the goal the win menu shows and saves: nothing may take that back.
TEST_F(LoseTest, AWonAttemptIsNeverLost) {
    const std::pair<const char*, const char*> ways[] = {{"A2", kLoseZone}, {"A4", kHazard}, {"A3", kFlat}};
    for (const auto& [scene, json] : ways) {
        load(scene, json);
        PartidaActual::gano = true;
        seconds(10);
        EXPECT_NE(engine().find("Player"), nullptr) << scene;
        EXPECT_EQ(engine().find("Explosion"), nullptr) << scene;
        EXPECT_EQ(engine().find("Backdrop"), nullptr) << scene;
        EXPECT_FALSE(PartidaActual::perdio) << scene;
        EXPECT_EQ(loads(scene), 1) << scene;
    }
    EXPECT_EQ(InterticialADS::acciones, 0);
}

// A body resting long enough to sleep where a field's beam switches on is lost all the same.
TEST_F(LoseTest, AHazardSwitchingOnOverASleepingBodyExplodesIt) {
    load("A2", R"({"objects": [
  {"name": "Player", "position": [5, 0], "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Beam", "components": [{"type": "BoxCollider", "size": [3, 0.5]}],
   "behaviours": [{"type": "ItemMalo", "Esplocion": "Explosion", "FondoPerder": "Backdrop"},
                  {"type": "ActivaEletricidad", "timeActivo": 0.5, "timeInactivo": 2}]}]})");
    seconds(0.7);
    ASSERT_FALSE(at("Beam")->activeSelf());
    at("Player")->setPosition({0, 0});
    seconds(1.7);  // off until 2.5 s; the body sleeps after half a second at rest
    EXPECT_NE(engine().find("Player"), nullptr);
    seconds(0.2);
    EXPECT_TRUE(at("Beam")->activeSelf());
    EXPECT_EQ(engine().find("Player"), nullptr);
}

}  // namespace
}  // namespace qf::test
