// Hook order, destruction, surviving objects and copies of templates.
#include "EngineFixture.h"

#include "platform/scene/SceneLoader.h"

namespace qf::test {
namespace {

using ::testing::ElementsAre;

// Runs small scenes whose Recorder behaviours write "name.hook" into one shared log, and compares
// that log with the expected order. Loading or activating an object runs its create at once; the
// next frame runs the waiting starts and then the frame hooks. Scene requests and the sweep of
// destroyed objects wait for the end of the frame. The log keeps growing through a test, so it is
// cleared wherever only the later hooks matter.
constexpr const char* kTwoObjects = R"({"objects": [
  {"name": "A", "behaviours": [{"type": "Recorder"}]},
  {"name": "B", "behaviours": [{"type": "Recorder"}],
   "children": [{"name": "C", "active": false, "behaviours": [{"type": "Recorder"}]}]}]})";

// C is inactive and leaves no entry at all. Since both creates come before either start, a start
// hook can rely on what another active object set up in its create.
TEST_F(EngineTest, EveryCreateRunsBeforeAnyStartAndStartBeforeTheFirstFrame) {
    load("One", kTwoObjects);
    EXPECT_THAT(log(), ElementsAre("A.create", "B.create"));
    frames(1);
    EXPECT_THAT(log(), ElementsAre("A.create", "B.create", "A.start", "B.start", "A.frame", "B.frame"));
}

TEST_F(EngineTest, InactiveObjectIsCreatedWhenFirstActivated) {
    load("One", kTwoObjects);
    frames(1);
    log().clear();
    // Create runs inside setActive, before any frame. C's start then waits for the next frame,
    // where it still comes before every frame hook, A's included.
    engine().findByPath("B/C")->setActive(true);
    EXPECT_THAT(log(), ElementsAre("C.create"));
    log().clear();
    frames(1);
    EXPECT_THAT(log(), ElementsAre("C.start", "A.frame", "B.frame", "C.frame"));
}

// A behaviour that asks for another scene from its onFrame.
class SceneSwitcher : public SceneBehaviour {
public:
    void onFrame() override {
        Recorder::log().push_back("switch.frame");
        // This only files a request. Loading here would remove S while its other behaviour still
        // has its frame hook to run.
        engine().requestScene("Two");
    }
};

TEST_F(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndRestartsTheHooks) {
    // The type has to be registered before the load, because the scene file refers to it by name.
    engine().types().add<SceneSwitcher>("SceneSwitcher");
    writeAsset("scenes/Two.json", R"({"objects": [{"name": "T", "behaviours": [{"type": "Recorder"}]}]})");
    load("One", R"({"objects": [{"name": "S", "behaviours": [{"type": "SceneSwitcher"}, {"type": "Recorder"}]}]})");
    frames(1);
    // S runs its whole frame; the new scene's create comes after, its start on the next frame.
    EXPECT_THAT(log(), ElementsAre("S.create", "S.start", "switch.frame", "S.frame", "T.create"));
    EXPECT_EQ(engine().sceneName(), "Two");
    EXPECT_EQ(engine().find("S"), nullptr);
    frames(1);
    EXPECT_THAT(logOf("T."), ElementsAre("T.create", "T.start", "T.frame"));
}

// A behaviour that shows the object "Menu" from its onFrame.
class MenuShower : public SceneBehaviour {
public:
    void onFrame() override {
        // findByPath also finds inactive objects, while find skips them and would never return the
        // hidden menu.
        if (SceneObject* menu = engine().findByPath("Menu")) menu->setActive(true);
    }
};

TEST_F(EngineTest, ABehaviourShownDuringTheFramePassRunsFromTheNextFrame) {
    engine().types().add<MenuShower>("MenuShower");
    load("One", R"({"objects": [{"name": "S", "behaviours": [{"type": "MenuShower"}]},
                                {"name": "Menu", "behaviours": [{"type": "Recorder"}]}]})");
    // This first frame uses up Menu's create and start, so the later checks can see frame hooks
    // alone.
    frames(1);
    engine().findByPath("Menu")->setActive(false);
    log().clear();
    frames(1);  // shown by S, later in the same pass: it does not see this frame's input again
    // Menu comes after S in the scene, so without this rule the same pass would reach it and run
    // its hook.
    EXPECT_THAT(log(), ElementsAre());
    frames(1);
    EXPECT_THAT(log(), ElementsAre("Menu.frame"));
}

TEST_F(EngineTest, DestroyStopsAtOnceAndSweepsAtTheEndOfTheFrame) {
    load("One", kTwoObjects);
    frames(1);
    SceneObject* b = engine().find("B");
    Handle<SceneObject> handle = b->handle();
    // Only B is destroyed below, but its child's handle must go empty as well. Handles can be
    // tested afterwards, whereas the raw pointer b must not be used once the object is swept.
    Handle<SceneObject> child = b->findChild("C")->handle();
    engine().destroy(*b);
    EXPECT_EQ(engine().find("B"), nullptr);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(child);
    log().clear();
    frames(1);
    EXPECT_THAT(log(), ElementsAre("A.frame"));
    EXPECT_EQ(engine().roots().size(), 1u);
}

TEST_F(EngineTest, SurvivingObjectOutlivesSceneLoadsAndKeepsRunning) {
    writeAsset("scenes/Two.json", R"({"objects": [{"name": "T"}]})");
    load("One", kTwoObjects);
    SceneObject* a = engine().find("A");
    engine().keepAcrossLoads(*a);
    // The call returns an error if there is one, so a false result means the scene loaded.
    ASSERT_FALSE(engine().loadSceneNow("Two"));
    EXPECT_EQ(engine().find("A"), a);
    EXPECT_EQ(engine().find("B"), nullptr);
    EXPECT_NE(engine().find("T"), nullptr);
    EXPECT_TRUE(engine().survivesLoads(*a));
    log().clear();
    frames(1);
    // No frame ran in the first scene, so A's start was still waiting and carries over the load.
    // Its create is not run again.
    EXPECT_THAT(log(), ElementsAre("A.start", "A.frame"));
}

TEST_F(EngineTest, TemplateCopyRunsCreateAtOnceAndStartBeforeItsFirstFrame) {
    writeAsset("templates/Spark.json",
               R"({"name": "Spark", "position": [1, 2], "behaviours": [{"type": "Recorder"}],
                   "children": [{"name": "Tail", "position": [0, -1]}]})");
    load("One", R"({"objects": [{"name": "Holder", "position": [10, 0]}]})");
    SceneObject* atPoint = engine().instantiate({"Spark"}, {5, 5});
    ASSERT_NE(atPoint, nullptr);
    EXPECT_EQ(atPoint->position(), (Vec2{5, 5}));
    // The given point replaces the root's own [1, 2], and Tail keeps its offset: (5, 5) + (0, -1)
    // = (5, 4).
    EXPECT_EQ(atPoint->findChild("Tail")->position(), (Vec2{5, 4}));
    SceneObject* asChild = engine().instantiateAsChild({"Spark"}, *engine().find("Holder"));
    ASSERT_NE(asChild, nullptr);
    // As a child, the copy keeps the template's position as an offset from Holder: (10, 0) + (1,
    // 2) = (11, 2).
    EXPECT_EQ(asChild->position(), (Vec2{11, 2}));
    EXPECT_THAT(log(), ElementsAre("Spark.create", "Spark.create"));
    frames(1);
    EXPECT_THAT(log(), ElementsAre("Spark.create", "Spark.create", "Spark.start", "Spark.start", "Spark.frame",
                                   "Spark.frame"));
    // A missing template gives null, so callers have to check the result.
    EXPECT_EQ(engine().instantiate({"Missing"}, {}), nullptr);
}

TEST_F(EngineTest, ReparentingKeepsWorldPlacementAndLookupsSkipInactive) {
    load("One", R"({"objects": [
      {"name": "P", "position": [2, 0], "rotation": 90},
      {"name": "Q", "position": [1, 1], "tag": "T"},
      {"name": "Hidden", "active": false, "tag": "T"}]})");
    SceneObject* p = engine().find("P");
    SceneObject* q = engine().find("Q");
    q->setParent(p);
    EXPECT_EQ(q->parent(), p);
    EXPECT_NEAR(q->position().x, 1, 1e-5);
    EXPECT_NEAR(q->position().y, 1, 1e-5);
    EXPECT_EQ(engine().findByPath("P/Q"), q);
    q->detach();
    EXPECT_EQ(q->parent(), nullptr);
    EXPECT_NEAR(q->position().x, 1, 1e-5);
    // Q and Hidden both carry the tag, but only the active one is counted.
    EXPECT_EQ(engine().findAllWithTag("T").size(), 1u);
    EXPECT_EQ(engine().find("Hidden"), nullptr);
    EXPECT_NE(engine().findByPath("Hidden"), nullptr);
}

TEST_F(EngineTest, ComponentsAddedAndRemovedAtRunTime) {
    load("One", R"({"objects": [{"name": "A"}]})");
    SceneObject* a = engine().find("A");
    auto& r = a->add<Recorder>();
    EXPECT_THAT(log(), ElementsAre("A.create"));
    frames(1);
    EXPECT_THAT(log(), ElementsAre("A.create", "A.start", "A.frame"));
    Handle<Recorder> h = r.handleAs<Recorder>();
    // Removal takes effect at once: the handle empties and get returns null before the next frame.
    // The reference r must not be used from here on.
    a->remove(r);
    EXPECT_FALSE(h);
    EXPECT_EQ(a->get<Recorder>(), nullptr);
    frames(1);
    EXPECT_EQ(log().size(), 3u);
}

}  // namespace
}  // namespace qf::test
