// The scenes before any level, from the game's own scene files: every label of every menu shows a
// word in both languages, the boot loads the saved progress and goes on to the main menu with one
// menu music, and the menus lead where their buttons and the back key say.
#include <functional>
#include <cmath>
#include <set>

#include "EngineFixture.h"
#include "app/App.h"
#include "app/BehaviourList.h"
#include "app/GameState.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiLayout.h"
#include "platform/render/UiText.h"
#include "progress/SaveLoad.h"
#include "settings/Config.h"
#include "settings/LoadPalabra.h"

namespace qf::test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(QUILLFEN_SOURCE_DIR) / "assets";

// The game's scenes whose file holds `fragment` (every scene for an empty one). A menu scene is one
// that starts the menu music.
std::vector<std::string> scenesWith(const std::string& fragment) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "scenes")) {
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        if (text.find(fragment) != std::string::npos) names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
std::vector<std::string> menuScenes() { return scenesWith("\"CargarMusicaPrincipal\""); }

void forEachObject(SceneObject& o, const std::function<void(SceneObject&)>& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachObject(*o.child(i), visit);
}

class MenuScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        services_ = scriptedAdsServices();
        std::filesystem::create_directories(assets_ / "data");
        SaveLoad::setDataFolder((assets_ / "data").string());
    }
    void TearDown() override {
        resetGameState();
        EngineTest::TearDown();
    }
    // Runs `check` on every menu scene and on a level, freshly started, at each screen size.
    void onEveryMenuAndALevelAt(std::initializer_list<std::pair<int, int>> sizes, const std::function<void()>& check) {
        auto scenes = menuScenes();
        scenes.push_back("A5");
        for (const std::string& scene : scenes) {
            resetGameState();
            startGame();
            start(scene);
            frames(1);
            for (auto [w, h] : sizes) {
                SCOPED_TRACE(scene + " at " + std::to_string(w) + "x" + std::to_string(h));
                engine().setScreenSize(w, h);
                check();
            }
        }
    }
    // A run of the game on its own assets, in `language`, up to the start-up's word table.
    void startGame(const std::string& language = "en") {
        engine_.reset();
        EngineOptions o;
        o.headless = true;
        o.assetDir = kAssets.string();
        o.dataDir = (assets_ / "data").string();
        o.language = language;
        engine_ = std::make_unique<Engine>(o, services_);
        registerBehaviours(engine_->types());
        loaded_.clear();
        engine_->onSceneLoaded = [this](const std::string& name) { loaded_.push_back(name); };
        engine_->onSceneError = [](const std::string& message) { ADD_FAILURE() << message; };
        Config::Load();
    }
    void start(const std::string& scene) {
        auto err = engine().loadSceneNow(scene);
        ASSERT_FALSE(err) << *err;
    }
    // Runs until `scene` is loaded, for at most `limit` seconds of game time.
    void runUntilLoaded(const std::string& scene, double limit = 5) {
        for (int i = 0; i < limit / kFixedFrame && (loaded_.empty() || loaded_.back() != scene); ++i) frames(1);
    }
    // Input events (the inside of a script's list), frames counted from the next one.
    void play(const std::string& events) {
        std::string error;
        auto script = parseInputScript(R"({"events": [)" + events + "]}", &error);
        ASSERT_TRUE(script) << error;
        InputScript shifted;
        for (auto& [frame, event] : script->events) shifted.events.insert({engine().frameCount() + frame, event});
        engine().input().setSource(std::make_unique<ScriptedInput>(std::move(shifted)));
    }
    static std::string tap(const std::string& path) { return R"({"frame": 1, "type": "tap", "target": ")" + path + "\"}"; }
    static std::string back() { return R"({"frame": 1, "type": "back"})"; }
    bool shown(const std::string& path) { return engine().findByPath(path) && engine().findByPath(path)->activeInHierarchy(); }
    int musicObjects(const char* name) {
        int n = 0;
        for (SceneObject* root : engine().roots())
            if (root && !root->destroyed() && root->name() == name) ++n;
        return n;
    }
    std::vector<std::string> loaded_;
};

// Every scene: the menus, and the levels with their pause, win and rate panels.
TEST_F(MenuScenesTest, EveryLabelOfEverySceneShowsAWordInBothLanguages) {
    const auto scenes = scenesWith("");
    ASSERT_THAT(scenes, ::testing::IsSupersetOf({"A1", "Creditos", "Inicio", "MenuPrincipal", "Opciones"}));
    for (const std::string& scene : scenes) {
        std::map<std::string, std::set<std::string>> textsByLanguage;
        for (const char* language : {"es", "en"}) {
            SCOPED_TRACE(scene + " in " + language);
            resetGameState();
            startGame(language);
            ASSERT_TRUE(Config::idioma);
            start(scene);
            frames(2);
            for (SceneObject* root : engine().roots()) {
                forEachObject(*root, [&](SceneObject& o) {
                    auto* label = o.get<UiText>();
                    if (!label) return;
                    auto* palabra = o.get<LoadPalabra>();
                    if (!palabra) {
                        EXPECT_FALSE(label->text().empty()) << o.path();
                        return;
                    }
                    const std::string* word = Config::idioma->word(palabra->palabraLoad);
                    ASSERT_TRUE(word) << o.path() << ": '" << palabra->palabraLoad << "' is not a key";
                    EXPECT_FALSE(word->empty()) << o.path();
                    // A label that has not been shown yet takes its word when it first is.
                    if (o.activeInHierarchy()) {
                        EXPECT_EQ(label->text(), *word) << o.path();
                    }
                    textsByLanguage[language].insert(*word);
                });
            }
        }
        if (!textsByLanguage["es"].empty()) {
            EXPECT_NE(textsByLanguage["es"], textsByLanguage["en"]) << scene;
        }
    }
}

// Every picture, label and button of the menus and of a level's interface (its panels too, shown or
// not) lies inside the screen on a 4:3, 16:9, 19.5:9 and a portrait 9:16 screen; only full-screen
// backdrops (images that block taps) reach past it.
TEST_F(MenuScenesTest, NothingOfTheInterfaceLeavesTheScreenOnAnyShape) {
    onEveryMenuAndALevelAt({std::pair{1024, 768}, {1280, 720}, {1560, 720}, {405, 720}}, [&] {
        const Vec2 half = canvasSize(engine()) * 0.5f;
        for (SceneObject* root : engine().roots()) {
            forEachObject(*root, [&](SceneObject& o) {
                auto* image = o.get<UiImage>();
                auto* text = o.get<UiText>();
                if (image && image->blocksTaps) return;
                const Vec2 size = image ? image->size : text ? text->size : buttonSize(o);
                if (size.x == 0 && size.y == 0) return;
                const Transform2D t = canvasTransform(o);
                for (Vec2 corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) {
                    const Vec2 p = t.apply({corner.x * size.x * 0.5f, corner.y * size.y * 0.5f});
                    EXPECT_LE(std::fabs(p.x), half.x + 0.5f) << o.path();
                    EXPECT_LE(std::fabs(p.y), half.y + 0.5f) << o.path();
                }
            });
        }
    });
}

// From 4:3 to 21:9 no button lies over another (a button inside its parent's, like a lock panel
// over its tile, is one control).
TEST_F(MenuScenesTest, NoButtonCoversAnotherFrom4To3To21To9) {
    onEveryMenuAndALevelAt({std::pair{960, 720}, {1280, 720}, {1680, 720}}, [&] {
        struct Rect {
            SceneObject* object;
            Vec2 low, high;
        };
        std::vector<Rect> buttons;
        for (SceneObject* root : engine().roots())
            forEachObject(*root, [&](SceneObject& o) {
                if (!o.activeInHierarchy() || !o.get<UiButton>()) return;
                const Transform2D t = canvasTransform(o);
                const Vec2 half{buttonSize(o).x * t.scale.x * 0.5f, buttonSize(o).y * t.scale.y * 0.5f};
                buttons.push_back({&o, t.position - half, t.position + half});
            });
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Rect &a = buttons[i], &b = buttons[j];
                if (a.object->isAncestorOf(*b.object) || b.object->isAncestorOf(*a.object)) continue;
                const bool apart = a.high.x <= b.low.x || b.high.x <= a.low.x || a.high.y <= b.low.y ||
                                   b.high.y <= a.low.y;
                EXPECT_TRUE(apart) << a.object->path() << " and " << b.object->path();
            }
    });
}

// A level of each world from 4:3 to 21:9: its sky and ground, which span the view's width, cover
// it from top to bottom, without a band of bare background.
TEST_F(MenuScenesTest, SkyAndGroundReachEveryEdgeOfALevelFrom4To3To21To9) {
    for (const char* scene : {"A5", "B1", "C1"})
        for (auto [w, h] : {std::pair{960, 720}, {1280, 720}, {1680, 720}}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(w) + "x" + std::to_string(h));
            resetGameState();
            startGame();
            engine().setScreenSize(w, h);
            start(scene);
            frames(1);
            const Camera* camera = engine().mainCamera();
            ASSERT_TRUE(camera);
            const float halfH = camera->orthographicSize, halfW = halfH * static_cast<float>(w) / static_cast<float>(h);
            const Vec2 centre = camera->object().position();
            std::vector<std::pair<float, float>> spans;  // heights covered across the whole width
            for (const char* name : {"Cielo", "CieloAlto", "Tierra"}) {
                SceneObject* o = engine().find(name);
                ASSERT_TRUE(o) << name;
                const Vec2 size = o->get<Sprite>()->size, at = o->position();
                if (at.x - size.x / 2 <= centre.x - halfW && at.x + size.x / 2 >= centre.x + halfW)
                    spans.emplace_back(at.y - size.y / 2, at.y + size.y / 2);
            }
            std::sort(spans.begin(), spans.end());
            float reached = centre.y - halfH;
            for (auto [low, high] : spans)
                if (low <= reached) reached = std::max(reached, high);
            EXPECT_GE(reached, centre.y + halfH);
        }
}

TEST_F(MenuScenesTest, TheBootLoadsTheSavedProgressAndGoesOnToTheMainMenu) {
    struct Case {
        bool music;
        int menuMusic;  // "MusicaPrincipal" objects on the main menu
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.music ? "music on" : "music off");
        resetGameState();
        SaveLoad::setDataFolder((assets_ / "data").string());
        SaveLoad::partida.mundo1.Niveles[3].desbloqueado = true;
        SaveLoad::partida.player = 2;
        SaveLoad::Save();
        SaveLoad::configGeneral.musica = c.music;
        SaveLoad::SaveConfigGeneral();
        SaveLoad::finishWrites();
        ASSERT_TRUE(std::filesystem::exists(assets_ / "data" / "Partida.Quillfen"));
        resetGameState();
        SaveLoad::setDataFolder((assets_ / "data").string());

        startGame();
        start(kFirstScene);
        runUntilLoaded("MenuPrincipal");
        EXPECT_THAT(loaded_, ::testing::ElementsAre("Inicio", "MenuPrincipal"));
        EXPECT_TRUE(SaveLoad::partida.mundo1.Niveles[3].desbloqueado);
        EXPECT_EQ(SaveLoad::partida.player, 2);
        EXPECT_EQ(SaveLoad::configGeneral.musica, c.music);
        frames(1);
        EXPECT_EQ(musicObjects("MusicaPrincipal"), c.menuMusic);
        EXPECT_TRUE(shown("Botones/Jugar"));
    }
}

TEST_F(MenuScenesTest, ButtonsAndTheBackKeyLeadOneStepAtATime) {
    startGame();
    start("MenuPrincipal");
    frames(2);
    play(tap("Botones/Opciones"));
    runUntilLoaded("Opciones");
    play(tap("Creditos"));
    runUntilLoaded("Creditos");
    play(back());
    runUntilLoaded("Opciones");
    play(back());
    runUntilLoaded("MenuPrincipal");
    EXPECT_THAT(loaded_, ::testing::ElementsAre("MenuPrincipal", "Opciones", "Creditos", "Opciones", "MenuPrincipal"));

    frames(90);  // the entry transition is over
    EXPECT_FALSE(shown("PreguntaSalir"));
    play(back());
    frames(2);
    EXPECT_TRUE(shown("PreguntaSalir")) << "the back key on the main menu asks before leaving";
    play(tap("PreguntaSalir/Panel/No"));
    frames(2);
    EXPECT_FALSE(shown("PreguntaSalir"));
    EXPECT_FALSE(engine().quitRequested());
    play(tap("Botones/Salir"));
    frames(2);
    play(tap("PreguntaSalir/Panel/Si"));
    frames(2);
    EXPECT_TRUE(engine().quitRequested());

    start("MenuPrincipal");
    frames(2);
    play(tap("Botones/Jugar"));
    runUntilLoaded("Personajes");
    EXPECT_EQ(loaded_.back(), "Personajes");
}

}  // namespace
}  // namespace qf::test
