// The Playground scene from the game's own assets: it loads, every piece dropped from a template
// is wired, and the pieces answer the mouse.
#include "LevelSceneTest.h"

#include "mechanics/DragAndDrop.h"
#include "mechanics/GirararTocar.h"
#include "mechanics/MovelOb.h"
#include "mechanics/MoverX.h"
#include "platform/render/Camera.h"

namespace qf::test {
namespace {

class PlaygroundTest : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        EngineOptions o;
        o.headless = true;
        o.assetDir = QUILLFEN_SOURCE_DIR "/assets";
        o.dataDir = (assets_ / "data").string();
        engine_ = std::make_unique<Engine>(o);
        quillfen::registerBehaviours(engine_->types());
        auto err = engine_->loadSceneNow("Playground");
        ASSERT_FALSE(err) << *err;
    }
    template <class T>
    std::vector<T*> all() {
        std::vector<T*> out;
        std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
            for (T* b : o->getAll<T>()) out.push_back(b);
            for (size_t i = 0; i < o->childCount(); ++i) walk(o->child(i));
        };
        for (SceneObject* root : engine().roots()) walk(root);
        return out;
    }
    std::string screen(Vec2 world) {
        const Vec2 px = engine().mainCamera()->worldToScreen(world);
        return R"("x": )" + std::to_string(px.x) + R"(, "y": )" + std::to_string(px.y);
    }
};

TEST_F(PlaygroundTest, EveryPieceIsWired) {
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
}

TEST_F(PlaygroundTest, TheMouseDragsTheRailPieceToItsEndAndTurnsTheBar) {
    SceneObject& piece = obj("Deslizador/Pieza");
    SceneObject& bar = obj("Giratorio/Pieza");
    const float high = obj("Deslizador/Maximo").position().x - DragAndDrop::distanciaAgarre;
    play(R"({"frame": 2, "type": "pointer_down", )" + screen(piece.position()) + R"(},
            {"frame": 3, "type": "pointer_move", )" + screen({8, 0}) + R"(},
            {"frame": 4, "type": "pointer_up", )" + screen({8, 0}) + R"(},
            {"frame": 6, "type": "pointer_down", )" + screen(bar.position()) + R"(},
            {"frame": 7, "type": "pointer_up", )" + screen(bar.position()) + "}");
    frames(8);
    EXPECT_FLOAT_EQ(piece.position().x, high);
    EXPECT_FLOAT_EQ(bar.rotation(), -90);
}

}  // namespace
}  // namespace qf::test
