// The Playground scene from the game's own assets: it loads, every piece dropped from a template
// is wired, and the pieces answer the mouse: a swipe cuts the rope and the player falls through
// the portal onto the bumper; a tap removes the red bar.
#include "LevelSceneTest.h"

#include "mechanics/ActivaEletricidad.h"
#include "mechanics/Blade.h"
#include "mechanics/DesativarAlTocar.h"
#include "mechanics/DragAndDrop.h"
#include "mechanics/GirararTocar.h"
#include "mechanics/MovelOb.h"
#include "mechanics/MoverX.h"
#include "mechanics/PortalTrans.h"
#include "platform/physics/HingeJoint.h"
#include "platform/render/Camera.h"

namespace qf::test {
namespace {

// Swaps the small test engine for one that reads the game's own assets, then offers a search by
// behaviour type and a world-to-screen conversion for scripting the mouse.
class PlaygroundTest : public LevelSceneTest {
protected:
    void SetUp() override {
        // The base set-up still has to run first: it resets the game state and prepares the
        // temporary folder that the data directory below lives in, which keeps data files out of
        // the source tree.
        LevelSceneTest::SetUp();
        EngineOptions o;
        o.headless = true;
        o.assetDir = QUILLFEN_SOURCE_DIR "/assets";
        o.dataDir = (assets_ / "data").string();
        engine_ = std::make_unique<Engine>(o, services_);
        // Behaviours and trace output belong to an engine, so what the base set-up registered went
        // with the engine just replaced. Both must be in place before the scene loads.
        qf::registerBehaviours(engine_->types());
        engine_->trace().setOutput(&trace_);
        auto err = engine_->loadSceneNow("Playground");
        // A fatal failure during set-up makes GoogleTest skip the test body, so no test runs on a
        // scene that failed to load.
        ASSERT_FALSE(err) << *err;
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        // The lambda calls itself through the captured reference, which a plain auto lambda could
        // not do. It visits a parent before its children, below every root.
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            for (T* b : o->getAll<T>()) out.push_back(b);
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        for (SceneObject* root : engine().roots()) walk(root);
        return out;
    }
    std::string screen(Vec2 world) {
        // Asks the scene's own camera and does not assume the fixed view that at() is written for,
        // so a scene must already be loaded.
        const Vec2 px = engine().mainCamera()->worldToScreen(world);
        return R"("x": )" + std::to_string(px.x) + R"(, "y": )" + std::to_string(px.y);
    }
};

TEST_F(PlaygroundTest, EveryPieceIsWired) {
    // The counts are asserted, not just expected, because the lines that index element 0 would
    // read an empty vector if a piece were gone.
    ASSERT_EQ(all<DragAndDrop>().size(), 2u);
    for (auto* d : all<DragAndDrop>()) {
        EXPECT_TRUE(d->minimo && d->maximo && d->RayaIzquierda && d->RayaDerecha) << d->object().path();
        EXPECT_NE(d->object().parent(), nullptr);
    }
    ASSERT_EQ(all<GirararTocar>().size(), 1u);
    EXPECT_TRUE(all<GirararTocar>()[0]->obMovel && all<GirararTocar>()[0]->audioB);
    ASSERT_EQ(all<MoverX>().size(), 1u);
    EXPECT_TRUE(all<MoverX>()[0]->puntoMinimo && all<MoverX>()[0]->PuntoMaximo);
    ASSERT_EQ(all<MovelOb>().size(), 1u);
    EXPECT_TRUE(all<MovelOb>()[0]->target);
    ASSERT_EQ(all<PortalTrans>().size(), 2u);
    for (auto* p : all<PortalTrans>()) EXPECT_TRUE(p->portar2 && !p->Efecto.empty() && p->audioB) << p->object().path();
    ASSERT_EQ(all<DesativarAlTocar>().size(), 1u);
    EXPECT_TRUE(all<DesativarAlTocar>()[0]->ObjectDesativar && all<DesativarAlTocar>()[0]->audioB);
    ASSERT_EQ(all<ActivaEletricidad>().size(), 1u);
    ASSERT_EQ(all<Blade>().size(), 1u);
    EXPECT_TRUE(all<Blade>()[0]->edgeCollider && !all<Blade>()[0]->bladeTrailPrefab.empty());
    // The player hangs on the rope's last link.
    HingeJoint* hook = obj("Cuerda/Link7").get<HingeJoint>();
    ASSERT_NE(hook, nullptr);
    // Compares identity: the hook must hold the very player object in the scene, not merely some
    // body.
    EXPECT_EQ(hook->connectedBody.get(), &obj("Player"));
    EXPECT_TRUE(hook->connected());
}

TEST_F(PlaygroundTest, TheMouseDragsTheRailPieceToItsEndAndTurnsTheBar) {
    SceneObject& piece = obj("Deslizador/Pieza");
    SceneObject& bar = obj("Giratorio/Pieza");
    const float high = obj("Deslizador/Maximo").position().x - DragAndDrop::distanciaAgarre;
    // All pointer positions are worked out here, before a frame has run, from where the pieces
    // were placed. The drag asks for x = 8 but the piece must stop at the right marker less the
    // grab distance. The rail is released on frame 4, before the bar is tapped on frame 6.
    play(R"({"frame": 2, "type": "pointer_down", )" + screen(piece.position()) + R"(},
            {"frame": 3, "type": "pointer_move", )" + screen({8, 0}) + R"(},
            {"frame": 4, "type": "pointer_up", )" + screen({8, 0}) + R"(},
            {"frame": 6, "type": "pointer_down", )" + screen(bar.position()) + R"(},
            {"frame": 7, "type": "pointer_up", )" + screen(bar.position()) + "}");
    frames(8);
    EXPECT_FLOAT_EQ(piece.position().x, high);
    EXPECT_FLOAT_EQ(bar.rotation(), -90);
}

TEST_F(PlaygroundTest, ASwipeCutsTheRopeAndThePlayerFallsThroughThePortalOntoTheBumper) {
    frames(30);
    // Read after the rope has hung for 30 frames, so the swipe crosses link 4 at its real height.
    // Script frames count on from those already run, which is why the events start at 31.
    const float y = obj("Cuerda/Link4").position().y;
    play(R"({"frame": 31, "type": "pointer_down", )" + screen({1.5f, y}) + R"(},
            {"frame": 32, "type": "pointer_move", )" + screen({2.5f, y}) + R"(},
            {"frame": 33, "type": "pointer_move", )" + screen({3.5f, y}) + R"(},
            {"frame": 34, "type": "pointer_up", )" + screen({3.5f, y}) + "}");
    frames(10);
    // Cutting link 4 also takes the joints of the links below it: links 0 to 3 keep theirs and 4
    // to 7 have none.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(obj("Cuerda/Link" + std::to_string(k)).get<HingeJoint>() != nullptr, k < 4) << "link " << k;
    bool wentThrough = false;
    for (int i = 0; i < 200 && !wentThrough; ++i) {
        frames(1);
        // The swipe crossed the rope between x = 1.5 and 3.5, so an x above 8 is taken as the sign
        // that the portal has moved the player. The loop allows up to 200 frames for it and stops
        // at the first.
        wentThrough = obj("Player").position().x > 8;
    }
    EXPECT_TRUE(wentThrough);
    frames(60);
    const auto sounds = played();
    // Looks for each sound anywhere in the list, so neither their order nor extra sounds matter.
    for (const char* s : {"cut@Cuchilla/Filo", "portal@Portales/PortalA", "bump@Rebotador"})
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), s), sounds.end()) << s;
}

TEST_F(PlaygroundTest, ATapRemovesTheRedBarAndDropsItsBall) {
    // The reference is taken while the bar is still active and is used again after the tap: the
    // bar is switched off, not destroyed.
    SceneObject& bar = obj("Removible/Pieza");
    const float y = obj("BolaRemovible").position().y;
    play(R"({"frame": 2, "type": "pointer_down", )" + screen(bar.position()) + R"(},
            {"frame": 3, "type": "pointer_up", )" + screen(bar.position()) + "}");
    frames(40);
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_LT(obj("BolaRemovible").position().y, y - 1);
    const auto sounds = played();
    // The click is traced to a separate object, not to the bar, which is inactive by then.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "click@SonidoButton"), sounds.end());
}

}  // namespace
}  // namespace qf::test
