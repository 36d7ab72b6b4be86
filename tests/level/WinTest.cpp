// The win: goal zone, win step with its records, the rate prompt, and the ship's departure.
#include "LevelFixture.h"

#include "level/Ganar.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/UiImage.h"

namespace qf::test {
namespace {

// The body waits inside the goal and the ship's zone, held still; the ship stands left of the
// middle and slides right to x = 0 before it climbs.
std::string winScene() {
    // The goal reaches 1.5 to each side of the origin, and the ship's zone spans x from -5 to 1,
    // so the player at 0 starts in both. The hover and take-off sources are disabled with
    // "playOnEnable" set, so they make no sound until something enables them.
    return R"({"objects": [
  {"name": "Player", "position": [0, 0],
   "components": [{"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Goal", "components": [{"type": "BoxCollider", "size": [3, 3], "isTrigger": true}],
   "behaviours": [{"type": "Ganar", "menuGanador": "Canvas/WinMenu", "estrella1": "Canvas/WinMenu/Estrella1",
                   "estrella2": "Canvas/WinMenu/Estrella2", "estrella3": "Canvas/WinMenu/Estrella3",
                   "menuEvaluar": "Canvas/RateMenu"}]},
  {"name": "Ship", "position": [-2, 0],
   "components": [{"type": "BoxCollider", "size": [6, 6], "isTrigger": true}, {"type": "Animator", "controller": "Nave"}],
   "behaviours": [{"type": "ControlGanal", "speedH": 2, "speedY": 3, "direction": [1, 1], "player": "Player",
                   "audioFlotando": "Ship/Hover", "audioDespegando": "Ship/TakeOff"}],
   "children": [
     {"name": "Cuerpo"},
     {"name": "ParticleFuego", "active": false},
     {"name": "Hover", "components": [{"type": "AudioSource", "clip": "hover", "loop": true, "playOnEnable": true, "enabled": false}]},
     {"name": "TakeOff", "components": [{"type": "AudioSource", "clip": "takeoff", "playOnEnable": true, "enabled": false}]}]},
  {"name": "Canvas", "children": [
     {"name": "Pause", "components": [{"type": "UiImage"}, {"type": "UiButton"}]},
     {"name": "WinMenu", "active": false, "components": [{"type": "AudioSource", "clip": "win", "playOnEnable": true}],
      "children": [{"name": "Estrella1", "components": [{"type": "UiImage"}]},
                   {"name": "Estrella2", "components": [{"type": "UiImage"}]},
                   {"name": "Estrella3", "components": [{"type": "UiImage"}]}]},
     {"name": "RateMenu", "active": false}]}]})";
}

// The goal alone, for the win step's records: no physics reaches it.
constexpr const char* kGoalOnly = R"({"objects": [
  {"name": "Goal", "behaviours": [{"type": "Ganar", "menuGanador": "Menu", "estrella1": "Menu/E1",
                                   "estrella2": "Menu/E2", "estrella3": "Menu/E3", "menuEvaluar": "Rate"}]},
  {"name": "Menu", "active": false, "children": [{"name": "E1", "components": [{"type": "UiImage"}]},
                                                 {"name": "E2", "components": [{"type": "UiImage"}]},
                                                 {"name": "E3", "components": [{"type": "UiImage"}]}]},
  {"name": "Rate", "active": false}]})";

class WinTest : public LevelTest {
protected:
    // Runs the win step in scene `name` with k stars taken.
    void winStep(const std::string& name, int k) {
        // Each call loads the scene anew, so stars, menu and prompt start from their initial
        // state, while the save and the settings carry over from one call to the next.
        load(name, kGoalOnly);
        frames(1);
        // Set after the load, because starting a level can put the count back to 0.
        PartidaActual::estrellasTomada = k;
        // Calls the step directly, skipping the goal zone and the two seconds that pass before it
        // in a played level.
        at("Goal")->get<Ganar>()->MenuGanador();
    }
    float alpha(const std::string& path) { return at(path)->get<UiImage>()->color.a; }
    bool shown(const std::string& path) { return at(path)->activeInHierarchy(); }
};

TEST_F(WinTest, TimelineOfAWin) {
    load("A3", winScene());
    PartidaActual::estrellasTomada = 2;
    frames(1);  // the body is in both zones from the first step: time 0
    EXPECT_TRUE(PartidaActual::gano);
    SceneObject* ship = at("Ship");

    // The checks at 1.05 s and 1.15 s enclose the moment when the pause button goes away and the
    // ship's animation is told of the win.
    seconds(1.05);
    EXPECT_TRUE(shown("Canvas/Pause"));
    EXPECT_FALSE(ship->get<Animator>()->getBool("Win"));
    seconds(0.1);  // 1.15 s
    EXPECT_FALSE(shown("Canvas/Pause"));
    EXPECT_TRUE(ship->get<Animator>()->getBool("Win"));
    EXPECT_EQ(sounds("Ship/Hover"), 1);
    EXPECT_FALSE(shown("Canvas/WinMenu"));
    // Entering the goal sets the win flag at once, but nothing is written until the win step at
    // about two seconds.
    EXPECT_FALSE(fileExists("Partida.Quillfen"));

    seconds(0.8);  // 1.95 s
    EXPECT_FALSE(shown("Canvas/WinMenu"));
    seconds(0.1);  // 2.05 s
    EXPECT_TRUE(shown("Canvas/WinMenu"));
    EXPECT_EQ(sounds("Canvas/WinMenu"), 1);
    EXPECT_TRUE(fileExists("Partida.Quillfen"));
    EXPECT_TRUE(fileExists("ConfigGeneral.Quillfen"));
    // Lists count from 0: A3 is entry 2, which gets the stars, and entry 3 is A4, which the win
    // opens.
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[2].estrellas, 2);
    EXPECT_TRUE(SaveLoad::partida.mundo1.Niveles[3].desbloqueado);
    EXPECT_FLOAT_EQ(ship->position().x, -2);

    seconds(0.1);  // 2.15 s: the ship slides right
    EXPECT_GT(ship->position().x, -2);
    // The call is counted about a second after the win step, not by it: still 0 at 2.15 s and 1 at
    // 3.05 s.
    EXPECT_EQ(InterticialADS::acciones, 0);
    seconds(0.9);  // 3.05 s
    EXPECT_EQ(InterticialADS::acciones, 1);

    // Past x = 0 it climbs with its fire on, the body aboard, the hovering sound gone.
    seconds(2);
    EXPECT_GE(ship->position().x, 0);
    EXPECT_GT(ship->position().y, 0.5f);
    EXPECT_TRUE(shown("Ship/ParticleFuego"));
    EXPECT_TRUE(at("Player")->get<RigidBody>()->isKinematic());
    // The offset between body and ship is kept here and compared a second later. Both have climbed
    // meanwhile, so an equal offset means that the body is carried along and not simulated on its
    // own.
    const Vec2 aboard = at("Player")->position() - ship->position();
    EXPECT_LT(aboard.length(), 0.5f) << aboard.x << ", " << aboard.y;  // it waited at the ship's centre
    seconds(1);
    EXPECT_GT(at("Player")->position().y, 2);
    const Vec2 still = at("Player")->position() - ship->position();
    EXPECT_NEAR(still.x, aboard.x, 1e-4f);
    EXPECT_NEAR(still.y, aboard.y, 1e-4f);
    // The component itself is gone, not merely disabled, so the hovering sound cannot be started
    // again.
    EXPECT_EQ(at("Ship/Hover")->get<AudioSource>(), nullptr);
    EXPECT_EQ(sounds("Ship/TakeOff"), 1);
    // Still 1 after the whole departure, so one entry into the goal counts a single outcome.
    EXPECT_EQ(InterticialADS::acciones, 1);
    EXPECT_EQ(errors_, "");
}

TEST_F(WinTest, SoundOffWinsSilentlyAndTheShipStillLeaves) {
    SaveLoad::configGeneral.sonido = false;
    load("A3", winScene());
    // Long enough for the whole sequence: the menu at about 2 s and the climb after it.
    seconds(5);
    EXPECT_TRUE(shown("Canvas/WinMenu"));
    // Covers the win menu as well, whose source would otherwise play as soon as the menu is shown.
    EXPECT_EQ(count({"sound_played"}), 0);
    EXPECT_GT(at("Ship")->position().y, 0.5f);
}

TEST_F(WinTest, AfterALossTheShipDoesNotTakeOff) {
    load("A3", winScene());
    // Set after the load and before the first frame, so the loss is known when the body is first
    // found in the zone. The body stays there for the full five seconds, and the ship still
    // neither climbs nor takes it aboard.
    PartidaActual::perdio = true;
    seconds(5);
    EXPECT_FLOAT_EQ(at("Ship")->position().y, 0);
    EXPECT_FALSE(shown("Ship/ParticleFuego"));
    EXPECT_FALSE(at("Player")->get<RigidBody>()->isKinematic());
}

TEST_F(WinTest, StarsNotEarnedAreDimmed) {
    // Each row gives the stars taken and the expected opacity of the three images. With k = 2 the
    // first two are full and the third is at 0.3; a count above three lights all three, as three
    // does.
    const struct { int k; float a1, a2, a3; } table[] = {
        {0, 0.3f, 0.3f, 0.3f}, {1, 1, 0.3f, 0.3f}, {2, 1, 1, 0.3f}, {3, 1, 1, 1}, {4, 1, 1, 1}};
    for (const auto& row : table) {
        winStep("A1", row.k);
        EXPECT_FLOAT_EQ(alpha("Menu/E1"), row.a1) << row.k;
        EXPECT_FLOAT_EQ(alpha("Menu/E2"), row.a2) << row.k;
        EXPECT_FLOAT_EQ(alpha("Menu/E3"), row.a3) << row.k;
        EXPECT_TRUE(shown("Menu")) << row.k;
    }
}

// A first win without a star improves nothing, and still opens the next level.
TEST_F(WinTest, AFirstWinWithNoStarOpensTheNextLevel) {
    winStep("B7", 0);
    EXPECT_EQ(SaveLoad::partida.mundo2.Niveles[6].estrellas, 0);
    EXPECT_TRUE(SaveLoad::partida.mundo2.Niveles[7].desbloqueado);
    SaveLoad::Load();  // and it was saved so
    EXPECT_TRUE(SaveLoad::partida.mundo2.Niveles[7].desbloqueado);
}

TEST_F(WinTest, BestStarsAreKept) {
    // The rounds with 2, 1 and 3 stars cover a first record, a worse result that must not lower it
    // and a better one that replaces it.
    winStep("B7", 2);
    EXPECT_EQ(SaveLoad::partida.mundo2.Niveles[6].estrellas, 2);
    winStep("B7", 1);
    EXPECT_EQ(SaveLoad::partida.mundo2.Niveles[6].estrellas, 2);
    winStep("B7", 3);
    EXPECT_EQ(SaveLoad::partida.mundo2.Niveles[6].estrellas, 3);
    EXPECT_TRUE(SaveLoad::partida.mundo2.Niveles[7].desbloqueado);
    // Only world 2 changed.
    EXPECT_EQ(SaveLoad::getCantidadEstrellas(), 3);
}

TEST_F(WinTest, Level24OpensLevel25AndLevel25OpensNothing) {
    for (const std::string world : {"A", "B", "C"}) {
        // A copy of the whole save is changed by hand and compared with the real one, so a change
        // to any other level or world fails too. It is taken anew for each world and so includes
        // the wins before it.
        Partida expected = SaveLoad::partida;
        auto& levels = world == "A" ? expected.mundo1.Niveles : world == "B" ? expected.mundo2.Niveles : expected.mundo3.Niveles;
        // Looked at before level 25 is won, since a win opens its own level too.
        winStep(world + "24", 1);
        // Entry 23 is level 24. Its win records the star, opens the level itself and opens entry
        // 24, which is level 25.
        levels[23].estrellas = 1;
        levels[23].desbloqueado = levels[24].desbloqueado = true;
        EXPECT_EQ(SaveLoad::partida, expected) << world << "24";
        winStep(world + "25", 1);
        // Only the stars are new here: level 25 was opened by the win before, and neither another
        // level nor the next world opens.
        levels[24].estrellas = 1;
        EXPECT_EQ(SaveLoad::partida, expected) << world << "25";
    }
    // Each of the six wins saved and counted for the rate prompt.
    EXPECT_TRUE(fileExists("Partida.Quillfen"));
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 6);
    // The call comes a second after a win step, and each new scene drops the one still waiting, so
    // six wins leave one.
    seconds(1.1);
    EXPECT_EQ(InterticialADS::acciones, 1);  // the last scene's call; earlier scenes' calls died with them
}

TEST_F(WinTest, ScenesOutsideTheWorldsChangeNoProgressButStillSaveAndCount) {
    // Numbers just outside 1 to 25, a letter without a world, and "A1b", which must be refused as
    // a whole and not read as A1.
    for (const std::string name : {"Sandbox", "A26", "A0", "D3", "A1b"}) {
        // Removed before each round, so finding the file afterwards proves that this round saved.
        std::filesystem::remove(assets_ / "data" / "Partida.Quillfen");
        winStep(name, 3);
        EXPECT_EQ(SaveLoad::partida, Partida()) << name;
        EXPECT_TRUE(fileExists("Partida.Quillfen")) << name;
        seconds(1.1);
    }
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 5);
    // Every round waits 1.1 s before the next scene loads, so all five calls arrive, unlike in the
    // test before.
    EXPECT_EQ(InterticialADS::acciones, 5);
}

TEST_F(WinTest, AStoredWorldListShorterThanTheLevelIsLeftAlone) {
    // Four entries end at index 3, while A5 needs index 4. The win must neither write past the end
    // nor lengthen the list, yet it still saves.
    SaveLoad::partida.mundo1.Niveles.resize(4);
    winStep("A5", 3);
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles.size(), 4u);
    EXPECT_TRUE(fileExists("Partida.Quillfen"));
    // A list that ends at the level records it and opens nothing beyond.
    winStep("A4", 3);
    // A4 is the last entry and takes its stars; the level it would open has no entry, so that part
    // is skipped.
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles[3].estrellas, 3);
    EXPECT_EQ(SaveLoad::partida.mundo1.Niveles.size(), 4u);
}

TEST_F(WinTest, RatePromptEveryThirteenWinsUntilRated) {
    // The prompt stays away through win 12. Win 13 shows it and sets the count back to 0, so the
    // next round starts from the beginning.
    for (int win = 1; win <= 12; ++win) winStep("A1", 3);
    EXPECT_FALSE(shown("Rate"));
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 12);
    winStep("A1", 3);
    EXPECT_TRUE(shown("Rate"));
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 0);
    // The count is kept across app starts.
    SaveLoad::configGeneral = ConfigGeneral();
    SaveLoad::LoadConfigGeneral();
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 0);

    SaveLoad::configGeneral.calificoJuego = true;
    // Once the game is rated, 13 more wins neither count nor write the settings; with the file
    // removed first, any write would show.
    std::filesystem::remove(assets_ / "data" / "ConfigGeneral.Quillfen");
    for (int win = 1; win <= 13; ++win) winStep("A1", 3);
    EXPECT_FALSE(shown("Rate"));
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 0);
    EXPECT_FALSE(fileExists("ConfigGeneral.Quillfen"));
}

// The body rolls through the goal, bounces off a wall beyond it and comes back in: one win, so one
// save of the progress, one count toward the rate prompt and one toward the full-screen ad.
TEST_F(WinTest, ABodyThatBouncesOutAndBackInWinsOnce) {
    load("A3", R"({"objects": [
  {"name": "Player", "position": [0, 0],
   "components": [{"type": "RigidBody", "gravityScale": 0, "material": {"friction": 0, "bounce": 1}},
                  {"type": "CircleCollider", "radius": 0.3}]},
  {"name": "Goal", "components": [{"type": "BoxCollider", "size": [3, 3], "isTrigger": true}],
   "behaviours": [{"type": "Ganar", "menuGanador": "Menu", "estrella1": "Menu/E1", "estrella2": "Menu/E2",
                   "estrella3": "Menu/E3", "menuEvaluar": "Rate"}]},
  {"name": "Wall", "position": [4, 0], "components": [{"type": "BoxCollider", "size": [0.5, 6]}]},
  {"name": "Menu", "active": false, "children": [{"name": "E1", "components": [{"type": "UiImage"}]},
                                                 {"name": "E2", "components": [{"type": "UiImage"}]},
                                                 {"name": "E3", "components": [{"type": "UiImage"}]}]},
  {"name": "Rate", "active": false}]})");
    int saves = 0;
    SaveLoad::onFileSaved = [&](const std::string& path) { saves += path.ends_with("Partida.Quillfen"); };
    at("Player")->get<RigidBody>()->setVelocity({8, 0});
    bool leftTheGoal = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        leftTheGoal = leftTheGoal || at("Player")->position().x > 2;
    }
    ASSERT_TRUE(leftTheGoal);
    ASSERT_LT(at("Player")->position().x, 1.5f);  // back in the goal
    seconds(3.5);
    SaveLoad::finishWrites();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(SaveLoad::configGeneral.vecesGanados, 1);
    EXPECT_EQ(InterticialADS::acciones, 1);
}

}  // namespace
}  // namespace qf::test
