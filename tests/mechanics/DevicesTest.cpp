// The level devices: the electric field's cycle and hum, portals with their lock, pusher zones
// and tap-to-remove pieces on both input paths.
#include <set>

#include "LevelSceneTest.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/time/Time.h"

namespace qf::test {
namespace {

// Builds small levels from JSON text, loads them and steps the engine a fixed number of frames,
// checking electric fields, portals, pushers and removable pieces by their visible state, speeds
// and played sounds. The level helper puts the shared camera in front of whatever objects a test
// passes, separated by commas. Time is counted in frames of 1/60 s, so the frame counts in the
// tests are chosen against the durations in the JSON. The cut and win flags, the portal lock and
// the sound setting are static state outside the scene, and tests write or read them directly.
// Scripted input must be queued before the frames it names are run.
std::string level(const std::string& objects) { return std::string(R"({"objects": [)") + kCamera + "," + objects + "]}"; }

// ---- Electric field ----------------------------------------------------------------------------

constexpr const char* kField = R"({"name": "Field", "components": [{"type": "AudioSource", "clip": "zap", "loop": true}],
    "behaviours": [{"type": "ActivaEletricidad", "timeActivo": 2, "timeInactivo": 1}]})";

// Both helpers look the field up again on each call and also work while it is switched off, since
// obj still finds an inactive object.
class ElectricFieldTest : public LevelSceneTest {
protected:
    bool on() { return obj("Field").activeSelf(); }
    bool humming() { return obj("Field").get<AudioSource>()->isPlaying(); }
};

TEST_F(ElectricFieldTest, OnForTwoSecondsOffForOneInGameTime) {
    load("Level", level(kField));
    // Frame n ends at game time n / 60: on during [0, 2), off during [2, 3), on again from 3.
    std::vector<bool> samples;
    // The list holds absolute frame numbers, and the subtraction turns each into the steps still
    // to run. Samples sit one frame either side of each switch, such as 119 (1.98 s, on) and 121
    // (2.02 s, off), so the exact boundary frame is never judged.
    for (int frame : {1, 119, 121, 179, 181, 299, 301}) {
        frames(frame - static_cast<int>(engine().frameCount()));
        samples.push_back(on());
    }
    EXPECT_EQ(samples, (std::vector<bool>{true, true, false, false, true, true, false}));
    // Paused, the cycle stands still.
    engine().time().setTimeScale(0);
    // The pause begins at frame 301, 5.02 s, inside the off stretch [5, 6). If the cycle kept
    // running, 600 more frames would end at 15.02 s, inside the on stretch [15, 17), and the next
    // check would fail.
    frames(600);
    EXPECT_FALSE(on());
    engine().time().setTimeScale(1);
    // Only unpaused frames count: 301 + 58 gives 359, or 5.98 s and still off, and three more give
    // 362, or 6.03 s and on.
    frames(58);
    EXPECT_FALSE(on());
    frames(3);
    EXPECT_TRUE(on());
}

// The field's line: hidden under the beam, faint while off, flickering through its last half
// second off. And a rail stretched between its two ends.
TEST_F(ElectricFieldTest, ItsLineIsFaintWhileOffAndFlickersJustBeforeItComesBackOn) {
    load("Level", level(std::string(kField) + R"(,
      {"name": "Line", "components": [{"type": "Sprite", "picture": "box", "size": [1, 0.05]}],
       "behaviours": [{"type": "AvisoCampo", "campo": "Field", "aviso": 0.5}]},
      {"name": "A", "position": [-1, 2]}, {"name": "B", "position": [3, 5]},
      {"name": "Rail", "components": [{"type": "Sprite", "picture": "box", "size": [1, 0.1]}],
       "behaviours": [{"type": "Riel", "extremo1": "A", "extremo2": "B"}]})"));
    // Looks the sprite up on each call, so every sample is the value after the latest frame.
    const auto fade = [&] { return obj("Line").get<Sprite>()->fade(); };
    // Sets keep only distinct values, so their sizes tell a steady line (one value) from a
    // flickering one (two).
    std::set<float> whileOn, early, late;
    // On during [0, 2), off during [2, 3): the last half second is [2.5, 3). The line follows
    // the beam a frame later, the field switching after the frame's hooks.
    for (int frame = 1; frame < 180; ++frame) {
        frames(1);
        const double t = frame / 60.0;
        // Frames 120 and 121 (2 s and 2.017 s) fall into no set, because the line is still
        // catching up with the field there. Early sampling starts at frame 122 and ends with frame
        // 148.
        if (t < 2) whileOn.insert(fade());
        else if (t > 2.02) (t < 2.48 ? early : late).insert(fade());
    }
    EXPECT_EQ(whileOn, (std::set<float>{0}));
    EXPECT_EQ(early.size(), 1u);
    EXPECT_GT(*early.begin(), 0);
    EXPECT_EQ(late.size(), 2u) << "a faint and a bright beat";
    // A set is sorted, so the last element is the brightest value seen, here full strength.
    EXPECT_EQ(*late.rbegin(), 1);
    // The rail is placed from its ends alone: the middle of (-1, 2) and (3, 5) is (1, 3.5), and
    // the offset (4, 3) gives a length of 5 and an angle of atan(3/4), about 36.87 degrees.
    EXPECT_EQ(obj("Rail").position(), (Vec2{1, 3.5f}));
    EXPECT_NEAR(obj("Rail").rotation(), 36.87f, 0.01f);
    EXPECT_FLOAT_EQ(obj("Rail").get<Sprite>()->size.x, 5);
}

// Pausing and winning are tested apart: the first stops game time, while the second leaves it
// running and only sets the flag. Each is undone again to show that the hum resumes by itself.
TEST_F(ElectricFieldTest, HumsWhileOnAndRunningAndPausesWhenPausedOrWon) {
    load("Level", level(kField));
    frames(1);
    EXPECT_TRUE(humming());
    engine().time().setTimeScale(0);
    frames(1);
    EXPECT_FALSE(humming());
    engine().time().setTimeScale(1);
    frames(1);
    EXPECT_TRUE(humming());
    PartidaActual::gano = true;
    frames(1);
    EXPECT_FALSE(humming());
    PartidaActual::gano = false;
    frames(1);
    EXPECT_TRUE(humming());
    // Switched off with its object, started again on the first frame back on.
    frames(120);
    // Five frames have run, one of them at time scale 0, so game time is now 124 / 60 = 2.07 s, in
    // the off stretch. The 61 frames that follow reach 3.08 s, just after the field returns.
    EXPECT_FALSE(on());
    EXPECT_FALSE(humming());
    frames(61);
    EXPECT_TRUE(humming());
}

TEST_F(ElectricFieldTest, SoundOffAtTheStartKeepsItSilentForTheScene) {
    SaveLoad::configGeneral.sonido = false;
    load("Level", level(kField));
    frames(2);
    SaveLoad::configGeneral.sonido = true;
    // Four seconds take the field through an off stretch and back on at 3 s, so even that restart
    // stays silent although the setting is on again by then.
    frames(240);
    EXPECT_TRUE(played().empty());
}

// Zero cycle times (a field left at its defaults) flip the field once a frame instead of hanging.
TEST_F(ElectricFieldTest, ZeroTimesSwitchOnceAFrame) {
    // This field also has no AudioSource, so the cycle must run without one.
    load("Level", level(R"({"name": "Field", "behaviours": [{"type": "ActivaEletricidad"}]})"));
    std::vector<bool> samples;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        samples.push_back(on());
    }
    EXPECT_EQ(samples, (std::vector<bool>{false, true, false, true}));
}

// ---- Portals -----------------------------------------------------------------------------------

std::string portal(const std::string& name, float x, int circulo, const std::string& exit) {
    // The exit is given by object name, so two portals form a pair only when each names the other
    // and both carry the same circulo.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0],
      "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, {"type": "AudioSource", "clip": "portal"}],
      "behaviours": [{"type": "PortalTrans", "portar2": ")" + exit + R"(", "Efecto": "Efecto", "circulo": )" +
           std::to_string(circulo) + "}]}";
}

// Without gravity the body keeps to the line y = 0 on which the portals are built. It has no tag,
// so only its name and body type set it apart.
std::string mover(const std::string& name, float x, const std::string& bodyType = "dynamic") {
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, 0],
      "components": [{"type": "RigidBody", "bodyType": ")" + bodyType + R"(", "gravityScale": 0},
                     {"type": "CircleCollider", "radius": 0.2}]})";
}

class PortalTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        // The 45 degree rotation is there to be overridden: effects() expects 0, which a copy
        // keeping the template's rotation would fail.
        writeAsset("templates/Efecto.json", R"({"name": "Efecto", "rotation": 45, "components": [{"type": "Sprite", "picture": "ring"}]})");
    }
    // A pair with `circulo` between A (x = -3) and B (x = 3), and a body at x = -4.
    void loadPair(int circulo, const std::string& body, const std::string& bodyType = "dynamic") {
        load("Level", level(portal("A", -3, circulo, "B") + "," + portal("B", 3, circulo, "A") + "," + mover(body, -4, bodyType)));
    }
    // Sends `name` right at 6 units a second from `x`.
    void send(const std::string& name, float x) {
        auto* rb = obj(name).get<RigidBody>();
        rb->setPosition({x, 0});
        rb->setVelocity({6, 0});
    }
    // Gathers the effect copies among the scene's roots in root order, which the expected lists
    // rely on. It also checks each copy's rotation, so calling it can fail a test by itself.
    std::vector<Vec2> effects() {
        std::vector<Vec2> out;
        for (SceneObject* r : engine().roots())
            if (r->name() == "Efecto") {
                EXPECT_FLOAT_EQ(r->rotation(), 0);
                out.push_back(r->position());
            }
        return out;
    }
};

// At 6 units a second the body moves 0.1 a frame. Its edge, 0.2 ahead, meets A's rim at -3.5 when
// x reaches -3.7, on frame 3, and the frames left over carry it a little beyond B.
TEST_F(PortalTest, PairSendsThePlayerAcrossAndNotBackUntilTheLockIsReleased) {
    loadPair(1, "Player");
    send("Player", -4);
    frames(10);
    // Entered A: placed at B with its speed, not sent back by its arrival inside B.
    const Vec2 p = obj("Player").position();
    EXPECT_GT(p.x, 3);
    EXPECT_LT(p.x, 4);
    EXPECT_EQ(obj("Player").get<RigidBody>()->velocity(), (Vec2{6, 0}));
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 1);
    EXPECT_EQ(effects(), (std::vector<Vec2>{{-3, 0}, {3, 0}}));
    EXPECT_EQ(played(), (std::vector<std::string>{"portal@A"}));
    // Back into B while locked: nothing.
    send("Player", 2);
    // Twenty frames carry the body from 2 to about 4, right through B. Had B sent it, it would be
    // on the negative side.
    frames(20);
    EXPECT_GT(obj("Player").position().x, 3);
    frames(70);  // 1.5 s after the passage
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 0);
    send("Player", 2);
    frames(10);
    EXPECT_LT(obj("Player").position().x, -2);
    EXPECT_EQ(played().size(), 2u);
}

// In both cases the body crosses A's zone untouched: 30 frames of 0.1 take it from -4 to -1, with
// no lock taken and no effect made.
TEST_F(PortalTest, OnlyADynamicBodyNamedPlayerIsSent) {
    for (auto [name, type] : {std::pair{"Player", "kinematic"}, std::pair{"Ball", "dynamic"}}) {
        loadPair(1, name, type);
        send(name, -4);
        frames(30);
        EXPECT_NEAR(obj(name).position().x, -1, 0.05) << name << " " << type;
        EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 0);
        EXPECT_TRUE(effects().empty());
    }
}

// A free lock reads 0, the same number as this pair, and the body passes straight through A as if
// no portal were there.
TEST_F(PortalTest, PairZeroNeverSendsWhileTheLockIsFree) {
    loadPair(0, "Player");
    send("Player", -4);
    frames(30);
    EXPECT_NEAR(obj("Player").position().x, -1, 0.05);
}

TEST_F(PortalTest, CreatingAPortalClearsALockLeftByTheSceneBefore) {
    loadPair(1, "Player");
    send("Player", -4);
    frames(10);
    ASSERT_EQ(DatosEstaticos::circuloDesaparecio, 1);
    // Lost and reloaded before the release: the release went with the old scene.
    loadPair(1, "Player");
    // Checked before any frame runs, so the lock must be cleared while the scene is being created
    // and not by a later update.
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 0);
    send("Player", -4);
    frames(10);
    EXPECT_GT(obj("Player").position().x, 2);
    // A scene without portals leaves the lock alone.
    load("Other", level(mover("Player", 0)));
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 1);
}

// The lock is one number shared by all pairs. Pair 1 holding it does not stop pair 2 from sending
// the player, and that second pass overwrites the 1 with a 2.
TEST_F(PortalTest, AnEarlierPairsReleaseFreesALaterPass) {
    load("Level", level(portal("A", -3, 1, "B") + "," + portal("B", 3, 1, "A") + "," + portal("C", -3, 2, "D") + "," +
                        portal("D", 3, 2, "C") + "," + mover("Player", -4)));
    // portal() builds everything at y = 0, where both pairs would overlap, so the second pair is
    // moved to its own row before the first frame.
    engine().findByPath("C")->setPosition({-3, 5});
    engine().findByPath("D")->setPosition({3, 5});
    send("Player", -4);
    frames(30);  // through pair 1 at frame 3
    // Only the position is changed. The speed of 6 to the right remains and carries the body into
    // C three frames later.
    obj("Player").get<RigidBody>()->setPosition({-4, 5});
    frames(15);  // through pair 2 at frame 33
    ASSERT_EQ(DatosEstaticos::circuloDesaparecio, 2);
    // This ends at frame 95. Pair 2's own release is not due until frame 123, 90 frames after its
    // pass, so a free lock here can only be pair 1's doing.
    frames(50);  // pair 1's release at frame 93 frees pair 2 early
    EXPECT_EQ(DatosEstaticos::circuloDesaparecio, 0);
}

// ---- Pusher ------------------------------------------------------------------------------------

struct Push {
    float mass;
    float speed;  // gained along the zone's right direction
};

class PusherTest : public LevelSceneTest, public ::testing::WithParamInterface<Push> {};

// All three objects stand at the origin, so both bodies start inside the zone and one frame is
// enough. With gravity off, the speed read is the push alone: for mass 10 it is 7 along 30
// degrees, about (6.06, 3.5). The untagged body must stay at rest.
TEST_P(PusherTest, ImpulseAlongTheZoneDividedByTheMass) {
    const Push c = GetParam();
    load("Level", level(R"({"name": "Pusher", "rotation": 30, "components": [{"type": "BoxCollider", "size": [2, 2], "isTrigger": true}],
        "behaviours": [{"type": "AddFuerza"}]},
      {"name": "Player", "tag": "Player", "components": [{"type": "RigidBody", "gravityScale": 0, "mass": )" +
                        std::to_string(c.mass) + R"(}, {"type": "CircleCollider", "radius": 0.3}]},
      {"name": "Other", "tag": "Untagged", "components": [{"type": "RigidBody", "gravityScale": 0},
                                                        {"type": "CircleCollider", "radius": 0.3}]})"));
    frames(1);
    const Vec2 v = obj("Player").get<RigidBody>()->velocity();
    const Vec2 dir = rotate({1, 0}, 30);
    EXPECT_NEAR(v.x, dir.x * c.speed, 1e-3);
    EXPECT_NEAR(v.y, dir.y * c.speed, 1e-3);
    EXPECT_EQ(obj("Other").get<RigidBody>()->velocity(), (Vec2{0, 0}));
}

// Mass times speed is 70 in every case (8 x 8.75, 13 x 70/13, 10 x 7), so the same impulse is
// tested on different masses.
INSTANTIATE_TEST_SUITE_P(Masses, PusherTest, ::testing::Values(Push{8, 8.75f}, Push{13, 70.0f / 13}, Push{10, 7}));

// ---- Tap to remove -----------------------------------------------------------------------------

std::string tapScene(bool withClick = true) {
    // The piece that is tapped and the wall it removes are separate objects, so a tap is aimed at
    // (-2, 0) while the result is read from Wall.
    std::string s = R"({"name": "Wall", "position": [3, 0], "components": [{"type": "BoxCollider", "size": [0.5, 3]}]},
      {"name": "Box", "children": [{"name": "Piece", "position": [-2, 0], "components": [{"type": "BoxCollider", "size": [1, 1]}],
        "behaviours": [{"type": "DesativarAlTocar", "ObjectDesativar": "Wall"}]}]})";
    if (withClick) s += R"(, {"name": "SonidoButton", "components": [{"type": "AudioSource", "clip": "click"}]})";
    return level(s);
}

class TapToRemoveTest : public LevelSceneTest {};

// The first press lands beside the piece and must leave the wall alone. The second has no release
// in the script, so the removal has to come from the press itself.
TEST_F(TapToRemoveTest, PressRemovesWithAClickEvenWithTheSoundOff) {
    SaveLoad::configGeneral.sonido = false;
    load("Level", tapScene());
    play(R"({"frame": 2, "type": "pointer_down", )" + at({0, 2}) + R"(},
            {"frame": 3, "type": "pointer_up", )" + at({0, 2}) + R"(},
            {"frame": 4, "type": "pointer_down", )" + at({-2, 0}) + "}");
    frames(3);
    EXPECT_TRUE(obj("Wall").activeSelf());
    frames(1);
    EXPECT_FALSE(obj("Wall").activeSelf());
    EXPECT_EQ(played(), (std::vector<std::string>{"click@SonidoButton"}));
}

// This scene has no rope or cutter, so the flag is set by hand. The tap would otherwise hit the
// piece.
TEST_F(TapToRemoveTest, AfterACutTapsDoNothing) {
    load("Level", tapScene());
    PartidaActual::cortoSoga = true;
    play(R"({"frame": 2, "type": "pointer_down", )" + at({-2, 0}) + "}");
    frames(3);
    EXPECT_TRUE(obj("Wall").activeSelf());
    EXPECT_TRUE(played().empty());
}

TEST_F(TapToRemoveTest, WithoutAClickObjectTheRemovalIsSilent) {
    load("Level", tapScene(false));
    play(R"({"frame": 2, "type": "pointer_down", )" + at({-2, 0}) + "}");
    frames(2);
    EXPECT_FALSE(obj("Wall").activeSelf());
}

// Reports a touch screen, so the pieces take the touch path instead of relying on pointer presses
// alone.
class TapToRemoveTouchTest : public LevelSceneTest {
protected:
    bool touchScreen() const override { return true; }
};

TEST_F(TapToRemoveTouchTest, FirstTouchBeganOnThePieceRemovesOnceAndASlideOntoItDoesNot) {
    load("Level", tapScene());
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({0, 2}) + R"(},
            {"frame": 3, "type": "touch_move", "finger": 0, )" + at({-2, 0}) + R"(},
            {"frame": 4, "type": "touch_end", "finger": 0, )" + at({-2, 0}) + R"(},
            {"frame": 6, "type": "touch_begin", "finger": 0, )" + at({-2, 0}) + "}");
    // By frame 5 the first touch has slid over the piece and ended there without effect. Only the
    // touch beginning on it at frame 6 counts.
    frames(5);
    EXPECT_TRUE(obj("Wall").activeSelf());
    frames(1);
    EXPECT_FALSE(obj("Wall").activeSelf());
    // The press that the same touch sends is not counted again.
    EXPECT_EQ(played().size(), 1u);
}

// Repeats the cut check for touches, since a guard on pointer presses alone would not cover them.
TEST_F(TapToRemoveTouchTest, AfterACutTouchesDoNothing) {
    load("Level", tapScene());
    PartidaActual::cortoSoga = true;
    play(R"({"frame": 2, "type": "touch_begin", "finger": 0, )" + at({-2, 0}) + "}");
    frames(3);
    EXPECT_TRUE(obj("Wall").activeSelf());
    EXPECT_TRUE(played().empty());
}

}  // namespace
}  // namespace qf::test
